#include "game/state/JsonFields.h"

#include <charconv>
#include <cmath>

JsonFields::Json JsonFields::Of(float value) {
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

JsonFields::Json JsonFields::Of(const eng::Color& c) {
    Json j = Json::object();
    j["r"] = Of(c.r);
    j["g"] = Of(c.g);
    j["b"] = Of(c.b);
    j["a"] = Of(c.a);
    return j;
}

JsonFields::Json JsonFields::Of(const eng::Vector2& v) {
    Json j = Json::object();
    j["x"] = Of(v.x);
    j["y"] = Of(v.y);
    return j;
}

JsonFields::Json JsonFields::Of(const std::vector<eng::Color>& colors) {
    Json j = Json::array();
    for (const eng::Color& c : colors) j.push_back(Of(c));
    return j;
}
