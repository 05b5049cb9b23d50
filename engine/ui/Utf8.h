#pragma once

#include <string>
#include <string_view>

namespace eng {

// UTF-8 text as the UI reads and writes it. A malformed sequence (a stray
// or truncated byte, an overlong form, a surrogate) decodes to U+FFFD, so
// bad text shows a replacement mark instead of vanishing or reading past
// its end.
struct Utf8 {
    static std::u32string Decode(std::string_view text);
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(std::u32string_view text);
    // The byte length of `text` without its last code point.
    static std::size_t DropLast(std::string_view text);
};

}  // namespace eng
