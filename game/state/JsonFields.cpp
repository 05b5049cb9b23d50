#include "game/state/JsonFields.h"

#include <charconv>
#include <cmath>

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
