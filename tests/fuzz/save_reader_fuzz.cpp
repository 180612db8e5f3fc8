// Feeds arbitrary bytes to the save reader as the main save file. Whatever the file holds,
// loading must end with a usable map, and a map that was read must survive a write and re-read.
#include "core/save/FileSaveLoadDataManagerOneDataWithBackup.h"
#include "core/serialization/EasySerializer.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Storage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
std::filesystem::path g_dir;

void RemoveDir() {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qel-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    g_dir = pattern;
    std::atexit(RemoveDir);
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Backend = qel::FileSaveLoadDataManagerOneDataWithBackup;
    engine::ResetStatics();  // analytics and the store start empty, so memory stays flat
    engine::Storage::SetDataDir(g_dir);
    {
        // Plainly written: the reader is under test, not the atomic writer.
        std::ofstream out(g_dir / Backend::SAVE_FOLDER, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    Backend backend;
    backend.LoadAllSaves();
    if (!backend.AllSaves()) std::abort();
    const Backend::SaveMap& map = *backend.AllSaves();
    (void)backend.Load("QuestManagerSave");

    if (!map.empty()) {
        std::string text = qel::EasySerializer::Serialize(map);
        if (text.empty()) {
            std::fprintf(stderr, "a loaded save map could not be written\n");
            std::abort();
        }
        if (qel::EasyDeserializer::Deserialize<Backend::SaveMap>(std::string_view(text)) != map) {
            std::fprintf(stderr, "a loaded save map changed in a write and re-read\n");
            std::abort();
        }
    }
    return 0;
}
