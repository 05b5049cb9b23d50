#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// An interaction of an action asset, as the "interactions" member of an
// action or binding names it. Known kinds, with their defaults:
//   press(pressPoint=0.5,behavior=0)  performed on the press (behavior 0),
//                                     on the release (1), or on both (2)
//   hold(duration=0.4,pressPoint=0.5) performed once held that long
//   tap(duration=0.2,pressPoint=0.5)  performed on a release within that time
// Each is in progress from the press until it is performed and released,
// or until it fails (a hold let go early, a tap held too long).
class InputInteraction {
public:
    using Warn = std::function<void(const std::string&)>;
    // The first known interaction of a ';' list; other kinds are handed to
    // `unknown` by name (so is a second known one, which is not applied).
    static std::optional<InputInteraction> ParseList(std::string_view list, const Warn& unknown);

    struct Phase {
        bool performed = false;  // in this frame
        bool inProgress = false;
    };
    // Follows one control through the frames: its actuation now, at game
    // time `time`.
    class Tracker {
    public:
        Phase Step(const InputInteraction& interaction, float actuation, double time);

    private:
        bool down_ = false;
        bool done_ = false;  // performed or failed during this press
        double since_ = 0.0;
    };

    float pressPoint() const { return pressPoint_; }
    // A press at the usual press point, performed as it goes down.
    static InputInteraction PlainPress() { return InputInteraction(Kind::Press, 0.5f, 0.0f, 0); }

private:
    enum class Kind { Press, Hold, Tap };
    InputInteraction(Kind kind, float pressPoint, float duration, int behavior)
        : kind_(kind), pressPoint_(pressPoint), duration_(duration), behavior_(behavior) {}
    static std::optional<InputInteraction> Make(std::string_view name, std::string_view params);

    Kind kind_;
    float pressPoint_;
    float duration_;
    int behavior_;
};

}  // namespace eng
