/*
 * Points the resource root at a folder of spell data, runs the check over it into a string stream,
 * and compares both the text and the returned problem count. A folder of faulty fixtures must give
 * six problems, and the source assets must give none. The root is shared state, so the fixture
 * resets it after each test.
 */
#include "TestPaths.h"
#include "combat/spells/SpellAssetCheck.h"
#include "engine/Resources.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qel::test {
namespace {

class SpellAssetCheckTest : public Fresh {
protected:
    void TearDown() override {
        engine::Resources::ResetRoot();
        Fresh::TearDown();
    }
};

TEST_F(SpellAssetCheckTest, ReportsTheEditorsSpellAndModifierWarnings) {
    engine::Resources::SetRoot(std::string(QEL_TEST_FIXTURES) + "/spells-bad");
    std::ostringstream out;
    const int problems = SpellAssetCheck::Check(out);
    const std::string text = out.str();
    // Fragments are searched for one by one, so their order in the report is free; the count of 6
    // below catches a further problem that no fragment names.
    const std::vector<std::string> expected = {
        "EndlessKept.json: SpellData: an effect without end",
        "Modifiers.json: ModificatorsDataList.Modificators[0].Modificators[0]: a FullEffect modifier carries no UniqueId",
        "Modificators[0]: every effect of a FullEffect modifier needs a UniqueEffectId",
        "Modificators[1]: a FullEffect modifier lists no effect",
        "Modificators[2]: an effect modifier needs the UniqueId of its effect",
        "SlowJump.json: SpellData: the jump \"JumpAction\" lasts 6.25 s at cast speed 0.40",
    };
    for (const auto& line : expected) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(problems, 6) << text;  // the jump at 0.5 lasts 4 s and passes
}

TEST_F(SpellAssetCheckTest, TheGamesSpellsPass) {
    engine::Resources::SetRoot(QEL_SOURCE_ASSETS);
    std::ostringstream out;
    EXPECT_EQ(SpellAssetCheck::Check(out), 0) << out.str();
}

}  // namespace
}  // namespace qel::test
