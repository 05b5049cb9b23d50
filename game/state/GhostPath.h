#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// A car's way through a race, one pose per physics step from the start:
// positions held to the millimetre and rotations to 1/32767 of a
// quaternion's unit, so that a pose read back lies within kPositionBound
// of the one recorded, and turns by well under a hundredth of a degree.
// Every step is kept: a flip turns the car a whole turn in 30 steps and a
// landing stops it within one, which a sparser path would round off.
//
// As text the path is the second differences of those whole numbers,
// step to step (small while the car drives or flies on a steady curve),
// as variable-length bytes in base 64: about 9 characters a step, some
// 30 kB for a minute of racing.
class GhostPath {
public:
    static constexpr double kMetresPerUnit = 0.001;
    static constexpr double kRotationUnits = 32767.0;
    // The most a position read back lies from the one recorded, each axis
    // rounded by half a unit.
    static constexpr double kPositionBound = 0.5 * kMetresPerUnit * 1.7320508;

    struct Pose {
        eng::Vector3 position;
        eng::Quaternion rotation;
    };

    void Add(const Pose& pose);
    std::size_t size() const { return steps_.size(); }
    bool empty() const { return steps_.empty(); }
    Pose At(std::size_t step) const;
    // Between the steps around `step` (a fractional step), the last pose
    // past the end.
    Pose Sample(double step) const;

    std::string Encode() const;
    // None, with the reason in `error`, for text that is no path of
    // `steps` steps (bad characters, cut short, numbers out of range).
    static std::optional<GhostPath> Decode(std::string_view text, std::size_t steps, std::string& error);

private:
    using Units = std::array<std::int64_t, 7>;  // x y z in millimetres, then the quaternion's x y z w
    static Pose PoseOf(const Units& units);
    static bool Plausible(const Units& units);

    std::vector<Units> steps_;
};
