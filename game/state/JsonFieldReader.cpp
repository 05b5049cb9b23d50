/*
 * Copies the members of a JSON object into typed fields and collects the places of values it
 * cannot use, instead of stopping at the first. Each Read looks its key up through Member, returns
 * silently if it is missing, and otherwise checks the kind before converting. Colours and vectors
 * are read by a nested reader whose name is the member's place and which adds to the same mismatch
 * list, so the report stays flat and in reading order.
 */
#include "game/state/JsonFieldReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool InIntRange(double v) {
    return v >= static_cast<double>(std::numeric_limits<int>::min()) &&
           v <= static_cast<double>(std::numeric_limits<int>::max());
}

bool TextToInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

JsonFieldReader::JsonFieldReader(const Json& object, std::string where, std::vector<std::string>& mismatches)
    : object_(object), where_(std::move(where)), mismatches_(mismatches) {}

// The unsigned case comes first because is_number_integer is also true for unsigned values, and
// one beyond the signed 64-bit range would change its value in the second branch. 3000000000 is
// refused there, being above the largest int.
bool JsonFieldReader::ToInt(const Json& value, int& out) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // 1e3 arrives as the float 1000.0 and passes, while 250.5 differs from its truncation. The
        // range must be tested before the cast, which is undefined for a value that int cannot
        // hold.
        if (std::trunc(v) != v || !InIntRange(v)) return false;
        out = static_cast<int>(v);
        return true;
    }
    return value.is_string() && TextToInt(value.get_ref<const std::string&>(), out);
}

// The pointer leads into object_ and is valid only as long as that is unchanged. A member holding
// JSON null is present, not missing, so it ends up as a mismatch.
const JsonFieldReader::Json* JsonFieldReader::Member(const char* key) const {
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

std::string JsonFieldReader::Place(const char* key) const { return where_ + "." + key; }

void JsonFieldReader::Mismatch(const std::string& place, const char* wanted) {
    mismatches_.push_back(place + " (not " + std::string(wanted) + ")");
}

void JsonFieldReader::ReadInt(const Json& value, const std::string& place, int& out) {
    if (!ToInt(value, out)) Mismatch(place, "a whole number");
}

// Unlike ReadInt, takes no number written as text: "1.5" is a mismatch.
void JsonFieldReader::ReadFloat(const Json& value, const std::string& place, float& out) {
    // Beyond the float range the narrowing itself is undefined.
    if (!value.is_number() || std::fabs(value.get<double>()) > std::numeric_limits<float>::max())
        return Mismatch(place, "a number");
    out = static_cast<float>(value.get<double>());
}

// A bad channel costs only itself: the others are still read, and the place gains the channel's
// key, as in "BodyColor.r". A missing channel keeps the value `out` had.
void JsonFieldReader::ReadColor(const Json& value, const std::string& place, eng::Color& out) {
    if (!value.is_object()) return Mismatch(place, "a colour");
    JsonFieldReader colour(value, place, mismatches_);
    colour.Read("r", out.r);
    colour.Read("g", out.g);
    colour.Read("b", out.b);
    colour.Read("a", out.a);
}

void JsonFieldReader::Read(const char* key, int& out) {
    if (const Json* v = Member(key)) ReadInt(*v, Place(key), out);
}

void JsonFieldReader::Read(const char* key, float& out) {
    if (const Json* v = Member(key)) ReadFloat(*v, Place(key), out);
}

// Takes JSON true and false only; 0 and 1 are mismatches.
void JsonFieldReader::Read(const char* key, bool& out) {
    const Json* v = Member(key);
    if (!v) return;
    if (v->is_boolean())
        out = v->get<bool>();
    else
        Mismatch(Place(key), "true or false");
}

void JsonFieldReader::Read(const char* key, std::string& out) {
    const Json* v = Member(key);
    if (!v) return;
    if (v->is_string())
        out = v->get<std::string>();
    else
        Mismatch(Place(key), "a text");
}

void JsonFieldReader::Read(const char* key, eng::Color& out) {
    if (const Json* v = Member(key)) ReadColor(*v, Place(key), out);
}

void JsonFieldReader::Read(const char* key, eng::Vector2& out) {
    const Json* v = Member(key);
    if (!v) return;
    if (!v->is_object()) return Mismatch(Place(key), "a vector");
    JsonFieldReader vector(*v, Place(key), mismatches_);
    vector.Read("x", out.x);
    vector.Read("y", out.y);
}

// A value that is no array leaves the old list alone, while an empty array empties it. The zeros
// set first stand in for unreadable elements: [1, "x", 3] gives 1, 0, 3 and a mismatch at index 1.
void JsonFieldReader::Read(const char* key, std::vector<int>& out) {
    const Json* v = Member(key);
    if (!v) return;
    if (!v->is_array()) return Mismatch(Place(key), "a list");
    out.assign(v->size(), 0);
    for (std::size_t i = 0; i < v->size(); ++i) ReadInt((*v)[i], Place(key) + "[" + std::to_string(i) + "]", out[i]);
}

// The old colours are replaced before reading, so a channel missing from an element takes the
// default of eng::Color, not the value held earlier at that index.
void JsonFieldReader::Read(const char* key, std::vector<eng::Color>& out) {
    const Json* v = Member(key);
    if (!v) return;
    if (!v->is_array()) return Mismatch(Place(key), "a list");
    out.assign(v->size(), eng::Color{});
    for (std::size_t i = 0; i < v->size(); ++i) ReadColor((*v)[i], Place(key) + "[" + std::to_string(i) + "]", out[i]);
}
