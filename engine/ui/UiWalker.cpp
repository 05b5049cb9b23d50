/*
 * Finds the top-level canvases, sorts them and walks each tree recursively, handing the visitor
 * one record per active object. Opacity, interaction flags and clip travel down in a struct passed
 * by value, so a branch cannot affect its siblings. The layout a visitor receives may be a
 * temporary, so it must not be kept after the call.
 */
#include "engine/ui/UiWalker.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

struct Inherited {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    UiRect clip{-1e9f, -1e9f, 2e9f, 2e9f};
};

void Visit(GameObject& object, const UiLayout& layout, const Canvas& canvas, Inherited state,
           const UiWalker::Visitor& visit) {
    // Ends the whole branch, children included.
    if (!object.activeInHierarchy()) return;
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while a single false flag holds for
        // everything below.
        state.alpha *= g->alpha();
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    visit({object, layout, canvas, state.alpha, state.interactable, state.blocksRaycasts, state.clip});
    // Narrowed after the visit, so a mask clips its descendants but not its own object.
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled())
        state.clip = UiRect::Intersect(state.clip, RectTransform::ScreenBounds(layout));
    for (Transform* child : object.transform().children())
        Visit(child->gameObject(), RectTransform::ChildLayout(layout, child->gameObject()), canvas, state, visit);
}

// Counts canvases whether enabled or not: one nested under a disabled canvas does not become a
// root.
bool HasCanvasAbove(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

std::vector<Canvas*> UiWalker::RootCanvases(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.FindAll<Canvas>())
        if (c->enabled() && !HasCanvasAbove(c->gameObject())) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void UiWalker::Walk(World& world, const Visitor& visit) {
    for (Canvas* canvas : RootCanvases(world)) Visit(canvas->gameObject(), canvas->RootLayout(), *canvas, {}, visit);
}

}  // namespace eng
