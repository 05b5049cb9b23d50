#pragma once

#include <deque>
#include <map>
#include <optional>

#include "engine/math/Vector3.h"

namespace eng {
class InputSystem;
}  // namespace eng

// Plays like a person at the keyboard with the desktop keys: it sees what
// the screen shows (the car's place, heading, turn and speed; the target
// the marker points to and what that target asks for) a reaction time
// late, and acts only by pressing and releasing keys, sent into the input
// system as the window sends them, each key changed at most a few times a
// second. It steers toward the target, eases off for tight turns, jumps
// to what stands high, flips into a box that needs a flip and smashes
// down onto one that needs a smash.
class KeyboardDriver {
public:
    // What the target asks of the car, as its look tells a player.
    enum class Move { Drive, Jump, Flip, Smash };

    struct Sight {
        eng::Vector3 carPosition;
        eng::Vector3 carForward;
        eng::Vector3 carRight;
        float speed = 0.0f;  // metres per second along the heading
        std::optional<eng::Vector3> target;
        Move move = Move::Drive;
        bool grounded = true;  // some wheel on the ground
        bool playing = false;  // the minigame's clock shows
        // How far the way toward the target lies open, in metres, straight
        // at it and half a turn of the wheel to its left and right: what
        // a player sees standing in the way (a pillar, a barrier).
        float openAhead = kFarSight, openLeft = kFarSight, openRight = kFarSight;
        // How far ahead something stands that is low enough to jump (a
        // block): the look at the body's height meets it, one at the roof's
        // height goes over.
        float lowAhead = kFarSight;
        // The foot of a ramp that leads up to a target standing high (a
        // mesa, a ring hung beyond a ramp), and the way it climbs: the car
        // lines up behind it and drives up it.
        std::optional<eng::Vector3> rampFoot;
        eng::Vector3 rampUp;
    };
    static constexpr float kFarSight = 15.0f;
    static constexpr float kSideLook = 30.0f;  // degrees off the target of the side looks

    struct Style {
        float reaction = 0.2f;       // seconds from seeing to pressing
        float shortestHold = 0.15f;  // seconds a key stays as it was changed
        float cruise = 22.0f;        // metres per second on the way to a minigame
        float playing = 13.0f;       // metres per second at most while one runs
        float trickSpeed = 8.0f;     // metres per second into a jump, a flip or a smash
        float slowest = 4.0f;        // metres per second for the tightest turn
        float turnRate = 1.1f;       // radians per second the car turns at full lock, as the player knows it
        float steerDeadBand = 5.0f;  // degrees off the target left alone
        float highTarget = 3.3f;     // metres above the car that asks for a jump
        float rampSpeed = 10.0f;     // metres per second up a ramp
    };

    explicit KeyboardDriver(eng::InputSystem& input);
    KeyboardDriver(eng::InputSystem& input, Style style);
    ~KeyboardDriver();
    KeyboardDriver(const KeyboardDriver&) = delete;
    KeyboardDriver& operator=(const KeyboardDriver&) = delete;

    // One rendered frame at real time `now`: `seen` is what the screen
    // shows now; the keys change for what it showed a reaction ago.
    void Frame(double now, const Sight& seen);
    // Every key let go, as a player lifting their hands.
    void LetGo();
    int keyChanges() const { return keyChanges_; }

private:
    struct Keys {
        bool throttle = false, brake = false, left = false, right = false;
    };
    // A practised sequence of taps (jump then flip, jump then smash) that
    // runs to its end once started.
    struct Trick {
        double started = 0.0;
        Move move = Move::Drive;
    };

    Keys Decide(const Sight& s, float yawRate) const;
    // Where the car steers for: the target, or on the way up to it a point
    // on the line that climbs its ramp.
    static eng::Vector3 Aim(const Sight& s);
    static bool OnRampLine(const Sight& s);
    void BackUp(double now, const Sight& s, Keys& k);
    void Unstick(double now, const Sight& s, Keys& k);
    void StartTrick(double now, const Sight& s);
    void PlayTrick(double now);
    // A practised change (a trick's tap, letting go) is not held back by
    // the shortest hold.
    void Set(int scancode, bool down, double now, bool practised = false);

    eng::InputSystem& input_;
    Style style_;
    std::deque<std::pair<double, Sight>> seen_;
    std::map<int, std::pair<bool, double>> keys_;  // by scancode: down, and when it last changed
    std::optional<Trick> trick_;
    // A car that stays stopped with the throttle down is backed away.
    double stoppedSince_ = -1.0;
    double reverseUntil_ = -1.0;
    double backingSince_ = -1.0;
    double lastTrickEnd_ = -10.0;
    int keyChanges_ = 0;
};
