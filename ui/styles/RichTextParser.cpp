/*
 * Rewrites text in one pass, replacing pairs of equal marker characters with colour tags around
 * the text between them. The input is walked by whole UTF-8 characters so that a multi-byte marker
 * can match its map key. Without a style record the marker map is empty and the text comes back
 * unchanged.
 */
#include "ui/styles/RichTextParser.h"

#include "ui/styles/WindowViewManager.h"

#include <fmt/format.h>

namespace qel {
namespace {
// The length of the UTF-8 sequence starting with this byte.
std::size_t SequenceLength(unsigned char c) {
    // The lead byte gives the length: 0xE2 means 3 bytes, while ASCII and stray continuation bytes
    // count as 1.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}
}  // namespace

std::string RichTextParser::ColorToHex(const Color32& color) {
    return fmt::format("#{0:02X}{1:02X}{2:02X}", color.r, color.g, color.b);
}

std::string RichTextParser::ParseRichText(const std::string& input) {
    static const std::map<std::string, Color32> kNone;
    auto* data = WindowViewManager::Data();
    return ParseRichText(input, data ? data->ParserColors : kNone);
}

std::string RichTextParser::ParseRichText(const std::string& input, const std::map<std::string, Color32>& markers) {
    std::string out;
    out.reserve(input.size());
    bool open = false;
    std::string openMarker;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < input.size();) {
        // The clamp keeps a sequence cut off at the end of the input within the string.
        const std::size_t len = std::min(SequenceLength(static_cast<unsigned char>(input[i])), input.size() - i);
        std::string ch = input.substr(i, len);
        i += len;
        auto marker = markers.find(ch);
        if (marker == markers.end()) {
            out += ch;
        } else if (!open) {
            // The marker itself is not written, so a run that is never closed loses its marker and
            // stays uncoloured.
            open = true;
            openMarker = ch;
            runStart = out.size();
        } else if (ch == openMarker) {
            // For "a*b*c" runStart is 1 and out is "ab" here: "b" is cut off and put back inside
            // the tags.
            std::string run = out.substr(runStart);
            out.resize(runStart);
            out += "<color=" + ColorToHex(marker->second) + ">" + run + "</color>";
            open = false;
        }
        // Another marker inside an open run is dropped.
    }
    return out;
}

}  // namespace qel
