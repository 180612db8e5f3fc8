#pragma once
// Every test starts from a fresh game: no objects, time at zero, every service reset,
// and a data folder of its own so nothing reaches the player's real save.
#include "engine/Storage.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace qel::test {

inline std::filesystem::path MakeTempDataDir() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("qel-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class Fresh : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetAll();
        dataDir_ = MakeTempDataDir();
        engine::Storage::SetDataDir(dataDir_);
    }
    void TearDown() override {
        engine::Engine::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
};

}  // namespace qel::test
