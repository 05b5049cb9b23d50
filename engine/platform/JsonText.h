#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Parses JSON that comes from outside (files a player or a tool may have
// edited) without exceptions and without trusting its shape: text nested
// deeper than the caller's limit is refused before the parser builds it,
// since building and destroying a 100,000-deep value overflows the stack.
class JsonText {
public:
    using Json = nlohmann::ordered_json;

    // Deepest bracket nesting outside strings.
    static int NestingDepth(std::string_view text);
    // The value, or none with the reason in `error` ("not valid JSON",
    // "nested deeper than N levels").
    static std::optional<Json> Parse(std::string_view text, int maxDepth, std::string& error);
};

}  // namespace eng
