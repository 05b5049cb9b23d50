#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MoveDirection.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiRect.h"

namespace eng {

class GameObject;
class World;

// Routes pointer, navigation and text input to the UI's controls.
//
// A pointer press goes to the topmost element under it that takes the
// pointer (drawn last, visible, under canvas groups that are interactable
// and block raycasts), and from there to the nearest enabled Selectable on
// it or above it. A control that is not interactable swallows the press; a
// press on nothing reaches nothing. A click is a press and a release over
// the same control. Pointer 0 is the mouse, which hovers; other ids are
// touches, which end on release.
//
// Navigation moves the selection to the nearest navigable control in the
// direction asked, one in the same row or column first (the first one in
// draw order when nothing is selected);
// SelectNext steps through them in draw order, wrapping (Tab); submit
// presses the selected control (or, with none, selects the first); cancel
// goes to the selected control (ending text entry or an adjustment) and,
// when that control has no use for it, raises `onCancel`. Typed text goes
// to the selected control.
//
// Navigation only ever rests on a control the player can see and use: a
// navigable, interactable Selectable on an active object, inside its
// clip, whose canvas groups are visible, interactable and block the
// pointer, and whose own graphic is not transparent. A selection that has
// since been hidden or disabled is dropped by the next navigation input
// instead of being pressed.
//
// A panel that wants the gamepad (a menu, a settings window, a consent
// card) claims navigation while it is open. While any live, active panel
// holds a claim, navigation moves only among the controls inside the
// claiming panels, and `navigationClaimed()` tells the input glue to give
// the pad to the UI; with no claim the pad belongs to the game.
class EventSystem {
public:
    static constexpr int kMouse = 0;

    explicit EventSystem(World& world) : world_(world) {}

    void PointerMove(int pointer, Vector2 windowPos);
    void PointerDown(int pointer, Vector2 windowPos);
    void PointerUp(int pointer, Vector2 windowPos);
    // The pointer left (a touch was cancelled, the mouse left the window):
    // its press ends without a click.
    void PointerCancel(int pointer);

    void Navigate(MoveDirection direction);
    // The next (or previous) navigable control in draw order, wrapping;
    // the first (or last) one when nothing usable is selected.
    void SelectNext(bool backwards = false);
    void Submit();
    void Cancel();
    void TextInput(std::string_view utf8);
    void Backspace();

    // Presses the control on the active object named `objectName` as a
    // player's click would; false, with a warning logged, when there is no
    // such object, it has no control, or the control cannot be pressed now.
    bool ClickByName(const std::string& objectName);

    Selectable* selected() const { return selected_.get(); }
    // The selection, when navigation may still rest on it; else null.
    Selectable* focused() const;
    // Whether navigation may rest on `s` now (see above).
    bool IsNavigable(const Selectable& s) const;

    // A claim lasts until released or until the panel is destroyed; it
    // counts while the panel is active in the hierarchy. Claiming twice
    // is one claim. Releasing the last claim drops a selection inside it.
    void ClaimNavigation(GameObject& panel);
    void ReleaseNavigation(GameObject& panel);
    bool navigationClaimed() const;
    void SetSelected(Selectable* selectable);
    bool IsPressed(const Selectable& s) const;
    bool IsHovered(const Selectable& s) const;

    // The topmost element under a window point that takes the pointer.
    UiBehaviour* Raycast(Vector2 windowPos) const;
    // The control a press at this point reaches, or null.
    Selectable* ControlAt(Vector2 windowPos) const;

    Event<> onCancel;

    // A selection on a control that can no longer be used (its button was
    // disabled, or its page hidden, by what it did) moves to the nearest
    // control that can be;
    // with none there it stays for when its control comes back. The UI
    // system calls it after every frame's updates.
    void KeepFocus();

    // Forgets presses, hover and selection (a scene is unloading).
    void Reset();

private:
    struct Pointer {
        Vector2 position;
        Handle<Selectable> pressed;
        Handle<Selectable> hovered;
    };

    struct Candidate {
        Selectable* control;
        Vector2 centre;
        UiRect bounds;  // window pixels
    };
    std::vector<Candidate> NavigableControls() const;
    bool InClaimedPanel(const GameObject& object) const;
    Selectable* FirstNavigable() const;
    Selectable* FindNeighbour(const Selectable& from, MoveDirection direction) const;

    World& world_;
    std::map<int, Pointer> pointers_;
    Handle<Selectable> selected_;
    std::vector<Handle<GameObject>> claims_;
};

}  // namespace eng
