/*
 * Builds a name-to-record index of the image resources and answers sprite lookups from it. The
 * index lives in one global state that Ready fills on first use, so callers need no setup call.
 * Entity lookups take a sprite name from the entity's data and then search the same index.
 */
#include "core/sprites/SpriteManager.h"

#include "core/data/EntitiesDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/render/SpriteFiles.h"


namespace qel {
namespace {
struct SpriteState {
    bool isInitialized = false;
    std::map<std::string, Sprite> sprites;
};
SpriteState& S() { return engine::Global<SpriteState>(); }

SpriteState& Ready() {
    SpriteManager::Initialization();
    return S();
}

// The member pointer picks which name field is read, so both entity lookups share these checks and
// messages.
std::optional<Sprite> EntityPicture(int id, std::string EntityData::*field) {
    auto entity = EntitiesDataManager::GetEntity(id);
    if (!entity) {
        engine::Log::Error("EntityData null");
        return std::nullopt;
    }
    const std::string& name = (*entity).*field;
    if (name.empty()) {
        engine::Log::Error("EntityData Id: {} has no sprite", id);
        return std::nullopt;
    }
    auto& sprites = Ready().sprites;
    if (auto it = sprites.find(name); it != sprites.end()) return it->second;
    // Unlike in GetSprite, a name without a file is no error here.
    return Sprite{name, {}, 0, 0};
}
}  // namespace

void SpriteManager::Initialization() {
    auto& s = S();
    if (s.isInitialized) return;
    s.isInitialized = true;
    for (const auto& f : engine::Resources::List(Folder, engine::Resources::ImageKind())) {
        if (s.sprites.contains(f.name)) continue;
        Sprite sprite{f.name, f.path, 0, 0};
        // Both list the folder in path order, so the size is read from this same file.
        if (auto size = engine::render::SpriteFiles::Size(f.name)) {
            sprite.width = static_cast<int>(size->x);
            sprite.height = static_cast<int>(size->y);
        }
        // A file whose size could not be read is still indexed, with 0 by 0.
        s.sprites.emplace(f.name, std::move(sprite));
    }
}

std::optional<Sprite> SpriteManager::GetSprite(const std::string& spriteName) {
    auto& sprites = Ready().sprites;
    // An empty name skips the search and ends in the same error as an unknown one.
    if (!spriteName.empty())
        if (auto it = sprites.find(spriteName); it != sprites.end()) return it->second;
    engine::Log::Error("No sprite {}", spriteName);
    return std::nullopt;
}

std::optional<Sprite> SpriteManager::GetEntitySprite(int id) { return EntityPicture(id, &EntityData::Sprite); }

std::optional<Sprite> SpriteManager::GetEntitySpriteSmall(int id) {
    return EntityPicture(id, &EntityData::SpriteSmall);
}

const std::map<std::string, Sprite>& SpriteManager::Sprites() { return Ready().sprites; }

}  // namespace qel
