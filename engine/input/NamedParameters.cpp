/*
 * Reads the compact text lists of names with parameters without copying any text. ForEach cuts a
 * list into items and hands each name and its raw parameter text to a visitor, which can then pass
 * that text to Get for single numbers. The views given to the visitor point into the caller's list
 * and live only as long as it does.
 */
#include "engine/input/NamedParameters.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/input/ControlName.h"

namespace eng {
namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Splits off the text up to the next `separator`.
std::string_view Next(std::string_view& list, char separator) {
    // With no separator left, find gives npos and min turns it into the full length, so the last
    // item is the whole remainder.
    const std::size_t at = std::min(list.find(separator), list.size());
    const std::string_view item = list.substr(0, at);
    list = at < list.size() ? list.substr(at + 1) : std::string_view{};
    return item;
}

}  // namespace

void NamedParameters::ForEach(std::string_view list, const Visitor& visit) {
    while (!list.empty()) {
        const std::string_view item = Trim(Next(list, ';'));
        // Skips blank items, so "invert;" and "a;;b" are accepted.
        if (item.empty()) continue;
        const std::size_t open = item.find('(');
        if (open == std::string_view::npos) {
            visit(item, {});
            continue;
        }
        const std::size_t close = item.rfind(')');
        // When ')' is missing, npos counts as greater than `open` and the huge length is clamped
        // by substr, so "scale(factor=2" still yields "factor=2".
        const std::size_t length = close > open ? close - open - 1 : std::string_view::npos;
        visit(Trim(item.substr(0, open)), item.substr(open + 1, length));
    }
}

float NamedParameters::Get(std::string_view params, std::string_view key, float fallback) {
    while (!params.empty()) {
        const std::string_view pair = Next(params, ',');
        const std::size_t eq = pair.find('=');
        // A piece without '=' is skipped; the first matching key decides the result, even if its
        // value is unreadable.
        if (eq == std::string_view::npos || !ControlName::Equal(Trim(pair.substr(0, eq)), key)) continue;
        const std::string_view value = Trim(pair.substr(eq + 1));
        if (ControlName::Equal(value, "true")) return 1.0f;
        if (ControlName::Equal(value, "false")) return 0.0f;
        float number = fallback;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole value must be consumed, so "2x" gives the fallback, as do an empty value and
        // "inf".
        return error == std::errc{} && end == value.data() + value.size() && std::isfinite(number) ? number : fallback;
    }
    return fallback;
}

}  // namespace eng
