#pragma once
// Resource folders under the assets root: the data assets, sounds and sprites are
// found here by kind. Listing is recursive and sorted by path, so every load order
// that depends on it (entity id lists, location order) is stable between runs.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ResourceFile {
    std::string path;                // relative to the root, '/' separated, with extension
    std::string name;                // file name without extension (a clip's or sprite's name)
    std::filesystem::path fullPath;  // on disk
};

class Resources {
public:
    // The assets root; QEL_SOURCE_ASSETS unless overridden.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    static void ResetRoot();

    // Files of one kind (extensions with dot, matched without case; empty list = any file)
    // under `path` (relative to the root, "" for the root itself), subfolders included.
    // A missing folder gives an empty list.
    static std::vector<ResourceFile> List(std::string_view path,
                                          std::initializer_list<std::string_view> extensions = {});
    static std::vector<ResourceFile> List(std::string_view path, const std::vector<std::string>& extensions);

    // Whole file as text, or nothing when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& fullPath);

    static const std::vector<std::string>& JsonKind();
    static const std::vector<std::string>& AudioKind();
    static const std::vector<std::string>& ImageKind();
};

}  // namespace engine
