#pragma once
// Opening a web page in the user's browser. Only http and https addresses without control
// characters or spaces are handed on, so no text can steer what the system runs. Headless
// the address is only recorded.
#include <string>
#include <vector>

namespace engine {

class Browser {
public:
    // False for a refused address or when the system could not open it.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableURL(const std::string& url);
    // Every address accepted so far, in order (also with a window).
    static const std::vector<std::string>& OpenedURLs();
};

}  // namespace engine
