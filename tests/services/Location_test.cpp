/*
 * Checks how a running level number is mapped to a location and an index inside it. Locations are
 * laid end to end in order, each taking as many numbers as its level count, and those without
 * levels take none. The tests write location entities with chosen counts and then probe the
 * borders, the ends and the cases with nothing to find.
 */
#include "core/levels/LevelsManager.h"
#include "core/location/LocationLevelManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace qel {
namespace {

// Makes a location entity whose single component holds the level count.
std::string Location(int id, int levels) {
    return test::EntityJson(id, "Location", "L" + std::to_string(id),
                            R"([{"type":"LocationLevelDataComponent","LevelCount":)" + std::to_string(levels) + "}]");
}

class LocationTest : public test::ServicesTest {
protected:
    void Write(const std::string& file, const std::string& text) { assets().Write("Data/Entities/Location/" + file, text); }
};

TEST_F(LocationTest, LevelsOfThreeAndFive) {
    Write("1.json", Location(501, 3));
    Write("2.json", Location(502, 5));
    // With 3 and 5 levels, 0 to 2 fall in 501 and 3 to 7 in 502, so level 7 gives index 7 - 3 = 4.
    // Numbers past the end stay on the last level. A negative number is not clamped: it stays in
    // the first location with the index unchanged.
    const std::pair<int, std::pair<int, int>> cases[] = {
        {0, {501, 0}}, {2, {501, 2}}, {3, {502, 0}}, {7, {502, 4}}, {8, {502, 4}}, {100, {502, 4}}, {-3, {501, -3}},
    };
    for (const auto& [level, expected] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(LocationLevelManager::GetCurrentLocationIdAndLevelIndex(level), expected);
    }
    LevelsManager::setCurrentLevel(4);
    // The call without an argument must agree with passing the current level.
    EXPECT_EQ(LocationLevelManager::GetCurrentLocationIdAndLevelIndex(),
              LocationLevelManager::GetCurrentLocationIdAndLevelIndex(LevelsManager::CurrentLevel()));
}

TEST_F(LocationTest, EmptyLocationIsNeverAnswered) {
    Write("1.json", Location(501, 2));
    Write("2.json", Location(502, 0));
    Write("3.json", test::EntityJson(503, "Location", "no record"));
    Write("4.json", Location(504, 2));
    // 502 has zero levels and 503 has no level component, so neither may be answered, even beyond
    // the four levels that exist.
    for (int level = 0; level < 10; ++level) {
        const int id = LocationLevelManager::GetCurrentLocationIdAndLevelIndex(level).first;
        EXPECT_TRUE(id == 501 || id == 504) << level;
    }
    // 501 uses up levels 0 and 1, so level 2 is the first of 504.
    EXPECT_EQ(LocationLevelManager::GetCurrentLocationIdAndLevelIndex(2), (std::pair{504, 0}));
    EXPECT_EQ(LocationLevelManager::GetLocationLevelDataComponent(504).LevelCount, 2);
    EXPECT_EQ(LocationLevelManager::GetLocationLevelDataComponent(999).LevelCount, 2);  // the first one's
    // A known location without the component gives a count of 0, whereas the unknown id above gets
    // the first location's data.
    EXPECT_EQ(LocationLevelManager::GetLocationLevelDataComponent(503).LevelCount, 0);
}

TEST_F(LocationTest, WithoutLevelsTheFirstLocationOrNothing) {
    // With no locations at all the answer is a pair of zeros.
    EXPECT_EQ(LocationLevelManager::GetCurrentLocationIdAndLevelIndex(5), (std::pair{0, 0}));
    EXPECT_EQ(LocationLevelManager::GetLocationLevelDataComponent(1).LevelCount, 0);
}

TEST_F(LocationTest, LocationsWithoutLevelsAnswerTheFirst) {
    Write("1.json", Location(501, 0));
    Write("2.json", Location(502, 0));
    // There are locations but no levels, so the first location is answered with index 0, not the
    // requested 5.
    EXPECT_EQ(LocationLevelManager::GetCurrentLocationIdAndLevelIndex(5), (std::pair{501, 0}));
}

}  // namespace
}  // namespace qel
