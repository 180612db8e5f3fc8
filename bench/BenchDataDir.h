#pragma once
// A data folder of its own for a benchmark, so nothing reaches the player's save; the
// game is reset and the folder removed when it goes.
#include "engine/World.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qel::bench {

class BenchDataDir {
public:
    BenchDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~BenchDataDir() {
        engine::Engine::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;
    bool ok() const { return !dir_.empty(); }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace qel::bench
