#pragma once
// The system clipboard: SDL's while a window is open, an in-memory one headless, so a copy
// in a test or a run without a display still lands somewhere it can be read back.
#include <string>

namespace engine {

class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace engine
