/*
 * Vets an address, notes the accepted ones in run state and passes them to SDL while a window is
 * open.
 */
#include "engine/platform/Browser.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/platform/Platform.h"

#include <SDL.h>

namespace engine {
namespace {
struct BrowserState {
    std::vector<std::string> opened;
};
BrowserState& S() { return Global<BrowserState>(); }

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

bool Browser::IsOpenableURL(const std::string& url) {
    const bool http = StartsWith(url, "https://") || StartsWith(url, "http://");
    if (!http) return false;
    const auto hostStart = url.find("//") + 2;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    // Unsigned, so UTF-8 bytes of 0x80 and up are not negative and do not fall under 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Browser::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        // Not echoed: the text may hold anything.
        Log::Error("Browser.OpenURL => refused an address that is not a plain http(s) one");
        return false;
    }
    // Recorded before the window check, so an address SDL then fails to open is still listed.
    S().opened.push_back(url);
    if (!Platform::isOpen()) return true;
    return SDL_OpenURL(url.c_str()) == 0;
}

const std::vector<std::string>& Browser::OpenedURLs() { return S().opened; }

}  // namespace engine
