#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// Holds the frame time under a budget by drawing the 3D scene smaller or
// larger. Fed each frame's measured time, it judges the frames in groups:
// a group whose 95th percentile runs past nine tenths of the budget lowers
// the scale at once (pixels cost about its square, so by as much as brings
// the group to eight tenths of the budget, at most two steps at a time),
// and two groups in a row under two thirds of it raise the scale one step.
// The scale moves in steps, between a floor and full size, so it settles
// instead of wandering; the gap between the two thresholds keeps a step up
// from being taken straight back. It knows no clock of its own: the caller
// measures.
class DynamicResolution {
public:
    struct Settings {
        double budgetSeconds = 1.0 / 60.0;  // the 95th percentile aimed under
        float floor = 0.35f;                // the smallest scale it goes to
        float ceiling = 1.0f;               // full size
        float step = 0.05f;
        std::size_t framesPerDecision = 20;
    };

    DynamicResolution(const Settings& settings, float startScale);

    // One frame's time in seconds; true when it moved the scale.
    bool Add(double frameSeconds);
    // A first estimate before any frame is shown: the time of one frame
    // drawn unseen at the current scale. Too slow a frame lowers the scale
    // at once, by as much as that frame says and without the step limit;
    // true when it moved the scale.
    bool Calibrate(double frameSeconds);
    float scale() const { return scale_; }
    // The 95th percentile of the last judged group, in seconds.
    double lastPercentile() const { return lastPercentile_; }
    const Settings& settings() const { return settings_; }

private:
    float Lowered(double percentile) const;
    float Wanted(double percentile) const;
    float Snap(float scale) const;

    Settings settings_;
    float scale_;
    std::vector<double> group_;
    int calmGroups_ = 0;
    double lastPercentile_ = 0.0;
};

}  // namespace eng
