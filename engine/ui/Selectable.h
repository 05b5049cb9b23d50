#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MoveDirection.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

class EventSystem;

// Base of the controls the player presses, drags or moves between (buttons,
// sliders, input fields, the colour picker). It tints its target graphic
// (by default the Graphic on its own object) by state: disabled when it is
// not interactable, its component is disabled, its object inactive or a
// canvas group above it not interactable; otherwise pressed while a pointer
// holds it, selected while navigation rests on it (with an outline that
// shows where the keyboard or gamepad is), highlighted under the mouse,
// else normal.
class Selectable : public UiBehaviour {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    // Null means the Graphic on this object.
    Handle<Graphic> targetGraphic;
    Graphic* target() const;
    // Navigation may rest here.
    bool navigable = true;
    Color outlineColor{1.0f, 0.82f, 0.25f, 1.0f};

    bool IsInteractable() const;
    State state() const;
    // Gives the target graphic the tint of the current state; the UI
    // system calls it for every visible control before drawing.
    void RefreshTint();

    // What the event system and scripted clicks call. Pointer positions
    // are window pixels.
    virtual void OnPointerDown(Vector2) {}
    virtual void OnDrag(Vector2) {}
    virtual void OnPointerUp(Vector2) {}
    // A press and release over the control.
    virtual void OnClick() {}
    virtual void OnSubmit() { OnClick(); }
    // Returns true when the control used the move itself (a slider steps
    // its value) instead of passing navigation on.
    virtual bool OnMove(MoveDirection) { return false; }
    // Returns true when the control used the cancel itself (to leave text
    // entry or an adjustment) instead of letting it reach the game.
    virtual bool OnCancel() { return false; }
    virtual void OnTextInput(std::string_view) {}
    virtual void OnBackspace() {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Whether a pointer press selects the control (text fields take focus).
    virtual bool selectOnPress() const { return false; }
    // A scripted `click NAME`: buttons press, other controls take focus.
    virtual void Activate();

    void Populate(UiMeshBuilder& builder, const UiLayout& layout) override;

protected:
    EventSystem* events() const;

private:
    bool interactable_ = true;
    ColorBlock colors_;
};

}  // namespace eng
