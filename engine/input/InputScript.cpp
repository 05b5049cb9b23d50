#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Splits off the first whitespace-separated word of `s`.
std::string_view NextWord(std::string_view& s) {
    s = Trim(s);
    const auto end = std::min(s.find_first_of(" \t"), s.size());
    const std::string_view word = s.substr(0, end);
    s = s.substr(end);
    return word;
}

// Locale-independent, and the whole word must be the number.
template <class T>
std::optional<T> Number(std::string_view word) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Vector2> ParseValue(std::string_view word) {
    const auto comma = word.find(',');
    if (comma == std::string_view::npos) {
        const auto x = Number<float>(word);
        return x ? std::optional<Vector2>(Vector2{*x, 0.0f}) : std::nullopt;
    }
    const auto x = Number<float>(word.substr(0, comma));
    const auto y = Number<float>(word.substr(comma + 1));
    return x && y ? std::optional<Vector2>(Vector2{*x, *y}) : std::nullopt;
}

}  // namespace

std::optional<InputScript::Entry> InputScript::ParseLine(std::string_view line, std::string& reason) const {
    Entry entry;
    const std::string_view timeWord = NextWord(line);
    const auto time = Number<double>(timeWord);
    if (!time || *time < 0.0) {
        reason = "\"" + std::string(timeWord) + "\" is not a time in seconds";
        return std::nullopt;
    }
    entry.time = *time;
    const std::string_view control = NextWord(line);
    if (control == "click") {
        entry.click = std::string(Trim(line));
        if (entry.click.empty()) reason = "click names no object";
        return entry.click.empty() ? std::nullopt : std::optional<Entry>(entry);
    }
    entry.control = InputControl::Parse(control);
    if (!entry.control) {
        reason = control.empty() ? "no control after the time" : "unknown control \"" + std::string(control) + "\"";
        return std::nullopt;
    }
    const std::string_view valueWord = NextWord(line);
    const auto value = ParseValue(valueWord);
    if (!value) {
        reason = "\"" + std::string(valueWord) + "\" is not a value (a number or x,y)";
        return std::nullopt;
    }
    if (const std::string_view extra = Trim(line); !extra.empty()) {
        reason = "unexpected \"" + std::string(extra) + "\" after the value";
        return std::nullopt;
    }
    entry.value = *value;
    return entry;
}

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
    InputScript script;
    int number = 0;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        text = end < text.size() ? text.substr(end + 1) : std::string_view{};
        ++number;
        if (line.empty() || line.front() == '#') continue;
        std::string reason;
        if (auto entry = script.ParseLine(line, reason)) {
            entry->line = number;
            script.entries_.push_back(std::move(*entry));
        } else {
            script.errors_.push_back(source + ":" + std::to_string(number) + ": " + reason + "; line skipped");
            Log::Warning(script.errors_.back());
        }
    }
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace eng
