#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace eng {

// A value processor of an action asset, as the "processors" member of an
// action or binding lists them: "invert;scale(factor=2)". Known kinds:
//   stickDeadzone(min=0.125,max=0.925)  radial dead zone of a 2D value
//   axisDeadzone(min=0.125,max=1)       dead zone of each axis
//   invert, invertVector2(invertX=true,invertY=true)
//   scale(factor=1), scaleVector2(x=1,y=1)
//   normalize(min=0,max=1,zero=0)       maps min..max onto 0..1 (-1..1
//                                       around zero when zero > min)
//   normalizeVector2                    scales a 2D value to length 1
//   clamp(min=0,max=0)                  limits each axis
// A gamepad stick's own dead zone is applied before a binding's.
class InputProcessor {
public:
    using Warn = std::function<void(const std::string&)>;
    // The processors of a list in order; an unknown kind is left out and
    // handed to `unknown` by name.
    static std::vector<InputProcessor> ParseList(std::string_view list, const Warn& unknown);

    Vector2 Apply(Vector2 value) const;
    static Vector2 ApplyAll(const std::vector<InputProcessor>& processors, Vector2 value);

private:
    enum class Kind {
        StickDeadzone,
        AxisDeadzone,
        Invert,
        InvertVector2,
        Scale,
        ScaleVector2,
        Normalize,
        NormalizeVector2,
        Clamp
    };
    InputProcessor(Kind kind, float a = 0.0f, float b = 0.0f, float c = 0.0f) : kind_(kind), a_(a), b_(b), c_(c) {}
    static std::optional<InputProcessor> Make(std::string_view name, std::string_view params);

    Kind kind_;
    float a_, b_, c_;  // the kind's parameters, in the order listed above
};

}  // namespace eng
