#pragma once

#include <functional>
#include <vector>

#include "engine/ui/UiLayout.h"

namespace eng {

class Canvas;
class GameObject;
class World;

// What the walk knows about one active UI object: its layout and the
// combined effect of the canvas groups above and on it.
struct UiVisit {
    GameObject& object;
    const UiLayout& layout;
    const Canvas& canvas;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    // Window pixels the object may draw in and be hit in (RectMasks above).
    UiRect clip;
};

// Visits the active objects of every active root canvas in draw order:
// canvases by rising sort order (equal orders in creation order), each
// canvas depth first with parents before children. Drawing and pointer
// hit tests share this one order, so what is drawn on top is hit first.
// A RectMask clips everything below it to its bounding box. Visitors only
// read: they must not create, destroy or move objects.
class UiWalker {
public:
    using Visitor = std::function<void(const UiVisit&)>;
    static void Walk(World& world, const Visitor& visit);
    static std::vector<Canvas*> RootCanvases(World& world);
};

}  // namespace eng
