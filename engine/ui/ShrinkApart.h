#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace eng {

class GameObject;
class RectTransform;

// Keeps the groups of one screen apart and on it, whatever the window's
// size and the interface scale. A group is a rectangle over the whole
// screen whose pivot sits where its contents are anchored (a corner, an
// edge's middle, the centre), so that at full size its contents stand
// where they were placed. When the visible contents of two groups meet, or
// a group's contents leave this element's rectangle, those groups are
// scaled down about their pivots, step by step, until none do: a group
// with room keeps its full size, one in a crowded corner shrinks toward
// it. What the elements show is measured where they rest (as placed when
// Measure ran, at no more than their own scale), so a button sliding in
// or pulsing moves nothing else. A group counts while it is shown: active,
// and under no faded-out canvas group below this element (a hidden window
// or panel).
class ShrinkApart : public Component {
public:
    std::vector<Handle<RectTransform>> groups;
    // Groups the others make way for (a card to be read whole): when one
    // meets a group that is not firm, that group shrinks, while it can.
    std::vector<Handle<RectTransform>> firm;
    float gap = 0.0f;        // window pixels kept between groups
    float smallest = 0.35f;  // no group is drawn smaller than this

    // Records where every element of the groups rests; call once they are
    // built, before any entrance moves them.
    void Measure();
    void LateUpdate() override { Fit(); }
    // Sets the groups' scales for the window as it is now.
    void Fit();

    struct Piece {
        int group;
        UiRect box;  // in window pixels, at the group's full size
        bool operator==(const Piece&) const = default;
    };
    // The scale of each group (pivots in window pixels) that keeps the
    // pieces of different groups `gap` apart and inside `area`, the groups
    // marked `firm` (by index; none when empty) kept as large as the others
    // allow; 1 where that needs no shrinking.
    static std::vector<float> Solve(const std::vector<Vector2>& pivots, const std::vector<Piece>& pieces,
                                    const std::vector<bool>& firm, UiRect area, float gap, float smallest);

private:
    struct Rest {
        Vector2 position;
        Vector2 scale;
    };
    UiLayout RestLayout(const UiLayout& parent, const GameObject& object, const Vector2* scale = nullptr) const;
    void Collect(const GameObject& object, const UiLayout& parent, int group, std::vector<Piece>& out) const;
    // Each visible group's pivot and full-size pieces, in window pixels.
    bool GroupShown(const GameObject& group) const;
    void Gather(std::vector<Vector2>& pivots, std::vector<Piece>& pieces) const;

    std::unordered_map<const GameObject*, Rest> rests_;
    // What the last Fit solved for: a frame that shows the same pieces in
    // the same window keeps the scales it has, without solving again.
    struct Solved {
        std::vector<Vector2> pivots;
        std::vector<Piece> pieces;
        UiRect area;
        std::vector<bool> firm;
        bool operator==(const Solved&) const = default;
    };
    Solved solved_;
};

}  // namespace eng
