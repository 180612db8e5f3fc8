/*
 * Runs the asset check over three roots: a fixture folder of broken files, the default data set
 * and an empty folder. The check returns a problem count and writes one line per problem to a
 * stream; the tests compare both, so a missed problem and an extra one each fail.
 */
#include "core/data/CheckAssets.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "TestPaths.h"

namespace qel::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class CheckAssetsTest : public DataTest {};

TEST_F(CheckAssetsTest, ReportsEveryKindOfProblemWithItsFile) {
    // The root must be set after the fixture's SetUp, which resets the statics.
    engine::Resources::SetRoot(std::string(QEL_TEST_FIXTURES) + "/data-bad");
    std::ostringstream out;
    int problems = CheckAssets(out);
    auto lines = Lines(out.str());

    // Two files, UnknownField.json and SoundB.json, carry two problems each, so nine files give
    // eleven lines. For a duplicate, the later file is the one reported, and for entity ids it
    // names the earlier one.
    struct Expect {
        const char* file;
        const char* fragment;
    } expected[] = {
        {"Bad/NotJson.json", "file is not JSON"},
        {"Bad/UnknownType.json", "unknown record type \"FlyingCarpetComponent\""},
        {"Bad/UnknownField.json", "Entity: unknown field \"Colour\""},
        {"Bad/UnknownField.json", "Entity.Components[0]: unknown field \"Bosts\""},
        {"Bad/DuplicateIdB.json", "duplicate entity id 3004 (also in Data/Entities/Bad/DuplicateIdA.json)"},
        {"Bad/DuplicateComponent.json", "Entity.Components[1]: duplicate component type RarityTypeComponent"},
        {"Bad/EmptyEntry.json", "Entity.Components[0]: empty entry"},
        {"Bad/UnknownManager.json", "unknown record type \"NoSuchManagerData\""},
        {"Bad/SoundB.json", "ManagerData: unknown field \"Volume\""},
        {"Bad/SoundB.json", "duplicate manager record type SoundData"},
        {"Bad/UnknownAsset.json", "unknown asset"},
    };
    for (const auto& e : expected) {
        bool found = false;
        // rfind with position 0 tests only the start of the line, so the file name must lead it;
        // the fragment may stand anywhere after.
        for (const auto& line : lines)
            if (line.rfind(std::string("Data/Entities/") + e.file + ": ", 0) == 0 &&
                line.find(e.fragment) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << e.file << " / " << e.fragment << "\n" << out.str();
    }
    // Exact totals catch problems beyond the expected ones, which the search above would pass
    // over.
    EXPECT_EQ(problems, static_cast<int>(std::size(expected))) << out.str();
    EXPECT_EQ(lines.size(), std::size(expected));
    for (const auto& line : lines) EXPECT_EQ(line.find("Good.json"), std::string::npos) << line;
}

TEST_F(CheckAssetsTest, ShippedDataSetIsClean) {
    std::ostringstream out;
    EXPECT_EQ(CheckAssets(out), 0) << out.str();
    EXPECT_TRUE(out.str().empty());
}

TEST_F(CheckAssetsTest, MissingFolderHasNoProblems) {
    // Creating TempAssets points the resource root at a new empty folder, so there is no Data
    // folder to scan.
    TempAssets empty;
    std::ostringstream out;
    EXPECT_EQ(CheckAssets(out), 0);
}

}  // namespace
}  // namespace qel::test
