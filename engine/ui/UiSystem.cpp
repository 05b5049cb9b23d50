/*
 * Rebuilds the draw list from the world's canvases on each Build. The walker supplies a visited
 * object's layout, alpha and clip, which are set on the shared builder before the object's
 * components add triangles, so nothing carries over from the previous object. The interface scale
 * is one value for the whole process.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalker.h"

namespace eng {

namespace {
float gInterfaceScale = 1.0f;
}  // namespace

float UiSystem::interfaceScale() { return gInterfaceScale; }

void UiSystem::SetInterfaceScale(float scale) { gInterfaceScale = std::clamp(scale, 0.5f, 2.0f); }

UiSystem::UiSystem(World& world) : world_(world), events_(world), builder_(list_, sprites_, glyphs_) {}

void UiSystem::SetScreenSize(int width, int height) {
    // A zero or negative size leaves the last good one in use.
    if (width > 0 && height > 0) screenSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

const UiDrawList& UiSystem::Build(int screenWidth, int screenHeight) {
    SetScreenSize(screenWidth, screenHeight);
    glyphs_.BeginFrame();
    builder_.Begin(static_cast<int>(screenSize_.x), static_cast<int>(screenSize_.y));
    UiWalker::Walk(world_, [&](const UiVisit& v) {
        if (v.alpha <= 0.0f) return;
        builder_.SetTransform(v.layout.toScreen);
        builder_.SetAlpha(v.alpha);
        builder_.SetCanvasScale(v.canvas.scaleFactor());
        builder_.SetClip(UiRect::Intersect(v.clip, {0, 0, screenSize_.x, screenSize_.y}));
        std::vector<UiBehaviour*> parts = v.object.GetComponents<UiBehaviour>();
        // Tints refresh in a pass of their own, so a part listed before its Selectable is not
        // populated ahead of it.
        for (UiBehaviour* b : parts)
            if (auto* s = dynamic_cast<Selectable*>(b); s && s->enabled()) s->RefreshTint();
        for (UiBehaviour* b : parts)
            if (b->enabled()) b->Populate(builder_, v.layout);
    });
    return list_;
}

}  // namespace eng
