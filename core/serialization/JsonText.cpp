/*
 * Turns a JSON tree into compact ASCII text and back, and holds the number and text helpers that
 * the codecs call. Print walks the tree recursively and appends to one string; Parse hands the
 * text to a Reader, whose methods share one cursor and each leave it just after what they read.
 * Both directions count nesting from zero against the same limit and share the UTF-8 decoder. Text
 * that is not valid JSON and trees that cannot be written end in Error, while the Read and Parse
 * helpers for single values answer false.
 */
#include "core/serialization/JsonCodec.h"
#include "engine/Format.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <fmt/format.h>

namespace qel::json {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr char32_t kReplacement = 0xFFFD;

// Next code point of UTF-8 text; a malformed sequence (its longest valid prefix) gives U+FFFD.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    // Needs i < s.size(). At least this byte is consumed even when it is malformed, so a loop that
    // calls this keeps advancing.
    auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int need = 0;
    char32_t cp = 0;
    // Range allowed for the next continuation byte. The lead byte may narrow it for the first one,
    // and the loop widens it again after that.
    unsigned char lo = 0x80, hi = 0xBF;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they end in the last branch,
    // together with stray continuation bytes and leads above 0xF4.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return kReplacement;
    }
    for (int k = 0; k < need; ++k) {
        if (i >= s.size()) return kReplacement;
        auto b = static_cast<unsigned char>(s[i]);
        // The byte that does not fit is left unread and starts the next character: E2 82 41 gives
        // one U+FFFD and then 'A'.
        if (b < lo || b > hi) return kReplacement;
        lo = 0x80;
        hi = 0xBF;
        // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = U+00E9.
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

// Expects a code point up to U+10FFFF that is no surrogate; callers replace lone halves
// beforehand. The lead byte tells the length and each further byte carries six bits: U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The unit must fit 16 bits, since higher bits are dropped. Leading zeros are kept because the
// escape needs exactly four digits: 0x1F is written as 001f.
void AppendUnit(std::string& out, unsigned unit) {
    char e[6] = {'\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF], kHex[unit & 0xF]};
    out.append(e, 6);
}

// Accepts any bytes: malformed UTF-8 is written as the escape of U+FFFD, so the output stays ASCII
// and parseable.
void AppendString(std::string& out, std::string_view s) {
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        // Plain printable ASCII goes through in runs.
        std::size_t run = i;
        while (run < s.size()) {
            auto c = static_cast<unsigned char>(s[run]);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
            ++run;
        }
        out.append(s.data() + i, run - i);
        i = run;
        if (i >= s.size()) break;
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            char32_t cp = DecodeUtf8(s, i);
            if (cp >= 0x10000) {
                // Characters above U+FFFF need two UTF-16 units. U+1F600 less 0x10000 is 0xF600;
                // its upper ten bits 0x3D give D83D and its lower ten bits 0x200 give DE00.
                cp -= 0x10000;
                AppendUnit(out, 0xD800 + static_cast<unsigned>(cp >> 10));
                AppendUnit(out, 0xDC00 + static_cast<unsigned>(cp & 0x3FF));
            } else {
                AppendUnit(out, static_cast<unsigned>(cp));
            }
            // DecodeUtf8 has already moved i past the whole sequence, so the single-byte step
            // below must be skipped.
            continue;
        }
        ++i;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            // Every other control character, bell and zero included, as \u00xx, which any JSON
            // reader takes (the reader still accepts the short \a and \0 of older files).
            default: AppendUnit(out, c); break;
        }
    }
    out += '"';
}

// Shortest text that reads back: plain digits from 0.0001 up to below 1E+15, otherwise
// d.dddE+XX / d.dddE-XX; ".0" appended when the text would read as a whole number.
void AppendDouble(std::string& out, double d) {
    // The search below begins here because out already holds earlier text, whose dots or letters
    // would hide a missing ".0". The suffix makes 3 come out as 3.0, which the reader returns as a
    // floating-point value instead of an integer.
    const std::size_t start = out.size();
    out += engine::Format::ShortestDigits(d, 15);
    if (out.find_first_of(".eE", start) == std::string::npos) out += ".0";
}

template <class I>
void AppendInteger(std::string& out, I v) {
    // The longest 64-bit value takes 20 characters, sign included, so to_chars cannot run out of
    // room and its error code is not examined.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// depth is the number of containers around this value. It is passed by value, so raising it
// affects the children and not the siblings: 512 nested arrays print and the 513th throws. A throw
// leaves partial text in out, which Print discards with its local string.
void PrintValue(std::string& out, const nlohmann::json& j, int depth) {
    using V = nlohmann::json::value_t;
    switch (j.type()) {
        case V::null: out += "null"; return;
        case V::boolean: out += j.get<bool>() ? "true" : "false"; return;
        case V::number_integer: AppendInteger(out, j.get<std::int64_t>()); return;
        case V::number_unsigned: AppendInteger(out, j.get<std::uint64_t>()); return;
        case V::number_float: {
            double d = j.get<double>();
            // JSON has no number form for these. Codec output already holds them as strings, so
            // this serves trees that carry the raw double.
            if (std::isnan(d)) AppendString(out, "NaN");
            else if (std::isinf(d)) AppendString(out, d > 0 ? "Infinity" : "-Infinity");
            else AppendDouble(out, d);
            return;
        }
        case V::string: AppendString(out, j.get_ref<const std::string&>()); return;
        case V::array: {
            if (++depth > kMaxDepth) throw Error("JSON tree nests too deep to write");
            out += '[';
            bool first = true;
            for (const auto& e : j) {
                if (!first) out += ',';
                first = false;
                PrintValue(out, e, depth);
            }
            out += ']';
            return;
        }
        case V::object: {
            if (++depth > kMaxDepth) throw Error("JSON tree nests too deep to write");
            out += '{';
            bool first = true;
            // The library keeps object members sorted by name, so the order in which they were
            // inserted does not change the text.
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!first) out += ',';
                first = false;
                AppendString(out, it.key());
                out += ':';
                PrintValue(out, it.value(), depth);
            }
            out += '}';
            return;
        }
        // These kinds leave the switch and reach the throw below.
        case V::binary:
        case V::discarded: break;
    }
    throw Error("JSON tree holds a value that has no text");
}

// Strict reader, plus the \a and \0 escapes and raw control characters in strings that
// older saves hold. Recursion is bounded by kMaxDepth.
class Reader {
public:
    // Keeps a view and not a copy, so the text must outlive the reader.
    explicit Reader(std::string_view text) : s_(text) {}

    nlohmann::json Document() {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte-order mark from a text editor
        SkipSpace();
        // Empty or blank text is an error here, not null. SaveLoadDataManager::FromText answers
        // empty text before it gets this far.
        if (pos_ >= s_.size()) Fail("no JSON value");
        auto v = Value(0);
        SkipSpace();
        if (pos_ != s_.size()) Fail("unexpected text after the value");
        return v;
    }

private:
    // The reported offset is wherever the cursor stands, so a caller that has read past the fault
    // moves it back first.
    [[noreturn]] void Fail(const char* what) const {
        throw Error(fmt::format("invalid JSON at offset {}: {}", pos_, what));
    }

    void SkipSpace() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    bool Consume(char c) {
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // The first character decides the kind. Spaces around the value are the caller's job, and
    // depth counts the containers already open. A character that starts no value, such as a stray
    // ']', reaches Number and is refused there.
    nlohmann::json Value(int depth) {
        if (pos_ >= s_.size()) Fail("unexpected end of text");
        switch (s_[pos_]) {
            case '{': return Object(depth + 1);
            case '[': return Array(depth + 1);
            case '"': return String();
            case 't': Literal("true"); return true;
            case 'f': Literal("false"); return false;
            case 'n': Literal("null"); return nullptr;
            default: return Number();
        }
    }

    void Literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" simply compares unequal. Letters
        // after the word are left for the caller, which refuses them.
        if (s_.substr(pos_, word.size()) != word) Fail("unknown literal");
        pos_ += word.size();
    }

    nlohmann::json Object(int depth) {
        if (depth > kMaxDepth) Fail("nested too deep");
        ++pos_;
        nlohmann::json obj(nlohmann::json::value_t::object);
        SkipSpace();
        // Emptiness is settled before the loop, because inside it a comma must be followed by
        // another member: {"a":1,} fails.
        if (Consume('}')) return obj;
        while (true) {
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != '"') Fail("expected a member name");
            std::string key = String();
            SkipSpace();
            if (!Consume(':')) Fail("expected ':'");
            SkipSpace();
            obj[std::move(key)] = Value(depth);  // a repeated name: the later one wins
            SkipSpace();
            if (Consume(',')) continue;
            if (Consume('}')) return obj;
            Fail("expected ',' or '}'");
        }
    }

    nlohmann::json Array(int depth) {
        if (depth > kMaxDepth) Fail("nested too deep");
        ++pos_;
        nlohmann::json arr(nlohmann::json::value_t::array);
        SkipSpace();
        // As with objects, a closing bracket is accepted here or after an element but not after a
        // comma, so [1,] fails.
        if (Consume(']')) return arr;
        while (true) {
            SkipSpace();
            arr.push_back(Value(depth));
            SkipSpace();
            if (Consume(',')) continue;
            if (Consume(']')) return arr;
            Fail("expected ',' or ']'");
        }
    }

    unsigned Hex4() {
        // The cursor never exceeds the size, so this unsigned subtraction cannot wrap round.
        if (s_.size() - pos_ < 4) Fail("short \\u escape");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s_[pos_++];
            // Each digit shifts the earlier ones up four bits: 00e9 builds 0, 0, 0xE, 0xE9.
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else Fail("bad hex digit in \\u escape");
        }
        return v;
    }

    // Called with the cursor on the opening quote and returns with it after the closing one.
    // Unescaped ASCII is copied in runs, so the loop body handles just the byte that ended a run.
    std::string String() {
        ++pos_;  // opening quote
        std::string out;
        while (true) {
            std::size_t run = pos_;
            while (run < s_.size()) {
                auto c = static_cast<unsigned char>(s_[run]);
                if (c == '"' || c == '\\' || c >= 0x80) break;
                ++run;
            }
            out.append(s_.data() + pos_, run - pos_);
            pos_ = run;
            if (pos_ >= s_.size()) Fail("unterminated string");
            auto c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c >= 0x80) {
                // Decoding and encoding again replaces malformed bytes with U+FFFD instead of
                // refusing the save, so the result is valid UTF-8.
                AppendUtf8(out, DecodeUtf8(s_, pos_));
                continue;
            }
            ++pos_;  // backslash
            if (pos_ >= s_.size()) Fail("unterminated string");
            char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'a': out += '\a'; break;
                case '0': out += '\0'; break;
                case 'u': {
                    char32_t cp = Hex4();
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // Pair with a following low surrogate; a lone half becomes U+FFFD.
                        if (s_.size() - pos_ >= 6 && s_[pos_] == '\\' && s_[pos_ + 1] == 'u') {
                            // Remembered because the second escape may not be a low half and must
                            // then be read again as its own character: D83D followed by 0041 gives
                            // U+FFFD and then 'A'.
                            std::size_t back = pos_;
                            pos_ += 2;
                            char32_t low = Hex4();
                            if (low >= 0xDC00 && low <= 0xDFFF) {
                                // D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600, the
                                // inverse of the split in AppendString.
                                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                            } else {
                                pos_ = back;
                                cp = kReplacement;
                            }
                        } else {
                            cp = kReplacement;
                        }
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        cp = kReplacement;
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                // Step back so that the error offset points at the escape letter.
                default: --pos_; Fail("unknown escape");
            }
        }
    }

    // The JSON grammar is checked by hand before conversion, because from_chars also takes forms
    // that JSON forbids, such as "inf" or leading zeros.
    nlohmann::json Number() {
        std::size_t start = pos_;
        auto digit = [&] { return pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9'; };
        Consume('-');
        if (!digit()) Fail("expected a value");
        // A leading zero stands alone: 012 ends after the 0, and the caller then refuses the 12.
        if (s_[pos_] == '0') {
            ++pos_;
        } else {
            while (digit()) ++pos_;
        }
        bool whole = true;
        if (Consume('.')) {
            whole = false;
            if (!digit()) Fail("expected a digit after '.'");
            while (digit()) ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            whole = false;
            ++pos_;
            if (!Consume('+')) Consume('-');
            if (!digit()) Fail("expected a digit in the exponent");
            while (digit()) ++pos_;
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + pos_;
        if (whole) {
            // The sign picks the stored type: -5 becomes a signed integer and 5 an unsigned one,
            // which lets values up to 18446744073709551615 stay exact.
            if (*first == '-') {
                std::int64_t v = 0;
                auto r = std::from_chars(first, last, v);
                if (r.ec == std::errc() && r.ptr == last) return v;
            } else {
                std::uint64_t v = 0;
                auto r = std::from_chars(first, last, v);
                if (r.ec == std::errc() && r.ptr == last) return v;
            }
        }
        // Whole numbers too large for 64 bits also arrive here: 18446744073709551616 becomes a
        // double and may lose its low digits in general.
        double d = 0;
        auto r = std::from_chars(first, last, d);
        if (r.ec != std::errc() || r.ptr != last) {
            // Back to the first character, so the error for a number such as 1e999 names where it
            // begins.
            pos_ = start;
            Fail("number out of range");
        }
        return d;
    }

    std::string_view s_;
    // Next unread byte. It never passes s_.size(), which the length checks in Hex4 and String
    // depend on.
    std::size_t pos_ = 0;
};

}  // namespace

std::string Print(const nlohmann::json& tree) {
    std::string out;
    PrintValue(out, tree, 0);
    return out;
}

nlohmann::json Parse(std::string_view text) { return Reader(text).Document(); }

// Widening 0.1f directly would put 0.10000000149011612 into the save. Going through decimal text
// gives the double 0.1, which prints short and converts back to the same float.
double FloatToWritten(float value) {
    // The greatest finite floats and the non-finite ones would not survive the rounding.
    if (!std::isfinite(value) || value == FLT_MAX || value == -FLT_MAX) return value;
    char buf[64];
    double d = 0;
    // Precision counts the digits after the point, so 6 means 7 significant digits.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    std::from_chars(buf, res.ptr, d);
    // 16777216 shows the other case: 7 digits make it 1.677722e+07, which is 16777220 and a
    // different float, so the shortest exact text is used.
    if (static_cast<float>(d) == value) return d;
    // 7 digits would write a different float; keep the value instead.
    res = std::to_chars(buf, buf + sizeof buf, value);
    std::from_chars(buf, res.ptr, d);
    return d;
}

namespace detail {

nlohmann::json WriteDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

bool ReadDouble(const nlohmann::json& j, double& out) {
    // Integers count as numbers too, so 3 reads as 3.0. Those beyond 2^53 may be rounded.
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        // The match is exact: "nan" or a quoted number such as "1.5" answers false and leaves out
        // alone.
        if (s == "NaN") out = std::numeric_limits<double>::quiet_NaN();
        else if (s == "Infinity") out = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity") out = -std::numeric_limits<double>::infinity();
        else return false;
        return true;
    }
    return false;
}

bool ReadFloat(const nlohmann::json& j, float& out) {
    // Read into a local first, so a refused value leaves out as it was.
    double d = 0;
    if (!ReadDouble(j, d)) return false;
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
        // Past the float range (beyond what rounds to the greatest float): not a float.
        constexpr double kRoundsToInf = 0x1.ffffffp127;
        // The limit lies halfway between FLT_MAX and 2^128, where rounding to float starts to give
        // infinity. 3.4028235e38 is slightly above FLT_MAX but below the limit, so it reads as
        // FLT_MAX; 3.5e38 is refused.
        if (std::fabs(d) >= kRoundsToInf) return false;
        out = d > 0 ? FLT_MAX : -FLT_MAX;
        return true;
    }
    out = static_cast<float>(d);
    return true;
}

bool ParseDecimal(std::string_view text, std::int64_t& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must fill the whole text: "12x" stops at the x and answers false. out may hold 12
    // by then, so callers pass a scratch variable and copy it on success.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseDecimal(std::string_view text, std::uint64_t& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // An unsigned from_chars takes no minus sign, so "-1" is refused here instead of wrapping to a
    // large value.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Returns a view into the same characters. Blank text becomes empty, which matches no enumerator
// and no number, so a flag text such as "A,,B" is refused as a whole.
std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace detail
}  // namespace qel::json
