#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiLayout.h"

namespace eng {

class GameObject;

// The rectangle of a UI element inside its parent's rectangle, as anchors,
// pivot and size. The GameObject's Transform hierarchy is the UI hierarchy:
// the anchored position is the x and y of the Transform's local position,
// and the Transform's local rotation and scale turn and scale the element
// about its pivot, so transform tweens move UI elements too. UI space is
// canvas units with y up; anchors (0,0) are the parent's bottom left.
// An object under a canvas without a RectTransform fills its parent.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    void SetAnchoredPosition(Vector2 p);
    // Anchors at one point with this size: the common fixed-size element.
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
    // Anchors at the parent's corners, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);
    // Makes the element `size` long along `axis` whatever its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the element's own space (origin at the pivot).
    UiRect rect() const { return layout().rect; }
    // Rectangle and screen map, computed through the parent chain.
    UiLayout layout() const;
    // Bounding box of the element in window pixels (origin top left).
    UiRect screenRect() const;
    // The window-pixel bounding box of a laid-out rectangle.
    static UiRect ScreenBounds(const UiLayout& layout);
    // Whether a point in window pixels falls inside the (possibly turned)
    // element.
    bool ContainsScreenPoint(Vector2 windowPoint) const;

    // The layout of `object` given its parent's layout: the one step of the
    // parent chain, shared by look-ups and by the UI's drawing pass.
    static UiLayout ChildLayout(const UiLayout& parent, const GameObject& object);
    // The layout of any object under a canvas.
    static UiLayout LayoutOf(const GameObject& object);

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace eng
