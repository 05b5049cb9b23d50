#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Bloom;
class Slider;
class Text;
}  // namespace eng

// A tuning panel for a camera's bloom: four sliders set the effect's
// threshold, soft knee, intensity and radius live, and four labels show
// the values with two decimals in the current culture. It changes nothing
// but the look.
class BloomDebugUI : public eng::Component {
public:
    eng::Handle<eng::Bloom> bloomScript;
    eng::Handle<eng::Slider> thresholdSlider;
    eng::Handle<eng::Slider> softKneeSlider;
    eng::Handle<eng::Slider> intensitySlider;
    eng::Handle<eng::Slider> radiusSlider;
    eng::Handle<eng::Text> thresholdText;
    eng::Handle<eng::Text> softKneeText;
    eng::Handle<eng::Text> intensityText;
    eng::Handle<eng::Text> radiusText;

    void Start() override;

    void OnThresholdChanged(float value);
    void OnSoftKneeChanged(float value);
    void OnIntensityChanged(float value);
    void OnRadiusChanged(float value);
    void UpdateUI();

private:
    void Listen(eng::Handle<eng::Slider>& slider, void (BloomDebugUI::*handler)(float));
};
