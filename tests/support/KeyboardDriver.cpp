#include "tests/support/KeyboardDriver.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"

namespace {

constexpr int kThrottle = SDL_SCANCODE_W;
constexpr int kBrake = SDL_SCANCODE_S;
constexpr int kLeft = SDL_SCANCODE_A;
constexpr int kRight = SDL_SCANCODE_D;
constexpr int kJump = SDL_SCANCODE_H;
constexpr int kSmash = SDL_SCANCODE_G;
constexpr int kPitchDown = SDL_SCANCODE_UP;  // the nose goes down: a forward flip

constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr double kGlance = 0.1;  // seconds between the two looks that show a turn

// A tap or a hold of a trick, in seconds from its start.
struct Press {
    float at;
    int scancode;
    bool down;
};
// Jump, then a second jump with the nose pushed down: the car flips
// forward as it leaves the ground.
constexpr Press kFlip[] = {{0.0f, kJump, true},  {0.1f, kJump, false},  {0.2f, kPitchDown, true},
                           {0.25f, kJump, true}, {0.35f, kJump, false}, {0.6f, kPitchDown, false}};
// A held jump, for a target up in the air.
constexpr Press kHop[] = {{0.0f, kJump, true}, {0.35f, kJump, false}};
// Jump, then the smash key at the top: the car hangs, turns and slams down.
constexpr Press kSmashDown[] = {{0.0f, kJump, true}, {0.1f, kJump, false}, {0.3f, kSmash, true}, {0.4f, kSmash, false}};
constexpr float kTrickLength = 0.8f;
constexpr float kTrickRest = 1.5f;  // seconds a person waits to see how a trick went

// Signed angle, in degrees, from the heading to `at` on the ground:
// positive to the right.
float Bearing(const KeyboardDriver::Sight& s, eng::Vector3 at) {
    const eng::Vector3 to = at - s.carPosition;
    const float ahead = to.x * s.carForward.x + to.z * s.carForward.z;
    const float aside = to.x * s.carRight.x + to.z * s.carRight.z;
    return std::atan2(aside, ahead) * kDegrees;
}

// Positive turning right, in radians per second.
float YawRate(const KeyboardDriver::Sight& a, const KeyboardDriver::Sight& b, double seconds) {
    const float cross = a.carForward.z * b.carForward.x - a.carForward.x * b.carForward.z;
    const float dot = a.carForward.x * b.carForward.x + a.carForward.z * b.carForward.z;
    return std::atan2(cross, dot) / static_cast<float>(seconds);
}

float GroundDistance(const KeyboardDriver::Sight& s, eng::Vector3 at) {
    const eng::Vector3 to = at - s.carPosition;
    return std::sqrt(to.x * to.x + to.z * to.z);
}

// The car's place seen from the foot of the ramp: how far along its climb
// (negative before the foot) and how far beside its middle line.
struct RampPlace {
    float along, aside;
};
RampPlace PlaceOnRamp(const KeyboardDriver::Sight& s) {
    const eng::Vector3 d = s.carPosition - *s.rampFoot;
    return {d.x * s.rampUp.x + d.z * s.rampUp.z, std::fabs(d.x * s.rampUp.z - d.z * s.rampUp.x)};
}
constexpr float kRampLinedUp = 1.5f;  // metres beside the ramp's middle that still climb it
constexpr float kRampLead = 6.0f;     // metres ahead on the ramp's line the car steers for

// How far ahead a trick must start so that the car is over the target when
// it matters, at the speed seen.
float TrickDistance(KeyboardDriver::Move move, float speed) {
    switch (move) {
        case KeyboardDriver::Move::Jump: return 2.0f + speed * 0.3f;
        case KeyboardDriver::Move::Flip: return 1.0f + speed * 0.55f;
        case KeyboardDriver::Move::Smash: return speed * 0.4f;
        case KeyboardDriver::Move::Drive: break;
    }
    return 0.0f;
}

}  // namespace

KeyboardDriver::KeyboardDriver(eng::InputSystem& input) : KeyboardDriver(input, Style{}) {}

KeyboardDriver::KeyboardDriver(eng::InputSystem& input, Style style) : input_(input), style_(style) {}

KeyboardDriver::~KeyboardDriver() = default;

void KeyboardDriver::Frame(double now, const Sight& seen) {
    seen_.emplace_back(now, seen);
    // What a reaction ago showed is the latest sight at least that old; a
    // glance a moment before it shows how the car was turning then.
    const double then = now - style_.reaction;
    while (seen_.size() > 2 && seen_[1].first <= then - kGlance) seen_.pop_front();
    const Sight* s = nullptr;
    double seenAt = 0.0;
    for (const auto& [at, sight] : seen_)
        if (at <= then) {
            s = &sight;
            seenAt = at;
        }
    if (!s) return;
    const auto& [before, earlier] = seen_.front();
    float yawRate = 0.0f;
    if (const double span = seenAt - before; span >= kGlance * 0.5) yawRate = YawRate(earlier, *s, span);
    if (!trick_ && s->target) StartTrick(now, *s);
    if (trick_) {
        PlayTrick(now);
        return;
    }
    if (!s->target) {
        LetGo();
        return;
    }
    Keys k = Decide(*s, yawRate);
    BackUp(now, *s, k);
    Unstick(now, *s, k);
    if (trick_) {
        PlayTrick(now);
        return;
    }
    Set(kThrottle, k.throttle, now);
    Set(kBrake, k.brake, now);
    Set(kLeft, k.left, now);
    Set(kRight, k.right, now);
}

void KeyboardDriver::LetGo() {
    for (auto& [scancode, key] : keys_)
        if (key.first) Set(scancode, false, 0.0, true);
}

// A target up a ramp is driven to along the ramp: behind its foot the car
// steers onto its line a little ahead, lined up it drives straight up,
// and beside it (come round the wrong way) it heads back behind the foot.
eng::Vector3 KeyboardDriver::Aim(const Sight& s) {
    if (!s.rampFoot) return *s.target;
    const auto [along, aside] = PlaceOnRamp(s);
    if (along < -1.0f) return *s.rampFoot + s.rampUp * (along + kRampLead);
    if (aside < kRampLinedUp + 0.5f) return *s.target;
    return *s.rampFoot - s.rampUp * (2.0f * kRampLead);
}

bool KeyboardDriver::OnRampLine(const Sight& s) {
    if (!s.rampFoot) return false;
    const auto [along, aside] = PlaceOnRamp(s);
    return along > -2.0f * kRampLead && aside < kRampLinedUp + 0.5f;
}

// The heading the car will have by the time the keys bite is the one it
// turns to: a person steers against the turn they see under way.
KeyboardDriver::Keys KeyboardDriver::Decide(const Sight& s, float yawRate) const {
    Keys k;
    const eng::Vector3 aim = Aim(s);
    const float distance = GroundDistance(s, aim);
    float bearing = Bearing(s, aim) - yawRate * style_.reaction * kDegrees;
    // Something stands on the way to the target, closer than it: aim past
    // it on the more open side. On the way onto a ramp its sides are no
    // obstacle: the car lines up beside them.
    const bool ontoRamp = s.rampFoot && (PlaceOnRamp(s).along < -1.0f || OnRampLine(s));
    if (!ontoRamp && s.openAhead < std::min(distance, kFarSight) - 1.0f)
        bearing += (s.openRight > s.openLeft ? 1.0f : -1.0f) * (kSideLook + 5.0f);
    const float off = std::fabs(bearing);
    k.right = bearing > style_.steerDeadBand;
    k.left = bearing < -style_.steerDeadBand;
    // Slow enough that the turn through the target fits: the circle through
    // it, tangent to the heading, has this radius.
    const float sine = std::sin(std::min(off, 90.0f) / kDegrees);
    const float radius = sine > 0.01f ? distance / (2.0f * sine) : 1e6f;
    float wanted = std::max(style_.slowest, radius * style_.turnRate);
    if (s.playing) {
        wanted = std::min(wanted, style_.playing);
        if (s.move != Move::Drive) wanted = std::min(wanted, style_.trickSpeed);
        if (OnRampLine(s)) wanted = std::min(wanted, style_.rampSpeed);
    } else {
        // The pad comes up: arrive at the pace of the play.
        wanted = std::min({wanted, style_.cruise, style_.playing + 0.4f * distance});
    }
    k.throttle = s.speed < wanted;
    k.brake = s.speed > wanted + 3.0f;
    return k;
}

// A target close beside or behind the car lies inside its turning
// circle: a person backs up with the wheel turned away from it, which
// swings the nose round to it, until it is well ahead.
void KeyboardDriver::BackUp(double now, const Sight& s, Keys& k) {
    const eng::Vector3 aim = Aim(s);
    const float bearing = Bearing(s, aim);
    const float off = std::fabs(bearing);
    const float distance = GroundDistance(s, aim);
    if (backingSince_ < 0.0 && off > 70.0f && distance < 10.0f && s.grounded) backingSince_ = now;
    if (backingSince_ < 0.0) return;
    if (off < 25.0f || distance > 16.0f || now - backingSince_ > 3.0) {
        backingSince_ = -1.0;
        return;
    }
    k = Keys{false, true, bearing > 0.0f, bearing < 0.0f};
}

// Stuck for a second with the throttle down, a person backs off for a
// moment with the wheel the other way and tries again; a car lying on its
// roof or side is put back on its wheels with a tap of the jump key.
void KeyboardDriver::Unstick(double now, const Sight& s, Keys& k) {
    if (now < reverseUntil_) {
        k = Keys{false, true, k.right, k.left};
        return;
    }
    const bool stopped = k.throttle && std::fabs(s.speed) < 0.5f;
    if (!stopped) {
        stoppedSince_ = -1.0;
        return;
    }
    if (stoppedSince_ < 0.0) stoppedSince_ = now;
    if (now - stoppedSince_ < 1.0) return;
    stoppedSince_ = -1.0;
    if (s.grounded) {
        reverseUntil_ = now + 1.2;
    } else {
        trick_ = Trick{now, Move::Jump};
    }
}

void KeyboardDriver::StartTrick(double now, const Sight& s) {
    if (now - lastTrickEnd_ < kTrickRest || !s.grounded) return;
    // What the car covers while the person reacts is already counted.
    const float travelled = s.speed * style_.reaction;
    // A block low across the way is jumped (the side of a ramp being
    // climbed is no block).
    if (s.playing && !s.rampFoot && s.lowAhead - travelled < TrickDistance(Move::Jump, s.speed)) {
        trick_ = Trick{now, Move::Jump};
        Set(kLeft, false, now, true);
        Set(kRight, false, now, true);
        return;
    }
    const float distance = GroundDistance(s, *s.target);
    const float off = std::fabs(Bearing(s, *s.target));
    const float rise = s.target->y - s.carPosition.y;
    const float ahead = distance - travelled;
    Move move = s.move;
    // A target up a ramp is reached by the ramp, not by a jump.
    if (move == Move::Drive && rise > style_.highTarget && !s.rampFoot) move = Move::Jump;
    if (move == Move::Drive || off > 12.0f || ahead > TrickDistance(move, s.speed)) return;
    trick_ = Trick{now, move};
    Set(kLeft, false, now, true);
    Set(kRight, false, now, true);
}

void KeyboardDriver::PlayTrick(double now) {
    const auto elapsed = static_cast<float>(now - trick_->started);
    const Press* presses = kSmashDown;
    std::size_t n = std::size(kSmashDown);
    if (trick_->move == Move::Flip) {
        presses = kFlip;
        n = std::size(kFlip);
    } else if (trick_->move == Move::Jump) {
        presses = kHop;
        n = std::size(kHop);
    }
    // Each press happens once: the last one due is the key's state now.
    std::map<int, bool> due;
    for (std::size_t i = 0; i < n; ++i)
        if (presses[i].at <= elapsed) due[presses[i].scancode] = presses[i].down;
    for (const auto& [scancode, down] : due) {
        auto it = keys_.find(scancode);
        if (it == keys_.end() || it->second.first != down) Set(scancode, down, now, true);
    }
    if (elapsed < kTrickLength) return;
    trick_.reset();
    lastTrickEnd_ = now;
}

void KeyboardDriver::Set(int scancode, bool down, double now, bool practised) {
    auto& [isDown, changed] = keys_.try_emplace(scancode, false, -10.0).first->second;
    if (isDown == down || (!practised && now - changed < style_.shortestHold)) return;
    isDown = down;
    if (!practised) changed = now;
    ++keyChanges_;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    input_.HandleEvent(e);
}
