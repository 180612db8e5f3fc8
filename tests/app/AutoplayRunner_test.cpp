// The runner's autoplay end to end: the real binary, run as a release check runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the command could not be started, and is also -1 when it did not
// exit normally, so it cannot be mistaken for the codes 0, 1 and 2 the tests expect.
struct QelRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The qel binary sits one folder above the test binary.
fs::path Binary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "qel"; }

// Runs the binary through the shell and waits for it to end. Standard output comes through the
// pipe and standard error goes to a file, so the two never mix. The arguments are pasted in
// unquoted, so they must be plain words that the shell leaves alone.
QelRun Qel(const std::string& args) {
    QelRun run;
    // The process id keeps test processes running side by side from sharing the file. Calls within
    // one process come one after another and can reuse the name.
    const fs::path errFile = fs::temp_directory_path() / ("qel-err-" + std::to_string(getpid()) + ".txt");
    const std::string command = Binary().string() + " " + args + " 2>" + errFile.string();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    // Waits for the command to end, so the error file is complete before it is read below.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    fs::remove(errFile);
    return run;
}

// Returns the raw JSON text of a value, or an empty string if the name is absent. A string keeps
// its quotes, as in "time limit" with both marks, and a number or null comes back bare. The quoted
// form is tried first, so a comma inside a string does not cut it short.
std::string Field(const std::string& line, const std::string& name) {
    std::smatch m;
    const std::regex re("\"" + name + "\":(\"[^\"]*\"|[^,}]*)");
    return std::regex_search(line, m, re) ? m[1].str() : std::string();
}

// 64-bit FNV-1a over the file's bytes, written as 16 hex digits inside quotes so that it compares
// directly with what Field returns for a JSON string.
std::string FileFnv1a(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::uint64_t h = 14695981039346656037ull;
    char c = 0;
    while (in.get(c)) {
        // Without the cast, a byte of 0x80 or more could be a negative char, and widening it would
        // flip the upper bits of the hash too.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string("\"") + hex + "\"";
}

class AutoplayRunner : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, so a missing binary is reported by its path
    // rather than as a strange exit code from the shell.
    void SetUp() override { ASSERT_TRUE(fs::exists(Binary())) << Binary(); }
};

TEST_F(AutoplayRunner, OneSeedGivesOneBattleWithOrWithoutTraceAndLog) {
    // Level 0: one personage a side, so the battle is short.
    const std::string battle = "--headless --autoplay --level 0 --seed 2";
    const QelRun first = Qel(battle);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    // Exactly one line on standard output, the summary.
    ASSERT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 1) << first.out;
    EXPECT_EQ(Field(first.out, "level"), "0");
    EXPECT_EQ(Field(first.out, "seed"), "2");
    EXPECT_TRUE(Field(first.out, "winner") == "0" || Field(first.out, "winner") == "1") << first.out;
    EXPECT_GT(std::stoi(Field(first.out, "turns")), 1);
    EXPECT_GT(std::stod(Field(first.out, "simulatedSeconds")), 0.0);
    // 16 hex digits and the two quotes that Field keeps.
    ASSERT_EQ(Field(first.out, "traceHash").size(), 18u) << first.out;

    // A second run must match byte for byte, so the summary can hold nothing that varies between
    // runs, such as elapsed real time.
    EXPECT_EQ(Qel(battle).out, first.out);

    const fs::path trace = fs::temp_directory_path() / ("qel-trace-" + std::to_string(getpid()) + ".jsonl");
    const QelRun traced = Qel(battle + " --log --trace " + trace.string());
    EXPECT_EQ(traced.exitCode, 0);
    EXPECT_EQ(traced.out, first.out);
    // The first run wrote no trace file, so its hash has to be worked out from the battle itself
    // and still equal the hash of the file written here.
    EXPECT_EQ(FileFnv1a(trace), Field(first.out, "traceHash"));
    std::ifstream lines(trace);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) ++count;
    // One line per turn start and the last one at the end.
    EXPECT_EQ(count, std::stoi(Field(first.out, "turns")) + 1);
    fs::remove(trace);

    // The log the game switches off in a player's run still reaches stderr when asked for.
    EXPECT_NE(traced.err.find(" Start turn"), std::string::npos);
    EXPECT_EQ(first.err.find(" Start turn"), std::string::npos);
}

TEST_F(AutoplayRunner, ATinyTimeLimitEndsTheRunWithTheErrorLine) {
    const QelRun run = Qel("--headless --autoplay --level 1 --seed 1 --time-limit 0.5");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Field(run.out, "error"), "\"time limit\"");
    // Null is a bare JSON word, so it is compared without quotes, unlike the error text above.
    EXPECT_EQ(Field(run.out, "winner"), "null");
    EXPECT_EQ(Field(run.out, "level"), "1");
}

TEST_F(AutoplayRunner, AFrameLimitStopsTheBattleWithoutASummary) {
    // Reaching the frame limit counts as a normal end, so the exit code is 0, and the missing
    // summary is what shows that the battle did not finish.
    const QelRun run = Qel("--headless --autoplay --level 1 --seed 1 --frames 120");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
}

TEST_F(AutoplayRunner, BadValuesPrintTheUsageAndExitTwo) {
    // NaN needs its own row because it compares false with everything, so a plain "not above zero"
    // test and a "zero or less" test treat it differently. The last two rows are a trace flag
    // without a path and a trace path without autoplay.
    for (const char* args : {"--autoplay --level -1", "--autoplay --level x", "--autoplay --time-limit 0",
                             "--autoplay --time-limit nan", "--autoplay --trace", "--trace t.jsonl"}) {
        const QelRun run = Qel(std::string("--headless ") + args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}

}  // namespace
