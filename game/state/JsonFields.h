#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// The value forms of the save record's JSON as it is written: floats in
// the shortest text that reads back as the same single-precision value,
// colours as {"r","g","b","a"} and vectors as {"x","y"}. JsonFieldReader
// reads them back.
class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    static Json Float(float value);
    static Json FromColor(const eng::Color& color);
    static Json FromVector2(const eng::Vector2& vector);
    static Json FromColors(const std::vector<eng::Color>& colors);
};
