#include "game/camera/BloomDebugUI.h"

#include <string>
#include <string_view>

#include "engine/render/Bloom.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// "{caption}{0:F2}": two decimals with the culture's separator, the
// caption translated with its pattern.
void Show(const eng::Handle<eng::Text>& text, std::string_view caption, const eng::Handle<eng::Slider>& slider) {
    eng::Text* t = text.get();
    const eng::Slider* s = slider.get();
    if (t && s) t->SetFormat(std::string(caption) + "{0:F2}", s->value());
}

// The panel only reflects the effect when it opens: setting a slider here
// must not write a clamped value back into the effect.
void StartAt(const eng::Handle<eng::Slider>& slider, float value) {
    if (eng::Slider* s = slider.get()) s->SetValueWithoutNotify(value);
}

}  // namespace

void BloomDebugUI::Listen(eng::Handle<eng::Slider>& slider, void (BloomDebugUI::*handler)(float)) {
    eng::Slider* s = slider.get();
    if (!s) return;
    s->onValueChanged.Subscribe([self = eng::Handle<BloomDebugUI>(this), handler](float value) {
        if (BloomDebugUI* panel = self.get()) (panel->*handler)(value);
    });
}

// The sliders are wired here rather than on creation: the scene sets the
// references after adding the panel.
void BloomDebugUI::Start() {
    Listen(thresholdSlider, &BloomDebugUI::OnThresholdChanged);
    Listen(softKneeSlider, &BloomDebugUI::OnSoftKneeChanged);
    Listen(intensitySlider, &BloomDebugUI::OnIntensityChanged);
    Listen(radiusSlider, &BloomDebugUI::OnRadiusChanged);
    if (const eng::Bloom* bloom = bloomScript.get()) {
        StartAt(thresholdSlider, bloom->threshold());
        StartAt(softKneeSlider, bloom->softKnee());
        StartAt(intensitySlider, bloom->intensity());
        StartAt(radiusSlider, bloom->radius());
    }
    UpdateUI();
}

void BloomDebugUI::OnThresholdChanged(float value) {
    if (eng::Bloom* bloom = bloomScript.get()) bloom->SetThreshold(value);
    UpdateUI();
}

void BloomDebugUI::OnSoftKneeChanged(float value) {
    if (eng::Bloom* bloom = bloomScript.get()) bloom->SetSoftKnee(value);
    UpdateUI();
}

void BloomDebugUI::OnIntensityChanged(float value) {
    if (eng::Bloom* bloom = bloomScript.get()) bloom->SetIntensity(value);
    UpdateUI();
}

void BloomDebugUI::OnRadiusChanged(float value) {
    if (eng::Bloom* bloom = bloomScript.get()) bloom->SetRadius(value);
    UpdateUI();
}

void BloomDebugUI::UpdateUI() {
    Show(thresholdText, "Threshold: ", thresholdSlider);
    Show(softKneeText, "Soft Knee: ", softKneeSlider);
    Show(intensityText, "Intensity: ", intensitySlider);
    Show(radiusText, "Radius: ", radiusSlider);
}
