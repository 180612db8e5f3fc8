#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qel::app {

struct Options {
    bool headless = false;
    std::string dataDir;
    unsigned seed = 0;
    bool seedGiven = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string screenshot;
    bool log = false;
    bool checkAssets = false;
    bool help = false;
    std::optional<int> level;   // plays this level; nothing is saved
    bool autoplay = false;      // the AI plays both teams
    std::string traceFile;      // autoplay: where the trace lines go
    double timeLimit = 1800;    // autoplay: unscaled virtual seconds from launch
};

// Parses the runner's flags; answers nothing (and sets error) on a bad flag.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();
int Main(int argc, char** argv);

}  // namespace qel::app
