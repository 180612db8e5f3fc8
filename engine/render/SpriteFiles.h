#pragma once
// Sprite images by name, found under assets/Sprites (PNG and the other image kinds).
// Only the index and image headers are read here; pixels are loaded by the renderer.
#include "engine/Object.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine::render {

class SpriteFiles {
public:
    static std::optional<std::filesystem::path> Find(const std::string& name);
    static bool Exists(const std::string& name) { return Find(name).has_value(); }
    // Pixel size from the file's header; nothing when missing or unreadable.
    static std::optional<Vector2> Size(const std::string& name);
    // Forgets the index (after the assets root changes).
    static void Rescan();
};

}  // namespace engine::render
