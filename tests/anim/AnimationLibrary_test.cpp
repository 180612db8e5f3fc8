/*
 * Feeds the animation library small faulty JSON texts and checks that it reports a problem for
 * each, then checks the shipped data and a folder written on the spot. The faulty texts are built
 * first as named strings and go into a table, one row per kind of mistake, which a single
 * parameterised test walks. AddFromText appends to a shared problem list, so that test looks only
 * at entries added by its own call. The last two tests use Check instead, which returns a problem
 * count and writes the messages to a stream.
 */
#include "engine/Resources.h"
#include "engine/anim/AnimationLibrary.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qel::test {
namespace {

using engine::AnimationLibrary;

// The json pointers refer to strings at namespace scope, which live as long as the tests do.
struct ProblemRow {
    const char* what;
    const char* json;
    const char* problem;
};

class AnimationLibraryProblems : public Fresh, public ::testing::WithParamInterface<ProblemRow> {};

constexpr const char* kClip = R"({"Name": "K", "Length": 1})";

TEST_P(AnimationLibraryProblems, NameEveryNameThatDoesNotResolve) {
    const auto& row = GetParam();
    // Problems recorded before this call are counted, so that they can't satisfy the row.
    std::size_t before = AnimationLibrary::Problems().size();
    AnimationLibrary::AddFromText(row.json, "bad.json");
    const auto& problems = AnimationLibrary::Problems();
    // This has to be an ASSERT: the last line calls back(), which needs a list that isn't empty.
    ASSERT_GT(problems.size(), before) << row.what;
    bool found = false;
    for (std::size_t i = before; i < problems.size(); ++i) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test for the file name.
        EXPECT_EQ(problems[i].rfind("bad.json: ", 0), 0u) << problems[i];
        found = found || problems[i].find(row.problem) != std::string::npos;
    }
    EXPECT_TRUE(found) << row.what << ": " << problems.back();
}

// Wraps a layer list in a complete document, so a row spells out just the part that is wrong.
// Parameters default to an empty list, which is why a condition on "P" names nothing.
std::string Controller(const std::string& layers, const std::string& params = "[]") {
    return R"({"Clips": [)" + std::string(kClip) + R"(], "Controllers": [{"Name": "C", "Parameters": )" + params +
           R"(, "Layers": )" + layers + "}]}";
}

const std::string kMissingClip = Controller(R"([{"Name": "L", "States": [{"Name": "S", "Clip": "Nope"}]}])");
const std::string kUnknownParam =
    Controller(R"([{"Name": "L", "States": [{"Name": "S", "Transitions": [{"To": "S", "Conditions": [{"Parameter": "P"}]}]}]}])");
// The exit time gives the transition a valid reason to fire, leaving its target as the mistake.
const std::string kUnknownState =
    Controller(R"([{"Name": "L", "States": [{"Name": "S", "Transitions": [{"To": "X", "ExitTime": 1}]}]}])");
// "B" is declared here, so the name resolves and the mistake is a comparison mode on a bool.
const std::string kModeMismatch = Controller(
    R"([{"Name": "L", "States": [{"Name": "S", "Transitions": [{"To": "S", "Conditions": [{"Parameter": "B", "Mode": "Greater"}]}]}]}])",
    R"([{"Name": "B", "Kind": "Bool"}])");
const std::string kNoCondition = Controller(R"([{"Name": "L", "States": [{"Name": "S", "Transitions": [{"To": "S"}]}]}])");
const std::string kBadDefault = Controller(R"([{"Name": "L", "Default": "Gone", "States": [{"Name": "S"}]}])");
const std::string kBoolSpeed =
    Controller(R"([{"Name": "L", "States": [{"Name": "S", "SpeedParameter": "B"}]}])", R"([{"Name": "B", "Kind": "Bool"}])");
const std::string kBadKind = Controller(R"([{"Name": "L", "States": [{"Name": "S"}]}])", R"([{"Name": "B", "Kind": "Vector"}])");
const std::string kBadBase = R"({"OverrideSets": [{"Name": "O", "Base": "Nope", "Clips": {}}]})";
// These override rows lean on data already loaded: "Personage" is the base and "HealCast" is a
// known clip, so what fails is the clip name being replaced.
const std::string kUnplayed = R"({"OverrideSets": [{"Name": "O", "Base": "Personage", "Clips": {"NotPlayed": "HealCast"}}]})";
const std::string kMissingReplacement =
    R"({"OverrideSets": [{"Name": "O", "Base": "Personage", "Clips": {"SkillCast": "Nope"}}]})";
const std::string kClipSet = R"({"ClipSets": [{"Name": "S", "Clips": {"A": "Nope"}}]})";
// One definition is enough for a duplicate because the library already holds a clip of this name.
const std::string kTwice = R"({"Clips": [{"Name": "HealCast", "Length": 1}]})";
// The event sits at 2 in a clip of length 1.
const std::string kEventOutside = R"({"Clips": [{"Name": "E", "Length": 1, "Events": [{"Time": 2, "Name": "Hit"}]}]})";

INSTANTIATE_TEST_SUITE_P(
    Rows, AnimationLibraryProblems,
    ::testing::Values(ProblemRow{"state's clip", kMissingClip.c_str(), "clip \"Nope\" not found"},
                      ProblemRow{"condition's parameter", kUnknownParam.c_str(), "unknown parameter \"P\""},
                      ProblemRow{"transition's target", kUnknownState.c_str(), "unknown state \"X\""},
                      ProblemRow{"mode of another kind", kModeMismatch.c_str(), "does not fit its kind"},
                      ProblemRow{"transition that always fires", kNoCondition.c_str(), "neither conditions nor an exit time"},
                      ProblemRow{"default state", kBadDefault.c_str(), "default state \"Gone\" not found"},
                      ProblemRow{"speed parameter", kBoolSpeed.c_str(), "is not a float or int parameter"},
                      ProblemRow{"parameter kind", kBadKind.c_str(), "Kind of Float, Int, Bool or Trigger"},
                      ProblemRow{"override base", kBadBase.c_str(), "base \"Nope\" not found"},
                      ProblemRow{"replaced clip nothing plays", kUnplayed.c_str(), "plays clip \"NotPlayed\""},
                      ProblemRow{"replacement clip", kMissingReplacement.c_str(), "clip \"Nope\" not found"},
                      ProblemRow{"clip set's clip", kClipSet.c_str(), "clip for \"A\" not found"},
                      ProblemRow{"name used twice", kTwice.c_str(), "clip \"HealCast\" is defined twice"},
                      ProblemRow{"event outside its clip", kEventOutside.c_str(), "lies outside the clip"},
                      ProblemRow{"not JSON", "{", "file is not JSON"},
                      ProblemRow{"unknown list", R"({"Clip": []})", "unknown list \"Clip\""}));

class AnimationLibraryTest : public Fresh {};

// The text Check wrote becomes the failure message, so a broken data file is named in the test
// output.
TEST_F(AnimationLibraryTest, ShippedAnimationDataHasNoProblems) {
    std::ostringstream out;
    EXPECT_EQ(AnimationLibrary::Check(out), 0) << out.str();
    EXPECT_TRUE(AnimationLibrary::Controller("Personage"));
    ASSERT_TRUE(AnimationLibrary::FindClipSet("PersonageSpells"));
}

TEST_F(AnimationLibraryTest, CheckReadsTheFolderAfreshAndNamesTheFile) {
    auto root = dataDir() / "assets";
    std::filesystem::create_directories(root / "Animation" / "Units");
    // The set sits on a controller of a file listed after its own.
    std::ofstream(root / "Animation" / "A.json") << R"({"OverrideSets": [{"Name": "O", "Base": "C", "Clips": {}}]})";
    std::ofstream(root / "Animation" / "Units" / "B.json")
        << R"({"Controllers": [{"Name": "C", "Layers": [{"Name": "L", "States": [{"Name": "S", "Clip": "Gone"}]}]}]})";
    engine::Resources::SetRoot(root);
    std::ostringstream out;
    // The count of 1 shows that set "O" found its base "C" although A.json is read before
    // Units/B.json; the missing clip is the one problem left.
    EXPECT_EQ(AnimationLibrary::Check(out), 1);
    EXPECT_EQ(out.str(), "Animation/Units/B.json: controller \"C\": state \"S\": clip \"Gone\" not found\n");
    // A problem in the base doesn't make the set unavailable: "O" can still be looked up.
    EXPECT_TRUE(AnimationLibrary::Controller("O"));
    // The resource root is shared state, so it is put back for the tests that follow.
    engine::Resources::ResetRoot();
}

}  // namespace
}  // namespace qel::test
