/*
 * Gives each save test a new temporary folder and freshly reset engine statics, and removes the
 * folder afterwards. SetUp creates the folder and then calls Restart, which a test can call again
 * to see only what reached the disk. The raw file helpers bypass the storage layer, so tests can
 * plant or inspect exact bytes.
 */
#pragma once
// A fresh game with its own empty data folder per test.
#include "core/analytics/MyAnalytics.h"
#include "engine/Statics.h"
#include "engine/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qel::test {

class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so this must be a writable string;
        // afterwards it holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "qel-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Restart();
    }
    void TearDown() override {
        engine::ResetStatics();
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Like a new run of the game on the same folder.
    void Restart() {
        engine::ResetStatics();
        engine::Storage::SetDataDir(dir_);
    }

    std::filesystem::path PathOf(const std::string& name) const { return dir_ / name; }

    void WriteRaw(const std::string& name, const std::string& text) const {
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::optional<std::string> ReadRaw(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        // A file that cannot be opened gives nullopt, which stays distinct from the empty string
        // of an empty file.
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

    // The codes of the "SaveError" events sent so far, in order.
    static std::vector<std::string> SaveErrors() {
        std::vector<std::string> codes;
        const std::string prefix = "SaveError:";
        for (auto& e : MyAnalytics::SentEvents())
            if (e.id.rfind(prefix, 0) == 0) codes.push_back(e.id.substr(prefix.size()));
        return codes;
    }

    std::filesystem::path dir_;
};

}  // namespace qel::test
