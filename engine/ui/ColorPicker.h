#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"

namespace eng {

// A colour chooser drawn in its own rectangle: a saturation/value square
// (saturation left to right, value bottom to top) with a hue bar at its
// right (hue from the bottom up), each with a marker. Pressing or
// dragging in either part picks from it. SetColor shows a colour as the
// current choice and color() reads it back exactly until the player picks
// another; picking keeps the colour's alpha. A grey keeps the hue (and
// black the saturation) the picker showed, so markers do not jump.
// `onColorChanged` fires once for each change of the colour.
//
// Keyboard and gamepad: submit on the selected picker starts adjusting the
// square (left/right saturation, up/down value), a second submit moves to
// the hue bar (up/down hue, wrapping round), a third submit or cancel ends
// the adjustment; the part being adjusted is framed.
class ColorPicker : public Selectable {
public:
    struct Hsv {
        float h = 0.0f, s = 0.0f, v = 0.0f;  // each 0..1
    };

    Event<Color> onColorChanged;
    // Width of the hue bar and of the gap before it, as fractions of the
    // picker's width.
    float hueBarWidth = 0.12f;
    float gap = 0.04f;

    Color color() const { return color_; }
    void SetColor(Color c);
    Hsv hsv() const { return hsv_; }
    void SetHsv(Hsv hsv);

    static Color HsvToRgb(Hsv hsv, float alpha = 1.0f);
    // `previous` supplies the hue of greys and the saturation of black.
    static Hsv RgbToHsv(Color c, Hsv previous);

    void OnPointerDown(Vector2 windowPos) override;
    void OnDrag(Vector2 windowPos) override;
    void OnPointerUp(Vector2) override { dragging_ = Part::None; }
    void OnSubmit() override;
    bool OnMove(MoveDirection direction) override;
    bool OnCancel() override;
    void OnDeselect() override { adjusting_ = Part::None; }
    bool IsRaycastTarget() const override { return true; }
    void Populate(UiMeshBuilder& builder, const UiLayout& layout) override;

private:
    enum class Part { None, Square, HueBar };
    struct Areas {
        UiRect square, hueBar;
    };
    Areas AreasOf(const UiRect& rect) const;
    void PickAt(Vector2 windowPos);

    Color color_ = Color::white();
    Hsv hsv_{0.0f, 0.0f, 1.0f};
    Part dragging_ = Part::None;
    Part adjusting_ = Part::None;
};

}  // namespace eng
