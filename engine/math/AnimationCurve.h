#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// One key of an animation curve: the value at a time, and the slopes with
// which the curve arrives at it (in) and leaves it (out), in value units
// per time unit.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    constexpr bool operator==(const Keyframe&) const = default;
};

// A scalar function of time given by keys, the tunable force and torque
// profiles of scene tables. Between two keys it follows the cubic Hermite
// spline of their values and tangents; before the first key and after the
// last it holds their values. An empty curve is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    // Reads `{"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...]}`
    // (a bare array of keys is accepted too; tangents default to 0). Gives
    // no value when the text is not such a curve.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace eng
