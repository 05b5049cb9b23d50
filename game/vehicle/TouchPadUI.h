#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class CanvasGroup;
struct InputState;
}  // namespace eng

// Fades the on-screen touch pad in when the screen is touched, and out when
// the keyboard or the gamepad's right trigger is used. A fade is never cut
// short: a hide only starts from a fully shown panel and a show only from a
// fully hidden one.
class TouchPadUI : public eng::Component {
public:
    eng::Handle<eng::CanvasGroup> canvasGroup;  // the touch pad panel
    float startScale = 1.1f;                    // scale of the panel when hidden
    float duration = 0.5f;

    void Start() override;
    void Update() override;

private:
    enum class Change { None, Show, Hide };
    static Change Decide(const eng::InputState& input, float alpha);
    // Alpha fades over half the duration while the scale runs the whole.
    void PlayTo(eng::CanvasGroup& panel, float alpha, float scale);

    // A new tween holds the panel's alpha until the frame after it is made,
    // so the running fade is remembered to keep that frame from starting
    // the same one twice.
    eng::TweenHandle fade_;
    Change running_ = Change::None;
};
