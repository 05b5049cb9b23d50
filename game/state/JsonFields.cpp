#include "game/state/JsonFields.h"

#include <charconv>
#include <cmath>
#include <limits>

JsonFields::Json JsonFields::Float(float value) {
    // A float widened to double prints as 0.30000001192092896; the shortest
    // float text, read as a double, prints as 0.3 and still narrows back to
    // the same float.
    if (!std::isfinite(value)) return Json(nullptr);
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    if (ec == std::errc()) std::from_chars(text, end, widened);
    return Json(widened);
}

JsonFields::Json JsonFields::FromColor(const eng::Color& c) {
    Json j = Json::object();
    j["r"] = Float(c.r);
    j["g"] = Float(c.g);
    j["b"] = Float(c.b);
    j["a"] = Float(c.a);
    return j;
}

JsonFields::Json JsonFields::FromVector2(const eng::Vector2& v) {
    Json j = Json::object();
    j["x"] = Float(v.x);
    j["y"] = Float(v.y);
    return j;
}

JsonFields::Json JsonFields::FromColors(const std::vector<eng::Color>& colors) {
    Json j = Json::array();
    for (const eng::Color& c : colors) j.push_back(FromColor(c));
    return j;
}

const JsonFields::Json* JsonFields::Member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool JsonFields::ToInt(const Json& value, int& out) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool JsonFields::ToFloat(const Json& value, float& out) {
    if (!value.is_number()) return false;
    out = static_cast<float>(value.get<double>());
    return true;
}

eng::Color JsonFields::ToColor(const Json& value) {
    eng::Color c;
    Read(value, "r", c.r);
    Read(value, "g", c.g);
    Read(value, "b", c.b);
    Read(value, "a", c.a);
    return c;
}

void JsonFields::Read(const Json& object, const char* key, int& out) {
    if (const Json* v = Member(object, key)) ToInt(*v, out);
}

void JsonFields::Read(const Json& object, const char* key, float& out) {
    if (const Json* v = Member(object, key)) ToFloat(*v, out);
}

void JsonFields::Read(const Json& object, const char* key, bool& out) {
    if (const Json* v = Member(object, key); v && v->is_boolean()) out = v->get<bool>();
}

void JsonFields::Read(const Json& object, const char* key, std::string& out) {
    if (const Json* v = Member(object, key); v && v->is_string()) out = v->get<std::string>();
}

void JsonFields::Read(const Json& object, const char* key, eng::Color& out) {
    if (const Json* v = Member(object, key); v && v->is_object()) out = ToColor(*v);
}

void JsonFields::Read(const Json& object, const char* key, eng::Vector2& out) {
    const Json* v = Member(object, key);
    if (!v || !v->is_object()) return;
    eng::Vector2 read;
    Read(*v, "x", read.x);
    Read(*v, "y", read.y);
    out = read;
}

void JsonFields::Read(const Json& object, const char* key, std::vector<int>& out) {
    const Json* v = Member(object, key);
    if (!v || !v->is_array()) return;
    out.assign(v->size(), 0);
    for (std::size_t i = 0; i < v->size(); ++i) ToInt((*v)[i], out[i]);
}

void JsonFields::Read(const Json& object, const char* key, std::vector<eng::Color>& out) {
    const Json* v = Member(object, key);
    if (!v || !v->is_array()) return;
    out.clear();
    for (const Json& element : *v) out.push_back(ToColor(element));
}
