/*
 * Guards the JSON parser with a single scan of bracket depth, which needs no recursion, and turns
 * both kinds of refusal into an error text.
 */
#include "engine/platform/JsonText.h"

#include <algorithm>

namespace eng {

int JsonText::NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            // A stray closing bracket can take this below zero, but the parser rejects such text
            // anyway.
            --depth;
        }
    }
    return deepest;
}

std::optional<JsonText::Json> JsonText::Parse(std::string_view text, int maxDepth, std::string& error) {
    if (NestingDepth(text) > maxDepth) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    // With exceptions turned off, bad input comes back as a discarded value.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return json;
}

}  // namespace eng
