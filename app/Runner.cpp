/*
 * Turns the command line into Options and starts the run they describe. ParseOptions checks each
 * flag as it reads it and then the rules between flags; Main answers a failure with the usage text
 * and exit code 2. Help and the asset check return early. For a real run, the random generator and
 * the ids are seeded before RunGame builds anything, so objects created during start-up already
 * draw from the seed.
 */
#include "app/Runner.h"

#include "app/Boot.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace qel::app {
namespace {
// The whole string must be the number: "12x" stops at the x and fails, as does a value too large
// for T. from_chars skips no leading space and takes no plus sign, and an unsigned T refuses "-1".
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
// A finite number of seconds, at least 0.
bool ParseSeconds(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // For empty text strtod leaves end on the terminator and returns 0, so emptiness is tested
    // separately. "1e3" passes as 1000, while "inf" and "nan" are refused.
    return !s.empty() && *end == '\0' && out >= 0 && std::isfinite(out);
}
}  // namespace

std::string Usage() {
    return "usage: qel [--headless] [--data-dir DIR] [--seed N] [--frames N | --seconds S]\n"
           "           [--screenshot FILE] [--log] [--check-assets] [--help]\n"
           "           [--level N] [--autoplay] [--trace FILE] [--time-limit S]\n";
}

// A repeated flag overwrites its earlier value: "--seed 1 --seed 2" leaves 2.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own increment then passes over it. The next
        // argument is taken whatever it looks like: after --data-dir, "--log" would be the
        // folder's name. On failure the error is already set.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--check-assets") {
            o.checkAssets = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--trace") {
            if (!value(o.traceFile)) return std::nullopt;
            if (o.traceFile.empty()) {
                error = "--trace takes a file name";
                return std::nullopt;
            }
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--level takes a whole number from 0";
                return std::nullopt;
            }
            o.level = n;
        } else if (a == "--time-limit") {
            if (!value(v)) return std::nullopt;
            // ParseSeconds allows 0, but a limit of 0 would already be reached at the autoplay
            // loop's first check, before a single frame.
            if (!ParseSeconds(v, o.timeLimit) || o.timeLimit == 0) {
                error = "--time-limit takes a number of seconds above 0";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            // Kept apart from the seed because 0 is a valid seed as well as the default.
            o.seedGiven = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            // Parsed as long long but capped at int's maximum, since RunGame casts the count to
            // int for RunFrames.
            if (!ParseNumber(v, n) || n < 0 || n > std::numeric_limits<int>::max()) {
                error = "--frames takes a whole number";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseSeconds(v, s)) {
                error = "--seconds takes a number of seconds";
                return std::nullopt;
            }
            o.seconds = s;
        } else {
            error = "unknown flag " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of flags doesn't matter: --trace may come before
    // --autoplay.
    if (!o.traceFile.empty() && !o.autoplay) {
        error = "--trace needs --autoplay";
        return std::nullopt;
    }
    if (o.frames && o.seconds) {
        error = "--frames and --seconds exclude each other";
        return std::nullopt;
    }
    return o;
}

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = ParseOptions(args, error);
    if (!opts) {
        std::cerr << "qel: " << error << "\n" << Usage();
        return 2;
    }
    if (opts->help) {
        std::cout << Usage();
        return 0;
    }
    engine::Log::SetEcho(opts->log);
    if (opts->checkAssets) return CheckAssets(std::cout);

    // With no --seed the generator starts from 0, and an autoplay also seeds its ids from the
    // default 0, so it plays as seed 0.
    engine::Random::InitState(opts->seedGiven ? opts->seed : 0);
    // Ids stay the system's own unless the run asked to be reproducible.
    // An autoplayed battle is reproducible from its seed, ids included.
    if (opts->seedGiven || opts->autoplay) engine::Guid::SeedGenerator(opts->seed);
    return RunGame(*opts);
}

}  // namespace qel::app
