#pragma once
// Turns marker characters of the style record into rich-text colour tags:
// with '*' as red, "a*b*c" becomes "a<color=#FF0000>b</color>c".
#include "core/data/DataTypes.h"

#include <map>
#include <string>

namespace qel {

class RichTextParser {
public:
    static std::string ParseRichText(const std::string& input);
    // "#RRGGBB"; alpha is not used.
    static std::string ColorToHex(const Color32& color);
    // Same pass with the markers given (marker character -> colour).
    static std::string ParseRichText(const std::string& input, const std::map<std::string, Color32>& markers);
};

}  // namespace qel
