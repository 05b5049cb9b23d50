/*
 * Answers a classic axis name with one number computed from the input state passed in. A fixed
 * table maps each name to terms made of already parsed controls; Read finds the row, evaluates its
 * terms and keeps the value furthest from zero. Only the table outlives a call, so the same name
 * and state give the same result.
 */
#include "engine/input/InputAxes.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/ControlName.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputState.h"

namespace eng {
namespace {

// One binding of an axis: the positive control, an optional negative one,
// and a scale.
struct Term {
    InputControl positive;
    std::optional<InputControl> negative;
    float scale = 1.0f;
};

struct Axis {
    std::string_view name;
    std::vector<Term> terms;
};

// The parse result is dereferenced unchecked, so a path in the table must be one that
// InputControl::Parse accepts.
InputControl Control(std::string_view path) { return *InputControl::Parse(path); }

Term Pair(std::string_view positive, std::string_view negative) { return {Control(positive), Control(negative)}; }
Term Single(std::string_view path, float scale = 1.0f) { return {Control(path), std::nullopt, scale}; }

const std::vector<Axis>& Axes() {
    // Built on the first call and kept, so the paths are parsed once and not at each read.
    static const std::vector<Axis> axes{
        {"Horizontal",
         {Pair("<Keyboard>/d", "<Keyboard>/a"), Pair("<Keyboard>/rightArrow", "<Keyboard>/leftArrow"),
          Single("<Gamepad>/leftStick/x")}},
        {"Vertical",
         {Pair("<Keyboard>/w", "<Keyboard>/s"), Pair("<Keyboard>/upArrow", "<Keyboard>/downArrow"),
          Single("<Gamepad>/leftStick/y")}},
        {"Jump", {Single("<Keyboard>/space"), Single("<Gamepad>/buttonSouth")}},
        {"Keyboard Handbrake", {Single("<Keyboard>/space")}},
        {"Fire1", {Single("<Keyboard>/leftCtrl"), Single("<Mouse>/leftButton")}},
        {"Fire2", {Single("<Keyboard>/leftAlt"), Single("<Mouse>/rightButton")}},
        {"Fire3", {Single("<Keyboard>/leftShift"), Single("<Mouse>/middleButton")}},
        {"Submit", {Single("<Keyboard>/enter"), Single("<Keyboard>/numpadEnter"), Single("<Gamepad>/buttonSouth")}},
        {"Cancel", {Single("<Keyboard>/escape"), Single("<Gamepad>/buttonEast")}},
        {"Mouse X", {Single("<Mouse>/delta", 0.1f)}},
        {"Mouse Y", {Single("<Mouse>/delta", -0.1f)}},
    };
    return axes;
}

// With d and a both down the pair gives 1 - 1 = 0; with a alone, 0 - 1 = -1. The scale applies to
// the positive control only: a mouse delta with y = 20 under -0.1 gives -2.
float ReadTerm(const Term& t, const InputState& state, bool yOfVector) {
    const Vector2 v = t.positive.Read(state);
    float value = (yOfVector ? v.y : v.x) * t.scale;
    if (t.negative) value -= t.negative->Read(state).x;
    return value;
}

}  // namespace

std::optional<float> InputAxes::Read(std::string_view name, const InputState& state) {
    for (const Axis& axis : Axes()) {
        if (!ControlName::Equal(axis.name, name)) continue;
        // Mouse Y reads the y of the mouse movement; every other vector term reads x.
        const bool yOfVector = ControlName::Equal(name, "Mouse Y");
        // The comparison is strict, so on a tie the earlier term wins: d held (1) with the stick
        // at -1 gives 1.
        float best = 0.0f;
        for (const Term& t : axis.terms) {
            const float v = ReadTerm(t, state, yOfVector);
            if (std::fabs(v) > std::fabs(best)) best = v;
        }
        return best;
    }
    // Keeps an unknown name apart from an axis at rest, which reads 0.
    return std::nullopt;
}

}  // namespace eng
