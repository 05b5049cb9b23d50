/*
 * Turns measured frame times into a render scale. Add gathers a group, takes its 95th percentile
 * and lowers, raises or keeps the scale; Calibrate judges one frame by itself and can only lower
 * it. Both clamp the result to the configured range and return true just when the scale moved.
 */
#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double kLowerAbove = 0.9;
constexpr double kAim = 0.8;
constexpr double kRaiseBelow = 2.0 / 3.0;
constexpr int kCalmGroupsToRaise = 2;
constexpr int kMostStepsDown = 2;

double Percentile95(std::vector<double> times) {
    // Nearest rank, counted from 0: of 20 times it picks index 18, the second slowest, so one
    // stray slow frame is ignored. The list must not be empty.
    const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(times.size()))) - 1;
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(rank), times.end());
    return times[rank];
}

}  // namespace

DynamicResolution::DynamicResolution(const Settings& settings, float startScale)
    : settings_(settings), scale_(std::clamp(startScale, settings.floor, settings.ceiling)) {
    settings_.framesPerDecision = std::max<std::size_t>(settings_.framesPerDecision, 1);
    settings_.step = std::max(settings_.step, 0.01f);
    group_.reserve(settings_.framesPerDecision);
}

bool DynamicResolution::Add(double frameSeconds) {
    group_.push_back(frameSeconds);
    if (group_.size() < settings_.framesPerDecision) return false;
    lastPercentile_ = Percentile95(group_);
    group_.clear();
    float next = scale_;
    if (lastPercentile_ > settings_.budgetSeconds * kLowerAbove) {
        next = Lowered(lastPercentile_);
        calmGroups_ = 0;
    } else if (lastPercentile_ < settings_.budgetSeconds * kRaiseBelow) {
        if (++calmGroups_ >= kCalmGroupsToRaise) {
            next = Snap(scale_ + settings_.step);
            calmGroups_ = 0;
        }
    } else {
        calmGroups_ = 0;
    }
    next = std::clamp(next, settings_.floor, settings_.ceiling);
    if (std::fabs(next - scale_) < 1e-4f) return false;
    scale_ = next;
    return true;
}

bool DynamicResolution::Calibrate(double frameSeconds) {
    lastPercentile_ = frameSeconds;
    if (frameSeconds <= settings_.budgetSeconds * kLowerAbove) return false;
    // Rounds down to a whole step; the 1e-3 keeps a value already on a step from losing one. A 20
    // ms frame at scale 1 and a 16.7 ms budget wants 0.816, so 0.8 is taken.
    const float next =
        std::clamp(std::floor(Wanted(frameSeconds) / settings_.step + 1e-3f) * settings_.step, settings_.floor, scale_);
    if (std::fabs(next - scale_) < 1e-4f) return false;
    scale_ = next;
    return true;
}

// Pixels cost about the square of the scale.
float DynamicResolution::Wanted(double percentile) const {
    return static_cast<float>(scale_ * std::sqrt(settings_.budgetSeconds * kAim / percentile));
}

float DynamicResolution::Lowered(double percentile) const {
    const float wanted = Wanted(percentile);
    // Rounds the steps up, then caps them: going from 1 to 0.816 takes 3.7 steps of 0.05, so 4,
    // cut to 2, giving 0.9.
    const float steps =
        std::clamp(std::ceil((scale_ - wanted) / settings_.step - 1e-3f), 1.0f, static_cast<float>(kMostStepsDown));
    return Snap(scale_ - steps * settings_.step);
}

float DynamicResolution::Snap(float scale) const { return std::round(scale / settings_.step) * settings_.step; }

}  // namespace eng
