/*
 * Reshapes input values through a chain of small steps built from text. ParseList turns each known
 * name into a kind with up to three numbers, and ApplyAll passes the value through them in list
 * order. Order matters: 0.8 scaled by 2 and then clamped to 0..1 gives 1, while clamping first
 * gives 1.6. Nothing is kept between calls.
 */
#include "engine/input/InputProcessor.h"

#include <algorithm>
#include <cmath>

#include "engine/input/ControlName.h"
#include "engine/input/NamedParameters.h"

namespace eng {
namespace {

// Stretches min..max onto 0..1 so that output starts from 0 at the edge of the zone instead of
// jumping. With 0.125 and 0.925, a length of 0.525 gives 0.4 / 0.8 = 0.5.
float Deadzone(float length, float min, float max) {
    if (length <= min) return 0.0f;
    // An empty or reversed range acts as a switch at min, which also keeps the division below from
    // a zero divisor.
    if (max <= min) return 1.0f;
    return std::min(1.0f, (length - min) / (max - min));
}

float AxisDeadzone(float v, float min, float max) { return std::copysign(Deadzone(std::fabs(v), min, max), v); }

float Normalize(float v, float min, float max, float zero) {
    if (max == min) return 0.0f;
    // Each side of zero is scaled by its own width. With min 0, max 1 and zero 0.5, 0.75 gives 0.5
    // and 0.25 gives -0.5.
    if (zero > min) {
        if (v >= zero) return max == zero ? 0.0f : (v - zero) / (max - zero);
        return -(zero - v) / (zero - min);
    }
    return (v - min) / (max - min);
}

}  // namespace

std::optional<InputProcessor> InputProcessor::Make(std::string_view name, std::string_view params) {
    auto is = [&](std::string_view kind) { return ControlName::Equal(name, kind); };
    auto param = [&](std::string_view key, float fallback) { return NamedParameters::Get(params, key, fallback); };
    if (is("stickDeadzone")) return InputProcessor(Kind::StickDeadzone, param("min", 0.125f), param("max", 0.925f));
    if (is("axisDeadzone")) return InputProcessor(Kind::AxisDeadzone, param("min", 0.125f), param("max", 0.925f));
    if (is("invert")) return InputProcessor(Kind::Invert);
    if (is("invertVector2")) return InputProcessor(Kind::InvertVector2, param("invertX", 1.0f), param("invertY", 1.0f));
    if (is("scale")) return InputProcessor(Kind::Scale, param("factor", 1.0f));
    if (is("scaleVector2")) return InputProcessor(Kind::ScaleVector2, param("x", 1.0f), param("y", 1.0f));
    if (is("normalize"))
        return InputProcessor(Kind::Normalize, param("min", 0.0f), param("max", 1.0f), param("zero", 0.0f));
    if (is("normalizeVector2")) return InputProcessor(Kind::NormalizeVector2);
    if (is("clamp")) return InputProcessor(Kind::Clamp, param("min", 0.0f), param("max", 0.0f));
    return std::nullopt;
}

std::vector<InputProcessor> InputProcessor::ParseList(std::string_view list, const Warn& unknown) {
    std::vector<InputProcessor> out;
    NamedParameters::ForEach(list, [&](std::string_view name, std::string_view params) {
        if (auto p = Make(name, params))
            out.push_back(*p);
        else
            unknown(std::string(name));
    });
    return out;
}

Vector2 InputProcessor::Apply(Vector2 v) const {
    switch (kind_) {
        case Kind::StickDeadzone: {
            const float length = v.magnitude();
            // Scaling by the ratio of new to old length keeps the direction. A zero vector is
            // passed through, as it would divide by zero.
            return length > 0.0f ? v * (Deadzone(length, a_, b_) / length) : v;
        }
        case Kind::AxisDeadzone: return {AxisDeadzone(v.x, a_, b_), AxisDeadzone(v.y, a_, b_)};
        case Kind::Invert: return {-v.x, -v.y};
        case Kind::InvertVector2: return {a_ != 0.0f ? -v.x : v.x, b_ != 0.0f ? -v.y : v.y};
        case Kind::Scale: return v * a_;
        case Kind::ScaleVector2: return {v.x * a_, v.y * b_};
        case Kind::Normalize: return {Normalize(v.x, a_, b_, c_), v.y};
        case Kind::NormalizeVector2: return v.magnitude() > 0.0f ? v / v.magnitude() : v;
        // std::clamp needs a low bound no greater than the high one, so a max below min is raised
        // to min.
        case Kind::Clamp: return {std::clamp(v.x, a_, std::max(a_, b_)), v.y};
    }
    return v;
}

Vector2 InputProcessor::ApplyAll(const std::vector<InputProcessor>& processors, Vector2 value) {
    for (const InputProcessor& p : processors) value = p.Apply(value);
    return value;
}

}  // namespace eng
