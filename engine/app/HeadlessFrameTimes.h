#pragma once

#include <optional>
#include <random>

namespace eng {

// The real seconds a headless run feeds each frame: one fixed length, or a
// jittered sequence that visits short and long frames alike. The jitter
// draws from its own generator seeded by the run's seed, so that the same
// seed repeats the same frames without touching the game's random draws.
class HeadlessFrameTimes {
public:
    static constexpr float kDefault = 1.0f / 60.0f;
    // The jittered frames stay within these bounds: up to 100 fps and down
    // to 10 fps, where a frame still fits the physics catch-up limit.
    static constexpr float kShortest = 0.01f;
    static constexpr float kLongest = 0.1f;

    HeadlessFrameTimes() = default;
    static HeadlessFrameTimes Fixed(float seconds);
    static HeadlessFrameTimes Jittered(unsigned seed);

    float Next();
    bool jittered() const { return jitter_.has_value(); }

private:
    float fixed_ = kDefault;
    std::optional<std::mt19937> jitter_;
};

}  // namespace eng
