#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiLayout.h"

namespace eng {

class UiMeshBuilder;

// Base of the UI components that draw or catch the pointer. The UI system
// walks each canvas in hierarchy order and lets every enabled UiBehaviour
// of an active object add its triangles, so later siblings and children
// draw over earlier ones.
class UiBehaviour : public Component {
public:
    // Adds what this element draws. The builder's transform is the
    // element's screen map; `layout.rect` is its rectangle.
    virtual void Populate(UiMeshBuilder&, const UiLayout&) {}
    // Whether a pointer press over this element stops here (it still
    // passes through if the element's canvas groups let it).
    virtual bool IsRaycastTarget() const { return false; }
    // The alpha the element is drawn with, before canvas groups; a target
    // that is fully transparent catches no pointer.
    virtual float visibleAlpha() const { return 1.0f; }
};

}  // namespace eng
