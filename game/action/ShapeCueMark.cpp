/*
 * Applies the shape-cue option at the start, then polls it each frame and touches the renderers
 * again only on a change.
 */
#include "game/action/ShapeCueMark.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/AccessibilityOptions.h"

void ShapeCueMark::Start() { Show(AccessibilityOptions::shapeCues()); }

void ShapeCueMark::LateUpdate() {
    const bool on = AccessibilityOptions::shapeCues();
    if (on != shown_) Show(on);
}

void ShapeCueMark::Show(bool shown) {
    shown_ = shown;
    for (eng::MeshRenderer* r : gameObject().GetComponents<eng::MeshRenderer>()) r->SetEnabled(shown);
}
