/*
 * Checks how command-line flags become options and how the runner exits on a bad one. ParseOptions
 * takes the arguments without the program name; on failure it returns an empty result and leaves a
 * message in the string passed in, while Main prints the usage to standard error and returns 2.
 */
#include "app/Runner.h"

#include <gtest/gtest.h>

namespace {

using qel::app::ParseOptions;

TEST(RunnerFlags, GoodFlagsParse) {
    std::string err;
    auto o = ParseOptions({"--headless", "--frames", "30", "--seed", "7", "--data-dir", "/tmp/x", "--log"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 30);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_TRUE(o->seedGiven);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_TRUE(o->log);
    // Parsed separately from the frame count above, because frames and seconds together are
    // refused, as a row in the next test shows.
    auto s = ParseOptions({"--seconds", "2.5", "--screenshot", "a.png"}, err);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(*s->seconds, 2.5);
    EXPECT_EQ(s->screenshot, "a.png");
}

TEST(RunnerFlags, BadFlagsAreRejected) {
    const std::vector<std::vector<std::string>> bad{
        {"--nope"},          {"--frames"},          {"--frames", "x"},      {"--frames", "-1"},
        {"--seed", "1.5"},   {"--seconds", "abc"},  {"--seconds", "-2"},    {"--data-dir"},
        {"--frames", "3", "--seconds", "1"},
        {"--frames", "3000000000"},  // past what the frame loop counts
        {"--seconds", "inf"},         {"--seconds", "1e999"},
    };
    // Each row gets a new, empty message string, so text left by an earlier row cannot satisfy the
    // check that an error was reported.
    for (const auto& args : bad) {
        std::string err;
        EXPECT_FALSE(ParseOptions(args, err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

TEST(RunnerFlags, BadFlagExitsWithTwo) {
    // Main takes plain char pointers, so the arguments are writable arrays rather than string
    // literals. The count of 2 leaves out the closing null.
    char prog[] = "qel";
    char flag[] = "--bogus";
    char* argv[] = {prog, flag, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(qel::app::Main(2, argv), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("usage"), std::string::npos);
}

}  // namespace
