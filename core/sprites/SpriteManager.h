#pragma once
// Sprites by name from the resource folder "Sprites" and the icons of entities.
// A sprite is a small record the renderer draws from; an entity icon whose file is
// missing still answers its named record (empty path), so a placeholder is drawn.
#include <map>
#include <optional>
#include <string>

namespace qel {

struct Sprite {
    std::string name;
    std::string path;  // resource path under the assets root; empty when no file exists
    int width = 0;     // pixels; 0 without a readable file
    int height = 0;
    bool operator==(const Sprite&) const = default;
};

class SpriteManager {
public:
    static constexpr const char* Folder = "Sprites";

    // Loads the sprite index once per run; the first file of a name wins.
    static void Initialization();

    // The sprite of a file in the folder; logs "No sprite <name>" and answers nothing otherwise.
    static std::optional<Sprite> GetSprite(const std::string& spriteName);
    // The entity's Sprite; logs "EntityData null" or "EntityData Id: <id> has no sprite".
    static std::optional<Sprite> GetEntitySprite(int id);
    // The entity's SpriteSmall, with the same messages.
    static std::optional<Sprite> GetEntitySpriteSmall(int id);

    static const std::map<std::string, Sprite>& Sprites();
};

}  // namespace qel
