#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// The value forms of the save record's JSON as it is written: whole
// numbers, flags and text as they are, floats in the shortest text that
// reads back as the same single-precision value, colours as
// {"r","g","b","a"} and vectors as {"x","y"}. JsonFieldReader reads them
// back; a record's one field list feeds both (see Write).
class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    static Json Of(int value) { return Json(value); }
    static Json Of(bool value) { return Json(value); }
    static Json Of(const std::string& value) { return Json(value); }
    static Json Of(const std::vector<int>& values) { return Json(values); }
    static Json Of(float value);
    static Json Of(const eng::Color& color);
    static Json Of(const eng::Vector2& vector);
    static Json Of(const std::vector<eng::Color>& colors);

    // The object of a record's fields in the order they are visited:
    // `eachField(visit)` calls `visit(key, field)` once per field. The
    // record's reader visits the same list with a JsonFieldReader, so the
    // two directions cannot drift apart.
    template <class EachField>
    static Json Write(EachField eachField) {
        Json j = Json::object();
        eachField([&j](const char* key, const auto& field) { j[key] = Of(field); });
        return j;
    }
};
