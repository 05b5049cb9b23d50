/*
 * Decides which control each pointer, navigation or text input reaches, and calls that control's
 * handlers. Pointer presses and hover are kept per pointer id, while one selection serves
 * navigation and typing; claims narrow where navigation may go. What can be reached is worked out
 * anew by walking the UI in draw order, so hiding or disabling something needs no notice here.
 * Controls and panels are held by handles, which are tested before use because handlers may
 * destroy their targets.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalker.h"

namespace eng {

namespace {

// Pointer hits and navigation share this test, so a subtree that lets the pointer through is also
// skipped by the selection.
bool TakesPointer(const UiVisit& v) { return v.interactable && v.blocksRaycasts && v.alpha > 0.0f && v.layout.valid; }

Vector2 ScreenCentre(const UiLayout& layout) { return layout.toScreen.Apply(layout.rect.center()); }

// How far two boxes lie apart along one axis (0 when they overlap on it).
float Gap(float lo0, float hi0, float lo1, float hi1) { return std::max({0.0f, lo1 - hi0, lo0 - hi1}); }

// Boxes that share less than half a pixel across the move only touch: they
// are not in one row (or column), however the rounding of their edges fell.
bool InLine(float lo0, float hi0, float lo1, float hi1) { return std::min(hi0, hi1) - std::max(lo0, lo1) > 0.5f; }

// Navigation directions in window pixels (y grows downwards).
Vector2 DirectionOf(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left: return {-1, 0};
        case MoveDirection::Right: return {1, 0};
        case MoveDirection::Up: return {0, -1};
        case MoveDirection::Down: return {0, 1};
    }
    return {};
}

// A control whose own graphic is fully transparent (an invisible hit area)
// is no place for the selection to rest.
bool Seen(const Selectable& s, const UiVisit& v) {
    // A control without a target graphic is judged by its groups' alpha alone.
    const Graphic* g = s.target();
    return v.alpha * (g ? g->visibleAlpha() : 1.0f) > 0.0f;
}

}  // namespace

std::vector<EventSystem::Candidate> EventSystem::NavigableControls() const {
    const bool claimed = navigationClaimed();
    std::vector<Candidate> out;
    // The results keep draw order, which FirstNavigable and SelectNext rely on.
    UiWalker::Walk(world_, [&](const UiVisit& v) {
        if (!TakesPointer(v)) return;
        Vector2 centre = ScreenCentre(v.layout);
        // Only the centre has to be inside the clip, so a control partly scrolled out of view
        // still counts until its centre leaves.
        if (!v.clip.Contains(centre)) return;
        if (claimed && !InClaimedPanel(v.object)) return;
        for (Selectable* s : v.object.GetComponents<Selectable>())
            if (s->navigable && s->IsInteractable() && Seen(*s, v))
                out.push_back({s, centre, RectTransform::ScreenBounds(v.layout)});
    });
    return out;
}

// Searching the same list that navigation uses keeps the two in agreement, at the price of a walk
// over the UI for each call.
bool EventSystem::IsNavigable(const Selectable& s) const {
    for (const Candidate& c : NavigableControls())
        if (c.control == &s) return true;
    return false;
}

// A selection that fails the test is reported as null but not cleared, so it counts again once its
// control comes back.
Selectable* EventSystem::focused() const {
    Selectable* s = selected();
    return s && IsNavigable(*s) ? s : nullptr;
}

void EventSystem::ClaimNavigation(GameObject& panel) {
    // Claims of destroyed panels are dropped here, so the list does not grow with them.
    std::erase_if(claims_, [](const Handle<GameObject>& h) { return !h; });
    for (const Handle<GameObject>& h : claims_)
        if (h.get() == &panel) return;
    claims_.emplace_back(&panel);
}

void EventSystem::ReleaseNavigation(GameObject& panel) {
    std::erase_if(claims_, [&](const Handle<GameObject>& h) { return !h || h.get() == &panel; });
    // The claim must be gone before this asks whether any is left. While another active panel
    // holds one, the selection stays, and focused() rejects it if it lies outside the claiming
    // panels.
    if (Selectable* s = selected(); s && !navigationClaimed() && s->transform().IsChildOf(panel.transform()))
        SetSelected(nullptr);
}

bool EventSystem::navigationClaimed() const {
    for (const Handle<GameObject>& h : claims_)
        if (const GameObject* panel = h.get(); panel && panel->activeInHierarchy()) return true;
    return false;
}

bool EventSystem::InClaimedPanel(const GameObject& object) const {
    for (const Handle<GameObject>& h : claims_) {
        const GameObject* panel = h.get();
        if (panel && panel->activeInHierarchy() && object.transform().IsChildOf(panel->transform())) return true;
    }
    return false;
}

UiBehaviour* EventSystem::Raycast(Vector2 windowPos) const {
    UiBehaviour* hit = nullptr;
    // Later elements draw on top, so each match replaces the one before and the walk runs to its
    // end.
    UiWalker::Walk(world_, [&](const UiVisit& v) {
        if (!TakesPointer(v) || !v.clip.Contains(windowPos)) return;
        // Testing in the element's own units keeps the hit right when its transform scales or
        // rotates it.
        Vector2 local = v.layout.toScreen.inverse().Apply(windowPos);
        if (!v.layout.rect.Contains(local)) return;
        for (UiBehaviour* b : v.object.GetComponents<UiBehaviour>())
            if (b->enabled() && b->IsRaycastTarget() && b->visibleAlpha() * v.alpha > 0.0f) hit = b;
    });
    return hit;
}

Selectable* EventSystem::ControlAt(Vector2 windowPos) const {
    UiBehaviour* hit = Raycast(windowPos);
    if (!hit) return nullptr;
    // Climbing the parents lets a hit on a label reach the button that holds it. A disabled
    // control is passed over, but one that is merely not interactable is returned, so the press
    // stops there. If nothing is found, elements underneath the hit are not tried.
    for (const Transform* t = &hit->transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

void EventSystem::PointerMove(int pointer, Vector2 windowPos) {
    Pointer& p = pointers_[pointer];
    p.position = windowPos;
    p.hovered = ControlAt(windowPos);
    // A control that stops being interactable mid-drag stops following.
    if (Selectable* pressed = p.pressed.get(); pressed && pressed->IsInteractable()) pressed->OnDrag(windowPos);
}

void EventSystem::PointerDown(int pointer, Vector2 windowPos) {
    Pointer& p = pointers_[pointer];
    p.position = windowPos;
    Selectable* control = ControlAt(windowPos);
    p.hovered = control;
    // This comes before the interactable test, so pressing empty space or an unusable control also
    // ends the selection.
    if (selected() && selected() != control) SetSelected(nullptr);
    if (!control || !control->IsInteractable()) return;
    // The press is recorded before the handlers run, so IsPressed already holds inside them.
    p.pressed = control;
    if (control->selectOnPress()) SetSelected(control);
    control->OnPointerDown(windowPos);
}

void EventSystem::PointerUp(int pointer, Vector2 windowPos) {
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return;
    it->second.position = windowPos;
    Selectable* pressed = it->second.pressed.get();
    // The press is cleared before the handlers run, so IsPressed no longer counts this pointer
    // inside them.
    it->second.pressed.reset();
    // The mouse keeps its entry because it still hovers after release; a touch's entry goes, and
    // its hover with it.
    if (pointer != kMouse) pointers_.erase(it);
    if (!pressed) return;
    // OnPointerUp may destroy, hide or disable the control, so life, position and interactability
    // are all checked after it, before the click.
    Handle<Selectable> alive(pressed);
    pressed->OnPointerUp(windowPos);
    if (alive && ControlAt(windowPos) == pressed && pressed->IsInteractable()) pressed->OnClick();
}

void EventSystem::PointerCancel(int pointer) {
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return;
    // The entry is copied because erasing it would destroy the handle and position still needed
    // below.
    Pointer p = it->second;
    pointers_.erase(it);
    if (Selectable* pressed = p.pressed.get()) pressed->OnPointerUp(p.position);
}

bool EventSystem::IsPressed(const Selectable& s) const {
    for (const auto& [id, p] : pointers_)
        if (p.pressed.get() == &s) return true;
    return false;
}

bool EventSystem::IsHovered(const Selectable& s) const {
    for (const auto& [id, p] : pointers_)
        if (p.hovered.get() == &s) return true;
    return false;
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = selected_.get();
    if (old == selectable) return;
    // The new selection is stored first, so a handler that asks for selected() sees it, even in
    // OnDeselect.
    selected_ = selectable;
    if (old) old->OnDeselect();
    if (selectable) selectable->OnSelect();
}

Selectable* EventSystem::FirstNavigable() const {
    std::vector<Candidate> all = NavigableControls();
    return all.empty() ? nullptr : all.front().control;
}

// The nearest control that way on screen. Only controls whose centre lies
// ahead, within about 60 degrees of the direction, count. Among them one
// that shares the row (or column) with the control moved from comes first:
// left from the right-hand car arrow is the left-hand one, not a button
// of the top bar that is nearer but off to the side. Distance is the gap
// between the boxes ahead, with the sideways gap counted double.
Selectable* EventSystem::FindNeighbour(const Selectable& from, MoveDirection direction) const {
    std::vector<Candidate> all = NavigableControls();
    const UiLayout layout = RectTransform::LayoutOf(from.gameObject());
    const Vector2 origin = ScreenCentre(layout);
    const UiRect box = RectTransform::ScreenBounds(layout);
    const Vector2 dir = DirectionOf(direction);
    const bool horizontal = dir.x != 0.0f;
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (const Candidate& c : all) {
        if (c.control == &from) continue;
        Vector2 to = c.centre - origin;
        float along = to.x * dir.x + to.y * dir.y;
        // The dot product measures progress in the direction and the cross product the sideways
        // offset, both in pixels.
        float across = std::fabs(to.x * dir.y - to.y * dir.x);
        // Sideways offset may be at most twice the progress. Moving right, a control 100 across
        // and 150 down counts; one 100 across and 250 down does not.
        if (along <= 0.0f || along * 2.0f < across) continue;
        const float gapAlong = horizontal ? Gap(box.x, box.xMax(), c.bounds.x, c.bounds.xMax())
                                          : Gap(box.y, box.yMax(), c.bounds.y, c.bounds.yMax());
        const float gapAcross = horizontal ? Gap(box.y, box.yMax(), c.bounds.y, c.bounds.yMax())
                                           : Gap(box.x, box.xMax(), c.bounds.x, c.bounds.xMax());
        const bool inLine = horizontal ? InLine(box.y, box.yMax(), c.bounds.y, c.bounds.yMax())
                                       : InLine(box.x, box.xMax(), c.bounds.x, c.bounds.xMax());
        // In line first (a large step ahead of any off-line one), then near.
        const float score = (inLine ? 0.0f : 1.0e6f) + gapAlong + 2.0f * gapAcross + 0.001f * along;
        // An in-line control with a gap of 300 and its centre 400 ahead scores 300.4, beating an
        // off-line one with gaps of 10 and 20, which scores over a million. The small share of
        // centre distance separates boxes with equal gaps; on a full tie the earlier in draw order
        // stays.
        if (!best || score < bestScore) {
            bestScore = score;
            best = c.control;
        }
    }
    return best;
}

void EventSystem::Navigate(MoveDirection direction) {
    Selectable* current = focused();
    // The control gets the move first, so one in the middle of an adjustment can use the arrows
    // itself.
    if (current && current->OnMove(direction)) return;
    Selectable* next = current ? FindNeighbour(*current, direction) : FirstNavigable();
    // With no neighbour that way a usable selection stays put. Without a usable one, the first
    // control is taken, or a stale selection is cleared if there is none.
    if (next || !current) SetSelected(next);
}

// Only a control that cannot be used moves the selection: one that is
// still fading in keeps it.
void EventSystem::KeepFocus() {
    Selectable* lost = selected();
    if (!lost || lost->IsInteractable()) return;
    const std::vector<Candidate> all = NavigableControls();
    const Vector2 at = ScreenCentre(RectTransform::LayoutOf(lost->gameObject()));
    Selectable* nearest = nullptr;
    float best = 0.0f;
    for (const Candidate& c : all) {
        if (c.control == lost) return;
        // Squared distance between centres is enough for finding the smallest, and no direction is
        // preferred here.
        const float d = (c.centre - at).sqrMagnitude();
        if (!nearest || d < best) nearest = c.control, best = d;
    }
    if (nearest) SetSelected(nearest);
}

void EventSystem::SelectNext(bool backwards) {
    const std::vector<Candidate> all = NavigableControls();
    if (all.empty()) return SetSelected(nullptr);
    const Selectable* current = selected();
    // The list's size stands for "not found", which also covers a selection that is no longer
    // navigable.
    std::size_t at = all.size();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].control == current) at = i;
    std::size_t next = 0;
    if (at == all.size())
        next = backwards ? all.size() - 1 : 0;
    else
        next = (at + (backwards ? all.size() - 1 : 1)) % all.size();
    SetSelected(all[next].control);
}

void EventSystem::Submit() {
    Selectable* current = focused();
    // With nothing usable selected, the first submit only selects; it takes another to press.
    if (!current) {
        SetSelected(FirstNavigable());
        return;
    }
    current->OnSubmit();
}

void EventSystem::Cancel() {
    // A control that returns false, such as a colour picker not being adjusted, lets the cancel
    // through to the listeners.
    if (Selectable* current = focused(); current && current->OnCancel()) return;
    onCancel.Invoke();
}

void EventSystem::TextInput(std::string_view utf8) {
    // Typing asks only that the selection be interactable, not the full navigation test, so it
    // goes on while the control is scrolled out of its clip.
    if (Selectable* current = selected(); current && current->IsInteractable()) current->OnTextInput(utf8);
}

void EventSystem::Backspace() {
    if (Selectable* current = selected(); current && current->IsInteractable()) current->OnBackspace();
}

bool EventSystem::ClickByName(const std::string& objectName) {
    GameObject* object = world_.Find(objectName);
    if (!object) {
        Log::Warning("click: no active object named '" + objectName + "'");
        return false;
    }
    Selectable* control = nullptr;
    for (Selectable* s : object->GetComponents<Selectable>())
        if (!control && s->enabled()) control = s;
    if (!control) {
        Log::Warning("click: '" + objectName + "' has no control to press");
        return false;
    }
    // A group that lets the pointer through would keep a real click from arriving, so it refuses
    // this one too. Clip, transparency and covering elements are not checked here.
    if (!control->IsInteractable() || !CanvasGroup::EffectiveBlocksRaycasts(*object)) {
        Log::Warning("click: '" + objectName + "' is not interactable");
        return false;
    }
    // Activate is called directly, with no pointer down or up and no change of selection by this
    // method.
    control->Activate();
    return true;
}

void EventSystem::Reset() {
    // The state is dropped without calling OnPointerUp or OnDeselect on the controls. Listeners of
    // onCancel stay registered.
    pointers_.clear();
    selected_.reset();
    claims_.clear();
}

}  // namespace eng
