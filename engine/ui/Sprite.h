#pragma once

namespace eng {

// A picture for an Image, drawn in code rather than loaded: rounded panels
// and frames (nine-sliced, so corners keep their radius at any size), discs,
// rings and a few icons. Icons are white with grey shading, so an Image's
// colour tints them (gold coins, violet gems). A sprite is a small value;
// the UI keeps one image per distinct sprite.
struct Sprite {
    enum class Shape { None, RoundedRect, RoundedFrame, Circle, Ring, Icon };
    enum class Icon { None, Coin, Gem, Arrow, Camera, Lock, Check, Play, Star, Plus, Cross, Bolt, Flame };

    Shape shape = Shape::None;
    // RoundedRect, RoundedFrame: corner radius in canvas units.
    float radius = 0.0f;
    // RoundedFrame: border width in canvas units. Ring: width as a fraction
    // of the radius (0..1).
    float thickness = 0.0f;
    // Icon: which one; the other shapes carry none.
    Icon icon = Icon::None;

    static constexpr Sprite Panel(float radius) { return {Shape::RoundedRect, radius, 0.0f, Icon::None}; }
    static constexpr Sprite Frame(float radius, float width) {
        return {Shape::RoundedFrame, radius, width, Icon::None};
    }
    static constexpr Sprite Disc() { return {Shape::Circle, 0.0f, 0.0f, Icon::None}; }
    static constexpr Sprite RingOf(float widthFraction) { return {Shape::Ring, 0.0f, widthFraction, Icon::None}; }
    static constexpr Sprite IconOf(Icon icon) { return {Shape::Icon, 0.0f, 0.0f, icon}; }

    // Nine-sliced sprites stretch their middle and keep their corners.
    constexpr bool sliced() const { return shape == Shape::RoundedRect || shape == Shape::RoundedFrame; }
    constexpr bool operator==(const Sprite&) const = default;
};

}  // namespace eng
