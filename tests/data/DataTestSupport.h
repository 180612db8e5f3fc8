#pragma once
// A throw-away assets root with a few data files, for tests of the data store.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"

namespace qel::test {

class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("qel-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::Resources::SetRoot(root_);
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // path relative to the root, e.g. "Data/Entities/Resource/Gold.json"
    void Write(const std::string& path, const std::string& text) const {
        auto full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
    const std::filesystem::path& Root() const { return root_; }
    // Everything under `source` (the game's own assets, say), for a test to replace a few records.
    void CopyFrom(const std::filesystem::path& source) const {
        std::filesystem::copy(source, root_,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path root_;
};

// Text of an entity asset.
inline std::string EntityJson(int id, const std::string& type, const std::string& name,
                              const std::string& components = "[]") {
    return "{\"Entity\":{\"Id\":" + std::to_string(id) + ",\"Type\":\"" + type + "\",\"ItemNameShort\":\"" + name +
           "\",\"Components\":" + components + "}}";
}

// Text of a manager data asset.
inline std::string ManagerJson(const std::string& record) { return "{\"NameShort\":\"m\",\"ManagerData\":" + record + "}"; }

class DataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetStatics(); }
    void TearDown() override { engine::ResetStatics(); }
};

}  // namespace qel::test
