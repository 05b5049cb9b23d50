#include "game/vehicle/TouchPadUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace {

bool RightTriggerPressed(const eng::InputState& input) {
    for (const eng::Gamepad& pad : input.gamepads)
        if (pad.rightTrigger >= eng::InputAction::kPressPoint) return true;
    return false;
}

}  // namespace

void TouchPadUI::Start() {
    if (!canvasGroup) eng::Log::Warning("TouchPadUI on " + gameObject().name() + " has no touch pad panel");
}

// First match wins: a key held keeps the pad from showing even while the
// screen is touched.
TouchPadUI::Change TouchPadUI::Decide(const eng::InputState& input, float alpha) {
    if (input.keyboard.present && input.keyboard.AnyKeyDown()) return alpha == 1.0f ? Change::Hide : Change::None;
    if (input.touchscreen.touchCount() > 0) return alpha == 0.0f ? Change::Show : Change::None;
    if (RightTriggerPressed(input)) return alpha == 1.0f ? Change::Hide : Change::None;
    return Change::None;
}

void TouchPadUI::Update() {
    eng::CanvasGroup* panel = canvasGroup.get();
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!panel || !input) return;
    const Change change = Decide(input->state(), panel->alpha());
    if (change == Change::None || (change == running_ && fade_.IsActive())) return;
    // A show may begin while the hide's longer scale still runs; it takes
    // the scale over from where it stands.
    fade_.Kill();
    running_ = change;
    if (change == Change::Show)
        PlayTo(*panel, 1.0f, 1.0f);
    else
        PlayTo(*panel, 0.0f, startScale);
}

void TouchPadUI::PlayTo(eng::CanvasGroup& panel, float alpha, float scale) {
    eng::Sequence& sequence = eng::Tweens::NewSequence();
    sequence.Append(eng::Tweens::Fade(panel, alpha, duration * 0.5f));
    sequence.Join(eng::Tweens::ScaleTo(panel.transform(), scale, duration));
    fade_ = sequence;
}
