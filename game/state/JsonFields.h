#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// The value forms of the save record's JSON. Writing: floats in the
// shortest text that reads back as the same single-precision value,
// colours as {"r","g","b","a"} and vectors as {"x","y"}. Reading: a member
// that is missing or of the wrong kind leaves the field as it was (its
// constructor default); arrays take the length found, with elements of the
// wrong kind read as their default so the indices of the others hold.
class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    static Json Float(float value);
    static Json FromColor(const eng::Color& color);
    static Json FromVector2(const eng::Vector2& vector);
    static Json FromColors(const std::vector<eng::Color>& colors);

    static void Read(const Json& object, const char* key, int& out);
    static void Read(const Json& object, const char* key, float& out);
    static void Read(const Json& object, const char* key, bool& out);
    static void Read(const Json& object, const char* key, std::string& out);
    static void Read(const Json& object, const char* key, eng::Color& out);
    static void Read(const Json& object, const char* key, eng::Vector2& out);
    static void Read(const Json& object, const char* key, std::vector<int>& out);
    static void Read(const Json& object, const char* key, std::vector<eng::Color>& out);

private:
    static const Json* Member(const Json& object, const char* key);
    static bool ToInt(const Json& value, int& out);
    static bool ToFloat(const Json& value, float& out);
    static eng::Color ToColor(const Json& value);
};
