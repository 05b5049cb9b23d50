#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MoveDirection.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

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
// direction asked (the first one in draw order when nothing is selected);
// submit presses the selected control (or, with none, selects the first);
// cancel goes to the selected control (ending text entry or an adjustment)
// and, when that control has no use for it, raises `onCancel`. Typed text goes to the
// selected control.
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
    void Submit();
    void Cancel();
    void TextInput(std::string_view utf8);
    void Backspace();

    // Presses the control on the active object named `objectName` as a
    // player's click would; false, with a warning logged, when there is no
    // such object, it has no control, or the control cannot be pressed now.
    bool ClickByName(const std::string& objectName);

    Selectable* selected() const { return selected_.get(); }
    void SetSelected(Selectable* selectable);
    bool IsPressed(const Selectable& s) const;
    bool IsHovered(const Selectable& s) const;

    // The topmost element under a window point that takes the pointer.
    UiBehaviour* Raycast(Vector2 windowPos) const;
    // The control a press at this point reaches, or null.
    Selectable* ControlAt(Vector2 windowPos) const;

    Event<> onCancel;

    // Forgets presses, hover and selection (a scene is unloading).
    void Reset();

private:
    struct Pointer {
        Vector2 position;
        Handle<Selectable> pressed;
        Handle<Selectable> hovered;
    };

    Selectable* FirstNavigable() const;
    Selectable* FindNeighbour(const Selectable& from, MoveDirection direction) const;

    World& world_;
    std::map<int, Pointer> pointers_;
    Handle<Selectable> selected_;
};

}  // namespace eng
