#pragma once
// The application's private data folder: whole-file reads, atomic writes, and the
// key-value preferences kept in it. Names are plain file names inside the folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Storage {
public:
    // The folder used from now on; an empty path goes back to the default
    // ($XDG_DATA_HOME/qel, else ~/.local/share/qel). Forgets preferences read from the old one.
    static void SetDataDir(const std::filesystem::path& dir);
    // The folder, created on demand.
    static std::filesystem::path DataDir();

    // A plain name: not empty, not "." or "..", no "/", "\\", ".." or NUL, so no caller leaves the folder.
    static bool IsValidName(std::string_view name);

    // The whole file, or nothing when it is missing, unreadable or the name is rejected.
    static std::optional<std::string> ReadFile(std::string_view name, std::string* error = nullptr);
    // Writes a temp file beside the target, syncs it, renames it over the target and syncs
    // the folder: a crash or a full disk leaves either the old or the new file, never a torn one.
    static bool WriteFileAtomic(std::string_view name, std::string_view text, std::string* error = nullptr);
    // True when the file is gone afterwards (also when it never existed).
    static bool DeleteFile(std::string_view name, std::string* error = nullptr);
    // Something of that name is in the folder (a folder too, which then fails to read).
    static bool Exists(std::string_view name);

    // The temp file a write of `name` goes through before the rename.
    static std::string TempNameFor(std::string_view name);

    // Test seam: when the hook answers true for a step, that step fails as if the system call had.
    enum class WriteStep { Create, Write, Sync, Rename };
    using WriteFault = std::function<bool(WriteStep step, std::string_view name)>;
    static void SetWriteFault(WriteFault fault);
};

// Key-value preferences in "prefs.json" in the data folder. Read on first use; changes stay
// in memory until Save, which the runner calls on pause and quit.
class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    // A value of another kind than asked for reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file atomically when something changed since it was read or last saved.
    static bool Save();
};

}  // namespace engine
