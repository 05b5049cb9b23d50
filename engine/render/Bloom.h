#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"

namespace eng {

// The glow image effect on a camera's object: parts of the frame brighter
// than the threshold spread light around them. Threshold is in gamma space
// (as a colour picker shows it); reading threshold or intensity never gives
// less than 0, whatever was stored. Radius (1..7) sets how far the glow
// spreads; soft knee (0..1) how gently it starts below the threshold.
class Bloom : public Component {
public:
    float threshold() const { return std::max(threshold_, 0.0f); }
    void SetThreshold(float gamma) { threshold_ = gamma; }
    float thresholdLinear() const { return std::pow(threshold(), 2.2f); }
    float intensity() const { return std::max(intensity_, 0.0f); }
    void SetIntensity(float value) { intensity_ = value; }
    float softKnee() const { return softKnee_; }
    void SetSoftKnee(float value) { softKnee_ = value; }
    float radius() const { return radius_; }
    void SetRadius(float value) { radius_ = value; }

private:
    float threshold_ = 0.9f;
    float softKnee_ = 0.5f;
    float intensity_ = 0.8f;
    float radius_ = 2.5f;
};

}  // namespace eng
