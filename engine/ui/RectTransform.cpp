/*
 * Resolves anchors, pivot and size into a rectangle plus a map to window pixels. LayoutOf climbs
 * to the root canvas and applies ChildLayout once per level on the way back; sizes, bounds and hit
 * tests build on that result. Nothing is cached here, so a look-up reflects the current transforms
 * and costs one step per ancestor.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {

Vector2 Scale(Vector2 p, Vector2 q) { return {p.x * q.x, p.y * q.y}; }

// The element's own turn and scale about its pivot. Rotations about x or y
// foreshorten the element as an orthographic view would.
Affine2D LinearPart(const Transform& t) {
    Vector3 s = t.localScale();
    // Dropping z from the turned axes gives the foreshortening: a 60 degree turn about y leaves an
    // x axis of length 1 at 0.5, half as wide.
    Vector3 ex = t.localRotation() * Vector3(s.x, 0.0f, 0.0f);
    Vector3 ey = t.localRotation() * Vector3(0.0f, s.y, 0.0f);
    return {ex.x, ex.y, ey.x, ey.y, 0.0f, 0.0f};
}

bool HasCanvasAbove(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector3 old = transform().localPosition();
    // Keeps z, which is not part of the anchored position.
    transform().SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    SetAnchors(anchor, anchor);
    pivot_ = pivot;
    sizeDelta_ = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    // The size delta is added to the anchor span, so an inset takes off both sides. With a centred
    // pivot, an inset of 10 in a parent 400 wide gives 380, with 10 left on either side.
    sizeDelta_ = {-2.0f * inset, -2.0f * inset};
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Transform* parent = transform().parent();
    Vector2 parentSize = parent ? LayoutOf(parent->gameObject()).rect.size() : Vector2{};
    // Solves size = parent * anchor span + delta for the delta. With a parent 400 wide and anchors
    // 0.25 to 0.75, a size of 250 needs a delta of 50. Without a parent the delta is the size
    // itself.
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
}

UiLayout RectTransform::layout() const { return LayoutOf(gameObject()); }

UiRect RectTransform::screenRect() const { return ScreenBounds(layout()); }

UiRect RectTransform::ScreenBounds(const UiLayout& l) {
    const UiRect& r = l.rect;
    Vector2 corners[4] = {l.toScreen.Apply({r.x, r.y}), l.toScreen.Apply({r.xMax(), r.y}),
                          l.toScreen.Apply({r.x, r.yMax()}), l.toScreen.Apply({r.xMax(), r.yMax()})};
    Vector2 lo = corners[0], hi = corners[0];
    // A turned element can have its extremes at any corner, so all four are compared.
    for (Vector2 p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 windowPoint) const {
    UiLayout l = layout();
    // Takes the point back into the element's own space, where the test stays a plain rectangle
    // check under rotation.
    return l.valid && l.rect.Contains(l.toScreen.inverse().Apply(windowPoint));
}

UiLayout RectTransform::ChildLayout(const UiLayout& parent, const GameObject& object) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    Vector2 anchorMin = rt ? rt->anchorMin_ : Vector2{0, 0};
    Vector2 anchorMax = rt ? rt->anchorMax_ : Vector2{1, 1};
    Vector2 pivot = rt ? rt->pivot_ : Vector2{0.5f, 0.5f};
    Vector2 sizeDelta = rt ? rt->sizeDelta_ : Vector2{0, 0};
    Vector3 local = object.transform().localPosition();

    const UiRect& pr = parent.rect;
    Vector2 lo = pr.min() + Scale(pr.size(), anchorMin);
    Vector2 hi = pr.min() + Scale(pr.size(), anchorMax);
    Vector2 size = (hi - lo) + sizeDelta;
    // The pivot sits at its own fraction of the anchor span, moved by the local position. If a
    // parent spans -200 to 200, anchors at 0.5, pivot 0, delta 100 and local x 20 put the pivot at
    // 0 + 20, and the element covers 20 to 120.
    Vector2 pivotAt = lo + Scale(hi - lo, pivot) + Vector2{local.x, local.y};

    UiLayout out;
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Applied right to left: turn and scale about the pivot at the origin, move the pivot into
    // place, then the parent's map. Another order would swing the element about the wrong point.
    out.toScreen = parent.toScreen * Affine2D::Translation(pivotAt) * LinearPart(object.transform());
    out.valid = parent.valid;
    return out;
}

UiLayout RectTransform::LayoutOf(const GameObject& object) {
    // Only the topmost canvas supplies the root layout; a nested one is laid out in its parent
    // like any other element.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !HasCanvasAbove(object))
        return canvas->RootLayout();
    const Transform* parent = object.transform().parent();
    if (!parent) return {};
    return ChildLayout(LayoutOf(parent->gameObject()), object);
}

}  // namespace eng
