/*
 * Keeps a copy of the last text set, and reads the system clipboard first while the window is
 * open.
 */
#include "engine/platform/Clipboard.h"

#include "engine/Statics.h"
#include "engine/platform/Platform.h"

#include <SDL.h>

namespace engine {
namespace {
struct ClipboardState {
    std::string text;
};
ClipboardState& S() { return Global<ClipboardState>(); }
}  // namespace

void Clipboard::SetText(const std::string& text) {
    S().text = text;
    if (Platform::isOpen()) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
    if (Platform::isOpen() && SDL_HasClipboardText()) {
        char* raw = SDL_GetClipboardText();
        // SDL returns a buffer the caller must free, so it is copied first; null reads as empty.
        std::string text = raw ? raw : "";
        SDL_free(raw);
        return text;
    }
    return S().text;
}

}  // namespace engine
