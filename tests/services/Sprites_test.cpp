/*
 * Tests sprite lookup by name and by entity id against a small asset tree built anew for each
 * test. SetUp writes three PNGs and three entity records under the asset root, and the expected
 * Sprite values hold the name, the path relative to that root and the pixel size. A miss is
 * checked twice, by its empty result and by the text captured in the log.
 */
#include "core/sprites/SpriteManager.h"
#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "tests/services/ServicesTestSupport.h"

#include <filesystem>

namespace qel {
namespace {

// The names go into the JSON unescaped, so they must hold no quotes or backslashes. An empty name
// is written as an empty string, not left out.
std::string Entity(int id, const std::string& sprite, const std::string& small) {
    return "{\"Entity\":{\"Id\":" + std::to_string(id) + ",\"Type\":\"Resource\",\"Sprite\":\"" + sprite +
           "\",\"SpriteSmall\":\"" + small + "\"}}";
}

class SpritesTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Png("Sprites/Gold.png", 4, 2);
        Png("Sprites/sub/Gold.png", 8, 8);  // same name later in path order: ignored
        Png("Sprites/Icons/Gem.png", 3, 5);
        assets().Write("Data/Entities/1.json", Entity(1, "Gold", "Gem"));
        assets().Write("Data/Entities/2.json", Entity(2, "Ghost", ""));
        assets().Write("Data/Entities/3.json", Entity(3, "", "Gold"));
    }
    void Png(const std::string& path, int w, int h) {
        auto full = assets().Root() / path;
        std::filesystem::create_directories(full.parent_path());
        // Four bytes per pixel, all 255: the 4 by 2 image takes 32 bytes.
        ASSERT_TRUE(engine::Platform::WritePng(full.string(), std::vector<std::uint8_t>(std::size_t(w * h * 4), 255), w, h));
    }
};

TEST_F(SpritesTest, SpritesByNameFirstFileWins) {
    EXPECT_EQ(SpriteManager::GetSprite("Gold"), (Sprite{"Gold", "Sprites/Gold.png", 4, 2}));
    EXPECT_EQ(SpriteManager::GetSprite("Gem"), (Sprite{"Gem", "Sprites/Icons/Gem.png", 3, 5}));
    // Three files give two names, so the second Gold.png adds no entry of its own.
    EXPECT_EQ(SpriteManager::Sprites().size(), 2u);
    for (const char* missing : {"Nope", ""}) {
        // A new capture for each name: the line for "Nope" also contains "No sprite ", so it would
        // satisfy the check for the empty name.
        engine::LogCapture log;
        EXPECT_EQ(SpriteManager::GetSprite(missing), std::nullopt);
        EXPECT_TRUE(log.Contains(std::string("No sprite ") + missing));
    }
}

TEST_F(SpritesTest, EntitySprites) {
    struct Case {
        int id;
        bool small;
        std::optional<Sprite> sprite;
        const char* log;
    };
    const Case cases[] = {
        {1, false, Sprite{"Gold", "Sprites/Gold.png", 4, 2}, nullptr},
        {1, true, Sprite{"Gem", "Sprites/Icons/Gem.png", 3, 5}, nullptr},
        {2, false, Sprite{"Ghost", "", 0, 0}, nullptr},  // named but no file: a placeholder
        {2, true, std::nullopt, "EntityData Id: 2 has no sprite"},
        {3, false, std::nullopt, "EntityData Id: 3 has no sprite"},
        {3, true, Sprite{"Gold", "Sprites/Gold.png", 4, 2}, nullptr},
        {42, false, std::nullopt, "EntityData null"},
        {42, true, std::nullopt, "EntityData null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.small ? " small" : ""));
        engine::LogCapture log;
        auto sprite = c.small ? SpriteManager::GetEntitySpriteSmall(c.id) : SpriteManager::GetEntitySprite(c.id);
        EXPECT_EQ(sprite, c.sprite);
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log));
        } else {
            // A hit must log nothing, and so must the placeholder for Ghost, whose size is 0 by 0.
            EXPECT_TRUE(log.Lines().empty());
        }
        if (c.id == 42) {
            EXPECT_TRUE(log.Contains("Missing entity"));
        }
    }
}

}  // namespace
}  // namespace qel
