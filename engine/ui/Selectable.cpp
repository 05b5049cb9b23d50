/*
 * Derives a control's state on demand from its own flags, its canvas groups and the event system,
 * and turns it into a tint and a selection outline. No state is stored, so the tint on the graphic
 * is only as recent as the last RefreshTint call.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
constexpr float kOutlineGap = 6.0f;
constexpr float kOutlineWidth = 4.0f;
constexpr float kOutlineRadius = 14.0f;
}  // namespace

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

EventSystem* Selectable::events() const {
    // Null when the world has no UiSystem, so callers check before using it.
    UiSystem* ui = world().GetSystem<UiSystem>();
    return ui ? &ui->events() : nullptr;
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

Selectable::State Selectable::state() const {
    // Tested first, so a control that is switched off reads as disabled even while pressed or
    // selected.
    if (!IsInteractable()) return State::Disabled;
    const EventSystem* ev = events();
    if (!ev) return State::Normal;
    if (ev->IsPressed(*this)) return State::Pressed;
    if (ev->selected() == this) return State::Selected;
    if (ev->IsHovered(*this)) return State::Highlighted;
    return State::Normal;
}

void Selectable::RefreshTint() {
    Graphic* g = target();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (state()) {
        case State::Normal: break;
        case State::Highlighted: c = colors_.highlightedColor; break;
        case State::Pressed: c = colors_.pressedColor; break;
        case State::Selected: c = colors_.selectedColor; break;
        case State::Disabled: c = colors_.disabledColor; break;
    }
    float m = colors_.colorMultiplier;
    // Capped per channel: a multiplier of 2 turns 0.7 into 1 and 0.3 into 0.6.
    g->SetTint({std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
}

void Selectable::Activate() {
    if (EventSystem* ev = events()) ev->SetSelected(this);
}

void Selectable::Populate(UiMeshBuilder& builder, const UiLayout& layout) {
    const EventSystem* ev = events();
    // Asks for the selection, not the state, so the outline stays while the selected control is
    // pressed and tinted as such.
    if (!ev || ev->selected() != this || !IsInteractable()) return;
    const UiRect& r = layout.rect;
    UiRect frame{r.x - kOutlineGap, r.y - kOutlineGap, r.width + 2 * kOutlineGap, r.height + 2 * kOutlineGap};
    Sprite sprite = Sprite::Frame(kOutlineRadius, kOutlineWidth);
    const UiImage* image = builder.sprites().ImageFor(sprite);
    // Corners may not overlap: a control 10 high has a frame 22 high, which lowers the radius from
    // 14 to 11.
    float radius = std::min({kOutlineRadius, frame.width * 0.5f, frame.height * 0.5f});
    UiPolygon::NineSlice(frame, radius, outlineColor, [&](const UiPolygon& quad) { builder.AddPolygon(image, quad); });
}

}  // namespace eng
