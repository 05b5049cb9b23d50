/*
 * Reads timed input from text, where a line holds a time and then either a control with its value
 * or the word click with a name. Parse cuts the text into lines and ParseLine takes words off the
 * front of each. A bad line is logged and kept in errors_ while the others still load, and the
 * entries end up in time order. Load fails only when the file cannot be read.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"

namespace eng {
namespace {

std::string_view Trim(std::string_view s) {
    // The carriage return is in the set so that lines ending in CR LF parse like the others.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Splits off the first whitespace-separated word of `s`.
std::string_view NextWord(std::string_view& s) {
    s = Trim(s);
    // With no blank left, find_first_of gives npos and the word is the whole rest. An empty rest
    // gives an empty word, which the callers report.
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
    // Comparing the end pointer refuses "1.5x", and the finite test refuses the "inf" and "nan"
    // that from_chars accepts.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Vector2> ParseValue(std::string_view word) {
    const auto comma = word.find(',');
    if (comma == std::string_view::npos) {
        const auto x = Number<float>(word);
        return x ? std::optional<Vector2>(Vector2{*x, 0.0f}) : std::nullopt;
    }
    // "0.5,-1" gives x 0.5 and y -1. A blank after the comma ends the word early, leaving y empty,
    // so the value is refused.
    const auto x = Number<float>(word.substr(0, comma));
    const auto y = Number<float>(word.substr(comma + 1));
    return x && y ? std::optional<Vector2>(Vector2{*x, *y}) : std::nullopt;
}

// A word of the script quoted in a message, cut so that a huge line never
// floods the log.
std::string Echo(std::string_view word) {
    constexpr std::size_t kMaxEcho = 40;
    if (word.size() <= kMaxEcho) return "\"" + std::string(word) + "\"";
    return "\"" + std::string(word.substr(0, kMaxEcho)) + "...\" (" + std::to_string(word.size()) + " characters)";
}

}  // namespace

std::optional<InputScript::Entry> InputScript::ParseLine(std::string_view line, std::string& reason) const {
    Entry entry;
    const std::string_view timeWord = NextWord(line);
    const auto time = Number<double>(timeWord);
    if (!time || *time < 0.0) {
        reason = Echo(timeWord) + " is not a time in seconds";
        return std::nullopt;
    }
    entry.time = *time;
    const std::string_view control = NextWord(line);
    if (control == "click") {
        // The name is the whole rest of the line, so it may contain spaces.
        const std::string_view name = Trim(line);
        if (name.empty())
            reason = "click names no object";
        else if (name.size() > kMaxClickName)
            reason = "click names no object that could exist: " + Echo(name);
        // An empty reason means success here, so the caller must pass in an empty string; Parse
        // makes a new one for each line.
        if (!reason.empty()) return std::nullopt;
        entry.click = std::string(name);
        return entry;
    }
    entry.control = InputControl::Parse(control);
    if (!entry.control) {
        reason = control.empty() ? "no control after the time" : "unknown control " + Echo(control);
        return std::nullopt;
    }
    const std::string_view valueWord = NextWord(line);
    const auto value = ParseValue(valueWord);
    if (!value) {
        reason = Echo(valueWord) + " is not a value (a number or x,y)";
        return std::nullopt;
    }
    if (const std::string_view extra = Trim(line); !extra.empty()) {
        reason = "unexpected " + Echo(extra) + " after the value";
        return std::nullopt;
    }
    entry.value = *value;
    return entry;
}

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
    InputScript script;
    int number = 0;
    while (!text.empty()) {
        // A last line without a newline runs to the end of the text, and the text left is then
        // empty, which ends the loop.
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        text = end < text.size() ? text.substr(end + 1) : std::string_view{};
        // Counted before blank and comment lines are skipped, so that messages give the line's
        // real place in the source.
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
    // The sort is stable so that entries with equal times keep their order in the script, such as
    // a press and a release written for the same moment.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    RegularFile::Result file = RegularFile::Read(path, kMaxBytes);
    if (file.status != RegularFile::Status::Ok) {
        error = path + ": " + file.error;
        return std::nullopt;
    }
    return Parse(file.text, path);
}

}  // namespace eng
