#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// Reads the members of one object of the saved record into its fields.
// A member that is missing leaves its field as it was (the constructor's
// default). A whole number written in another form (250.0, 1e3, "1000")
// is read as that whole number. Any other value of the wrong kind also
// leaves the field as it was, and its place ("progressData.adsViewed",
// "carDataList[2].wheelColor[1].r") is added to the mismatches, so that
// the loader can keep the file and say what it could not read. Arrays take
// the length found; an element of the wrong kind is read as its default so
// that the indices of the others hold.
class JsonFieldReader {
public:
    using Json = nlohmann::ordered_json;

    // `where` names `object` in the mismatches; they are appended to
    // `mismatches`, which must outlive the reader.
    JsonFieldReader(const Json& object, std::string where, std::vector<std::string>& mismatches);

    void Read(const char* key, int& out);
    void Read(const char* key, float& out);
    void Read(const char* key, bool& out);
    void Read(const char* key, std::string& out);
    void Read(const char* key, eng::Color& out);
    void Read(const char* key, eng::Vector2& out);
    void Read(const char* key, std::vector<int>& out);
    void Read(const char* key, std::vector<eng::Color>& out);

    // Whole-number reading on its own, for the tests of its forms.
    static bool ToInt(const Json& value, int& out);

private:
    // The member, or null when it is missing.
    const Json* Member(const char* key) const;
    std::string Place(const char* key) const;
    void Mismatch(const std::string& place, const char* wanted);
    void ReadInt(const Json& value, const std::string& place, int& out);
    void ReadFloat(const Json& value, const std::string& place, float& out);
    void ReadColor(const Json& value, const std::string& place, eng::Color& out);

    const Json& object_;
    std::string where_;
    std::vector<std::string>& mismatches_;
};
