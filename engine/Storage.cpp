/*
 * Reads and writes whole files in one data folder and keeps the preferences as a JSON object in
 * memory. Reads, writes and deletes turn a name into a path through PathOf, which refuses names
 * that could leave the folder. Preferences load on first access, setters and deletes change just
 * the copy in memory and mark it dirty, and Save writes it through WriteFileAtomic. The folder,
 * fault hook and preferences share one Global state, so ResetStatics clears them together, unsaved
 * changes included.
 */
#include "engine/Storage.h"

#include "engine/Log.h"
#include "engine/Statics.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {
struct StorageState {
    fs::path dir;  // empty: the default folder
    Storage::WriteFault fault;
    nlohmann::json prefs = nlohmann::json::object();
    bool prefsLoaded = false;
    bool prefsDirty = false;
};
StorageState& S() { return Global<StorageState>(); }

std::string ErrnoText(int err) { return std::system_category().message(err); }

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// A relative XDG_DATA_HOME is ignored, as the XDG convention asks. Without HOME the user database
// is tried, and the last resort is a folder relative to the working directory.
fs::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "qel";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "qel";
    return fs::path("qel-data");
}

// Callers test this before the system call, so a faulted step skips the real call. Setting errno
// lets the caller report it like a genuine failure.
bool Faulted(Storage::WriteStep step, std::string_view name) {
    auto& f = S().fault;
    if (f && f(step, name)) {
        errno = EIO;
        return true;
    }
    return false;
}

// Resolves a plain name to its path, or explains why not.
std::optional<fs::path> PathOf(std::string_view name, std::string* error) {
    if (!Storage::IsValidName(name)) {
        Log::Error("[Storage] => Rejected file name \"{}\"", name);
        SetError(error, "invalid file name");
        return std::nullopt;
    }
    return Storage::DataDir() / fs::path(std::string(name));
}

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked: if 60,000 of 100,000 go out, the loop continues
        // with the other 40,000. Empty text needs no call and succeeds.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void LoadPrefs() {
    auto& s = S();
    if (s.prefsLoaded) return;
    // Set before reading, so a missing or broken file is tried and reported once, not at each
    // access.
    s.prefsLoaded = true;
    s.prefsDirty = false;
    s.prefs = nlohmann::json::object();
    std::string error;
    if (!Storage::Exists(Prefs::kFileName)) return;
    auto text = Storage::ReadFile(Prefs::kFileName, &error);
    if (!text) {
        Log::Error("[Prefs] => Could not read preferences: {}", error);
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value. Valid JSON that is not
    // an object is refused too, since lookups need keys.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("[Prefs] => Preferences file is broken, starting empty");
        return;
    }
    s.prefs = std::move(parsed);
}

// The pointer leads into the stored object, so use it before any call that sets, deletes or
// reloads preferences.
const nlohmann::json* FindPref(std::string_view key) {
    LoadPrefs();
    auto& p = S().prefs;
    auto it = p.find(std::string(key));
    return it == p.end() ? nullptr : &*it;
}

void SetPref(std::string_view key, nlohmann::json value) {
    // Loading must come first: a later load would replace the whole object and lose this change.
    LoadPrefs();
    S().prefs[std::string(key)] = std::move(value);
    S().prefsDirty = true;
}
}  // namespace

void Storage::SetDataDir(const fs::path& dir) {
    auto& s = S();
    s.dir = dir;
    // Changes not yet saved are dropped, so call Save first to keep them. The next access reads
    // the file in the new folder.
    s.prefs = nlohmann::json::object();
    s.prefsLoaded = false;
    s.prefsDirty = false;
}

fs::path Storage::DataDir() {
    fs::path dir = S().dir.empty() ? DefaultDataDir() : S().dir;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        // The path is returned even so; a later open in it fails and reports its own error.
        if (ec) Log::Error("[Storage] => Could not create data folder {}: {}", dir.string(), ec.message());
    }
    return dir;
}

bool Storage::IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length is given because the set contains a NUL, which would otherwise end the string
    // after two characters.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // Refuses two dots anywhere, so "save.json" passes and "a..b" does not.
    return name.find("..") == std::string_view::npos;
}

std::string Storage::TempNameFor(std::string_view name) { return std::string(name) + ".tmp"; }

std::optional<std::string> Storage::ReadFile(std::string_view name, std::string* error) {
    auto path = PathOf(name, error);
    if (!path) return std::nullopt;
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ErrnoText(errno));
        return std::nullopt;
    }
    std::string text;
    struct stat st {};
    // The size is a hint for the reserve; the loop reads until end of file, so a file that changes
    // length meanwhile is still read to its end.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            int err = errno;
            ::close(fd);
            SetError(error, ErrnoText(err));
            return std::nullopt;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

bool Storage::WriteFileAtomic(std::string_view name, std::string_view text, std::string* error) {
    auto path = PathOf(name, error);
    if (!path) return false;
    // In the same folder, hence normally on the same file system, which rename needs to replace
    // the target in one step.
    const fs::path tmp = path->parent_path() / TempNameFor(name);

    int fd = -1;
    auto fail = [&](const char* what) {
        // Read first, because close and unlink may change errno before the message is built.
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());  // the old file is untouched; do not leave the half-written one about
        SetError(error, std::string(what) + ": " + ErrnoText(err));
        return false;
    };

    if (Faulted(WriteStep::Create, name)) return fail("create");
    // A stale temporary file, or a link planted under its name, goes first; the new one is created
    // afresh (never through a link) and readable by the player alone, as the save file must be.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return fail("create");
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fail("create");
    if (Faulted(WriteStep::Write, name) || !WriteAll(fd, text)) return fail("write");
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete content.
    if (Faulted(WriteStep::Sync, name) || ::fsync(fd) != 0) return fail("sync");
    int closed = ::close(fd);
    // Cleared whether or not close succeeded, so that `fail` does not close the same descriptor
    // twice.
    fd = -1;
    if (closed != 0) return fail("close");
    if (Faulted(WriteStep::Rename, name) || ::rename(tmp.c_str(), path->c_str()) != 0) return fail("rename");

    // Make the rename itself durable. The new file is already in place, so a folder that cannot be
    // synced (some file systems refuse) is only worth a warning.
    int dfd = ::open(path->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0 || ::fsync(dfd) != 0) Log::Warning("[Storage] => Could not sync data folder: {}", ErrnoText(errno));
    if (dfd >= 0) ::close(dfd);
    return true;
}

bool Storage::DeleteFile(std::string_view name, std::string* error) {
    auto path = PathOf(name, error);
    if (!path) return false;
    if (::unlink(path->c_str()) == 0 || errno == ENOENT) return true;
    SetError(error, ErrnoText(errno));
    return false;
}

bool Storage::Exists(std::string_view name) {
    if (!IsValidName(name)) return false;
    std::error_code ec;
    return fs::exists(DataDir() / fs::path(std::string(name)), ec);
}

void Storage::SetWriteFault(WriteFault fault) { S().fault = std::move(fault); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    auto* v = FindPref(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    // A number past int's range is not an int; cutting it down would answer a wrong value.
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : defaultValue;
    }
    auto i = v->get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i)
                                                                                        : defaultValue;
}
void Prefs::SetInt(std::string_view key, int value) { SetPref(key, value); }

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    auto* v = FindPref(key);
    // Numbers stored as integers do not count: after SetInt with 2, this returns the default.
    // SetFloat with 2 is written as 2.0 and so stays a float after a reload.
    if (!v || !v->is_number_float()) return defaultValue;
    // A double past float's range has no float value (the conversion is undefined).
    double d = v->get<double>();
    // NaN fails this comparison and infinity exceeds the limit, so both give the default.
    return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()) ? static_cast<float>(d) : defaultValue;
}
void Prefs::SetFloat(std::string_view key, float value) { SetPref(key, static_cast<double>(value)); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto* v = FindPref(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) { SetPref(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) { return FindPref(key) != nullptr; }

void Prefs::DeleteKey(std::string_view key) {
    LoadPrefs();
    if (S().prefs.erase(std::string(key)) > 0) S().prefsDirty = true;
}

void Prefs::DeleteAll() {
    // Loads first so that a later access does not read the old file back in over the emptied
    // object.
    LoadPrefs();
    S().prefs = nlohmann::json::object();
    S().prefsDirty = true;
}

bool Prefs::Save() {
    auto& s = S();
    // Nothing can have changed before the first load, so that case succeeds without touching the
    // disk.
    if (!s.prefsLoaded || !s.prefsDirty) return true;
    std::string error;
    // Replace bad UTF-8 rather than throw: a stray byte must not cost every other preference.
    std::string text = s.prefs.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // On failure the dirty flag stays set, so the next Save tries again.
    if (!Storage::WriteFileAtomic(kFileName, text, &error)) {
        Log::Error("[Prefs] => Could not save preferences: {}", error);
        return false;
    }
    s.prefsDirty = false;
    return true;
}

}  // namespace engine
