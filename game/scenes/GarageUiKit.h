#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAnchor.h"

class ButtonEntrance;
namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class World;
}  // namespace eng

// The garage menu's building blocks in its one style: dark translucent
// rounded panels, white bold numbers, gold coins, violet gems, green
// power-ups, and buttons that slide in with their window.
class GarageUiKit {
public:
    static constexpr eng::Color kPanel{0.05f, 0.07f, 0.12f, 0.78f};
    static constexpr eng::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr eng::Color kDim{1.0f, 1.0f, 1.0f, 0.65f};
    static constexpr eng::Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
    static constexpr eng::Color kViolet{0.70f, 0.45f, 1.0f, 1.0f};
    static constexpr eng::Color kGreen{0.42f, 0.92f, 0.48f, 1.0f};
    static constexpr eng::Color kBlue{0.16f, 0.55f, 0.95f, 1.0f};
    static constexpr eng::Color kPlay{0.18f, 0.78f, 0.36f, 1.0f};
    static constexpr eng::Color kDark{0.12f, 0.15f, 0.22f, 0.95f};

    explicit GarageUiKit(eng::World& world) : world_(world) {}

    // A rectangle of `size` anchored at `anchor` of the parent, its centre
    // (or `pivot`) at `position` from there.
    eng::GameObject& Element(eng::GameObject& parent, const std::string& name, eng::Vector2 anchor,
                             eng::Vector2 position, eng::Vector2 size, eng::Vector2 pivot = {0.5f, 0.5f});
    eng::Image& Picture(eng::GameObject& object, eng::Sprite sprite, eng::Color color);
    eng::Image& Panel(eng::GameObject& object, float radius = 24.0f, eng::Color color = kPanel);
    eng::Text& Label(eng::GameObject& parent, const std::string& name, const std::string& text, float size,
                     eng::Color color, eng::Vector2 position, eng::Vector2 box,
                     eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
    eng::Image& Icon(eng::GameObject& parent, eng::Sprite::Icon icon, eng::Color color, eng::Vector2 position,
                     float size);
    // A rectangle over the whole of `parent` whose pivot is `pivot`: the
    // group of elements anchored there, which eng::ShrinkApart scales
    // toward that point when the screen is crowded.
    eng::GameObject& Group(eng::GameObject& parent, const std::string& name, eng::Vector2 pivot);
    // A full-screen window, hidden until the window flow shows it.
    eng::CanvasGroup& Window(eng::GameObject& parent, const std::string& name, bool shown);
    // A button named after what it calls, sliding in from `from` (relative
    // to where it stands) each time its window is shown.
    eng::Button& Button(eng::GameObject& parent, const std::string& name, eng::Vector2 anchor, eng::Vector2 position,
                        eng::Vector2 size, eng::Color color, eng::Vector2 from, std::function<void()> onClick);

private:
    eng::World& world_;
};
