/*
 * Checks the text form of generated ids and where their randomness comes from: the system by
 * default, or a repeatable sequence after seeding, until an engine reset.
 */
#include "engine/Guid.h"
#include "tests/support/Fresh.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

class GuidTest : public qel::test::Fresh {};

std::vector<std::string> Draw(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(Guid::NewGuid().ToString());
    return out;
}

TEST_F(GuidTest, ThirtyTwoLowerHexDigitsOfAVersionFourId) {
    for (const auto& text : Draw(200)) {
        ASSERT_EQ(text.size(), 32u) << text;
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
        // Without dashes, the version digit is at index 12 and the variant digit at index 16. The
        // variant's top two bits are 10, which leaves 8, 9, a or b.
        EXPECT_EQ(text[12], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[16]), std::string::npos) << text;
    }
}

TEST_F(GuidTest, SystemIdsDifferAndASeedRepeatsItsSequence) {
    auto a = Draw(100);
    auto b = Draw(100);
    std::set<std::string> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    // A set drops duplicates, so 200 means no repeat within or between the batches.
    EXPECT_EQ(all.size(), 200u);

    Guid::SeedGenerator(42);
    auto seeded = Draw(3);
    Guid::SeedGenerator(42);
    EXPECT_EQ(Draw(3), seeded);
    Guid::SeedGenerator(43);
    EXPECT_NE(Draw(3), seeded);
    // A fresh game is back on the system's source.
    Engine::ResetAll();
    EXPECT_NE(Draw(3), seeded);
}

}  // namespace
}  // namespace engine
