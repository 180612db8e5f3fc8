/*
 * Finds asset files under a root folder and reads them as text. The root is the compiled-in
 * default until SetRoot stores an override, and List reads it afresh on each call. List walks the
 * folder tree, keeps regular files whose extension matches, and returns them sorted by relative
 * path; a caller then passes a result's fullPath to ReadText.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Statics.h"

#ifndef QEL_SOURCE_ASSETS
#define QEL_SOURCE_ASSETS "assets"
#endif

namespace engine {
namespace {

struct ResourcesState {
    std::optional<std::filesystem::path> root;
};

ResourcesState& S() { return Global<ResourcesState>(); }

std::string Lower(std::string_view s) {
    std::string r(s);
    // Taken as unsigned char because tolower is undefined for negative values, which plain char
    // can hold for non-ASCII bytes.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

bool MatchesKind(const std::filesystem::path& p, const std::vector<std::string>& extensions) {
    if (extensions.empty()) return true;
    std::string ext = Lower(p.extension().string());
    for (auto& e : extensions)
        if (ext == Lower(e)) return true;
    return false;
}

}  // namespace

std::filesystem::path Resources::Root() {
    if (S().root) return *S().root;
    return std::filesystem::path(QEL_SOURCE_ASSETS);
}

// An empty path still counts as an override; only ResetRoot brings the default back.
void Resources::SetRoot(std::filesystem::path root) { S().root = std::move(root); }
void Resources::ResetRoot() { S().root.reset(); }

std::vector<ResourceFile> Resources::List(std::string_view path, std::initializer_list<std::string_view> extensions) {
    std::vector<std::string> ext(extensions.begin(), extensions.end());
    return List(path, ext);
}

std::vector<ResourceFile> Resources::List(std::string_view path, const std::vector<std::string>& extensions) {
    namespace fs = std::filesystem;
    std::vector<ResourceFile> out;
    const fs::path root = Root();
    const fs::path dir = path.empty() ? root : root / fs::path(std::string(path));
    std::error_code ec;
    // With the error code, a missing folder yields false here instead of throwing.
    if (!fs::is_directory(dir, ec)) return out;
    // Unreadable entries are skipped rather than ending the listing.
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || !MatchesKind(it->path(), extensions)) continue;
        ResourceFile f;
        f.fullPath = it->path();
        // With root "assets", the file assets/sfx/Hit.WAV gets path "sfx/Hit.WAV" and name "Hit";
        // case is kept, since only the extension match ignores it.
        f.path = it->path().lexically_relative(root).generic_string();
        f.name = it->path().stem().string();
        out.push_back(std::move(f));
    }
    // Directory iteration has no specified order, so the sort is what makes the result repeatable.
    std::sort(out.begin(), out.end(), [](const ResourceFile& a, const ResourceFile& b) { return a.path < b.path; });
    return out;
}

std::optional<std::string> Resources::ReadText(const std::filesystem::path& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // For an empty file this sets the fail bit on ss, not on in, so the result is an empty string
    // rather than nullopt.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

const std::vector<std::string>& Resources::JsonKind() {
    static const std::vector<std::string> k{".json"};
    return k;
}
const std::vector<std::string>& Resources::AudioKind() {
    static const std::vector<std::string> k{".wav", ".ogg"};
    return k;
}
const std::vector<std::string>& Resources::ImageKind() {
    static const std::vector<std::string> k{".png", ".jpg", ".jpeg"};
    return k;
}

}  // namespace engine
