/*
 * Resolves sprite names to files and remembers their pixel sizes in one shared SpriteIndex, which
 * Index() fills on first use and Rescan() empties, so the next lookup lists the folder again.
 */
#include "engine/render/SpriteFiles.h"

#include "engine/Resources.h"
#include "engine/Statics.h"

#include <stb_image.h>

#include <map>

namespace engine::render {
namespace {
struct SpriteIndex {
    bool scanned = false;
    std::map<std::string, std::filesystem::path> files;
    std::map<std::string, std::optional<Vector2>> sizes;
};
SpriteIndex& Index() {
    auto& s = Global<SpriteIndex>();
    if (!s.scanned) {
        s.scanned = true;
        // emplace keeps the first file listed when two share a name.
        for (auto& f : Resources::List("Sprites", Resources::ImageKind())) s.files.emplace(f.name, f.fullPath);
    }
    return s;
}
}  // namespace

std::optional<std::filesystem::path> SpriteFiles::Find(const std::string& name) {
    if (name.empty()) return std::nullopt;
    auto& s = Index();
    auto it = s.files.find(name);
    if (it == s.files.end()) return std::nullopt;
    return it->second;
}

std::optional<Vector2> SpriteFiles::Size(const std::string& name) {
    auto& s = Index();
    auto it = s.sizes.find(name);
    if (it != s.sizes.end()) return it->second;
    std::optional<Vector2> size;
    if (auto path = Find(name)) {
        int w = 0, h = 0, n = 0;
        if (stbi_info(path->string().c_str(), &w, &h, &n)) size = Vector2(static_cast<float>(w), static_cast<float>(h));
    }
    // A failure is stored too, as an empty optional, so a missing or unreadable image is not
    // probed again until Rescan().
    s.sizes.emplace(name, size);
    return size;
}

void SpriteFiles::Rescan() { Global<SpriteIndex>() = SpriteIndex{}; }

}  // namespace engine::render
