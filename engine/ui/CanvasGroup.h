#pragma once

#include "engine/core/Component.h"

namespace eng {

class GameObject;

// Fades and gates a whole UI subtree. Nested groups multiply their alpha
// and AND their flags. A subtree that is not interactable or does not
// block raycasts is transparent to the pointer: clicks pass through it to
// whatever lies below. A disabled group has no effect.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined effect of every enabled group on `object` and above it.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
};

}  // namespace eng
