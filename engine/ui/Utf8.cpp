/*
 * Converts between UTF-8 bytes and code points and finds where the last character starts. Decoding
 * repeats a step that consumes at least one byte, so it ends on any input. Encoding appends one
 * code point at a time and replaces those UTF-8 cannot carry.
 */
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one code point at `i`, advancing `i`; rejects overlong forms,
// surrogates and values past U+10FFFF.
char32_t Next(std::string_view s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    // How many continuation bytes the lead byte promises; -1 for a stray continuation or an
    // invalid lead.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // The sequence's last byte sits at i + extra, so this check keeps the loop below inside the
    // text.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return kReplacement;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if (!Continuation(cc)) {
            // Skips the lead only, so a valid character that cut the sequence short is still
            // decoded.
            ++i;
            return kReplacement;
        }
        // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    i += static_cast<std::size_t>(extra) + 1;
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) Append(out, cp);
    return out;
}

// Steps back over continuation bytes, then drops the lead: for 61 C3 A9, end goes from 3 to 2 and
// the result is 1. Empty text gives 0.
std::size_t Utf8::DropLast(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && Continuation(static_cast<unsigned char>(text[end - 1]))) --end;
    return end > 0 ? end - 1 : 0;
}

}  // namespace eng
