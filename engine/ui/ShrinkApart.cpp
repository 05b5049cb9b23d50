/*
 * Shrinks groups of UI elements about their pivots until their visible pieces keep apart and stay
 * inside this object's rectangle. Measure records the resting placement of everything below the
 * groups. Fit then has Gather collect pivots and screen boxes at full group scale, and Solve turns
 * them into one scale per group. Pivots, firm flags and scales share the index order of `groups`,
 * while each piece carries its group's index.
 */
#include "engine/ui/ShrinkApart.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

constexpr float kSeen = 0.01f;
constexpr float kStep = 0.96f;
constexpr int kMostSteps = 60;

// Pieces that only touch (within half a pixel) do not meet.
bool Meet(const UiRect& p, const UiRect& q, float gap) {
    // With a gap of 8 the reach is 7.5, so boxes 7 pixels apart meet and boxes 7.5 apart do not.
    // Both axes must be within reach.
    const float reach = gap - 0.5f;
    return p.x < q.xMax() + reach && q.x < p.xMax() + reach && p.y < q.yMax() + reach && q.y < p.yMax() + reach;
}

bool Inside(const UiRect& inner, const UiRect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

// Moves a screen box as a uniform scale of its group about `pivot` would, without a new layout: x
// 300 and width 100 about pivot 200 at 0.5 become x 250 and width 50.
UiRect Scaled(const UiRect& box, Vector2 pivot, float s) {
    return {pivot.x + (box.x - pivot.x) * s, pivot.y + (box.y - pivot.y) * s, box.width * s, box.height * s};
}

// A one-line label covers its letters, not its whole box.
UiRect TextBox(const Text& text, const UiLayout& layout) {
    if (text.wrap) return RectTransform::ScreenBounds(layout);
    UiLayout span = layout;
    const float width = std::min(text.preferredWidth(), std::max(layout.rect.width, text.preferredWidth()));
    const float height = std::min(text.preferredHeight(), layout.rect.height);
    // Relies on the alignment values running row by row, three to a row: value 5 gives column 2
    // and row 1, which is right and middle.
    const int column = static_cast<int>(text.alignment) % 3;
    const int row = static_cast<int>(text.alignment) / 3;  // upper, middle, lower
    const UiRect& r = layout.rect;
    const float x = column == 0 ? r.x : column == 1 ? r.center().x - width * 0.5f : r.xMax() - width;
    const float y = row == 0 ? r.yMax() - height : row == 1 ? r.center().y - height * 0.5f : r.y;
    span.rect = {x, y, width, height};
    return RectTransform::ScreenBounds(span);
}

// A disabled CanvasGroup does not hide its object, whatever its alpha.
bool Shown(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    return !group || !group->enabled() || group->alpha() > kSeen;
}

}  // namespace

// Takes the live positions and scales as the resting ones, so it must run while the elements are
// at rest, not in the middle of a tween. The groups themselves are not recorded, only their
// descendants. Entries are keyed by object address, and each call starts afresh.
void ShrinkApart::Measure() {
    rests_.clear();
    const auto record = [this](const auto& self, const GameObject& object) -> void {
        const Vector3 p = object.transform().localPosition(), s = object.transform().localScale();
        rests_[&object] = {{p.x, p.y}, {s.x, s.y}};
        for (const Transform* child : object.transform().children()) self(self, child->gameObject());
    };
    for (const Handle<RectTransform>& group : groups)
        if (const RectTransform* g = group.get())
            for (const Transform* child : g->transform().children()) record(record, child->gameObject());
}

// Lays an object out at its recorded position, so a sliding element is measured where it rests.
// Gather passes `scale` to override a group's own scale; otherwise the smaller of live and resting
// scale counts on each axis. A button at rest scale 1 that pulses to 1.2 counts as 1, and one
// shrunk to 0.5 counts as 0.5. Objects with no record and no override use the ordinary live
// layout.
UiLayout ShrinkApart::RestLayout(const UiLayout& parent, const GameObject& object, const Vector2* scale) const {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const auto rest = rests_.find(&object);
    if (!rt || (rest == rests_.end() && !scale)) return RectTransform::ChildLayout(parent, object);
    const Vector3 live = object.transform().localScale();
    const Vector2 position = rest != rests_.end() ? rest->second.position : rt->anchoredPosition();
    const Vector2 s =
        scale ? *scale : Vector2{std::min(live.x, rest->second.scale.x), std::min(live.y, rest->second.scale.y)};
    const UiRect& pr = parent.rect;
    const Vector2 lo{pr.x + pr.width * rt->anchorMin().x, pr.y + pr.height * rt->anchorMin().y};
    const Vector2 hi{pr.x + pr.width * rt->anchorMax().x, pr.y + pr.height * rt->anchorMax().y};
    const Vector2 size = hi - lo + rt->sizeDelta();
    // The pivot sits at its fraction of the anchor span, plus the position. For a parent at x
    // -400, 800 wide, with anchors and pivot at 0.5 and position 30, lo and hi are both 0 and the
    // pivot lands at 30.
    const Vector2 pivotAt{lo.x + (hi.x - lo.x) * rt->pivot().x + position.x,
                          lo.y + (hi.y - lo.y) * rt->pivot().y + position.y};
    UiLayout out;
    out.rect = {-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
    out.toScreen = parent.toScreen * Affine2D::Translation(pivotAt) * Affine2D{s.x, 0, 0, s.y, 0, 0};
    out.valid = parent.valid;
    return out;
}

// Adds a box for each visible graphic rather than for the group's whole rectangle, so empty space
// in a group crowds nobody. A hidden object ends the walk for its whole subtree, but one that
// merely lacks a visible graphic still has its children visited.
void ShrinkApart::Collect(const GameObject& object, const UiLayout& parent, int group, std::vector<Piece>& out) const {
    if (!Shown(object)) return;
    const UiLayout layout = RestLayout(parent, object);
    if (const Graphic* graphic = object.GetComponent<Graphic>();
        graphic && graphic->enabled() && graphic->visibleAlpha() > kSeen) {
        const Text* text = dynamic_cast<const Text*>(graphic);
        if (!text)
            out.push_back({group, RectTransform::ScreenBounds(layout)});
        else if (!text->text().empty())
            out.push_back({group, TextBox(*text, layout)});
    }
    for (const Transform* child : object.transform().children()) Collect(child->gameObject(), layout, group, out);
}

bool ShrinkApart::GroupShown(const GameObject& group) const {
    // Stops below this component's own object, so hiding that object does not count here.
    for (const Transform* t = &group.transform(); t && t != &transform(); t = t->parent())
        if (!Shown(t->gameObject())) return false;
    return true;
}

void ShrinkApart::Gather(std::vector<Vector2>& pivots, std::vector<Piece>& pieces) const {
    for (const Handle<RectTransform>& handle : groups) {
        const RectTransform* g = handle.get();
        const Transform* parent = g ? g->transform().parent() : nullptr;
        const int index = static_cast<int>(pivots.size());
        if (!parent) {
            // A missing group, or one without a parent, still takes a slot, which keeps later
            // indices in step with `groups`.
            pivots.push_back({});
            continue;
        }
        // Measuring at full scale keeps the last result out of the input. With the applied scale,
        // a group that had been shrunk clear would look uncrowded and grow back into its
        // neighbour.
        const Vector2 full{1.0f, 1.0f};
        const UiLayout layout = RestLayout(RectTransform::LayoutOf(parent->gameObject()), g->gameObject(), &full);
        pivots.push_back(layout.toScreen.Apply({0.0f, 0.0f}));
        // Tested after the pivot is stored: a hidden group keeps its index but adds no pieces, so
        // it crowds nobody and its scale solves to 1.
        if (!GroupShown(g->gameObject())) continue;
        for (const Transform* child : g->transform().children()) Collect(child->gameObject(), layout, index, pieces);
    }
}

void ShrinkApart::Fit() {
    Solved now;
    Gather(now.pivots, now.pieces);
    now.area = RectTransform::ScreenBounds(RectTransform::LayoutOf(gameObject()));
    for (const Handle<RectTransform>& g : groups)
        now.firm.push_back(std::find(firm.begin(), firm.end(), g) != firm.end());
    // Unchanged input leaves the scales already applied as they are and skips the pairwise search.
    if (now == solved_ && !now.pivots.empty()) return;
    solved_ = std::move(now);
    const std::vector<float> scales = Solve(solved_.pivots, solved_.pieces, solved_.firm, solved_.area, gap, smallest);
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (RectTransform* g = groups[i].get()) g->transform().SetLocalScale({scales[i], scales[i], 1.0f});
}

// Starts all groups at 1 and shrinks the crowded ones in small steps until none is crowded or
// those left are at `smallest`. Pieces may therefore still overlap in the result. Starting from 1
// also lets groups grow back when space frees up.
std::vector<float> ShrinkApart::Solve(const std::vector<Vector2>& pivots, const std::vector<Piece>& pieces,
                                      const std::vector<bool>& firm, UiRect area, float gap, float smallest) {
    std::vector<float> scales(pivots.size(), 1.0f);
    const auto isFirm = [&](std::size_t g) { return g < firm.size() && firm[g]; };
    const auto box = [&](const Piece& p) {
        const std::size_t g = static_cast<std::size_t>(p.group);
        return Scaled(p.box, pivots[g], scales[g]);
    };
    for (int step = 0; step < kMostSteps; ++step) {
        // Crowding is gathered for all pairs before any scale changes, so the order of the pieces
        // does not affect a step.
        std::vector<char> crowded(scales.size(), 0);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const UiRect a = box(pieces[i]);
            const std::size_t mine = static_cast<std::size_t>(pieces[i].group);
            if (!Inside(a, area)) crowded[mine] = 1;
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const std::size_t theirs = static_cast<std::size_t>(pieces[j].group);
                if (theirs == mine || !Meet(a, box(pieces[j]), gap)) continue;
                // A group that is not firm makes way for a firm one while it can.
                const bool mineYields = !isFirm(mine) && isFirm(theirs) && scales[mine] > smallest;
                const bool theirsYield = !isFirm(theirs) && isFirm(mine) && scales[theirs] > smallest;
                // Two groups of equal firmness both shrink. Between a firm and a yielding one only
                // the yielding group does, until it reaches `smallest`; after that both are marked
                // and the firm one gives way.
                if (!theirsYield) crowded[mine] = 1;
                if (!mineYields) crowded[theirs] = 1;
            }
        }
        bool any = false;
        for (std::size_t g = 0; g < scales.size(); ++g)
            if (crowded[g] && scales[g] > smallest) {
                // Scales run 1, 0.96, 0.9216 and so on. The step cap stops them near 0.086 even if
                // `smallest` is lower.
                scales[g] = std::max(smallest, scales[g] * kStep);
                any = true;
            }
        if (!any) break;
    }
    return scales;
}

}  // namespace eng
