#include "game/scenes/DestructionLayouts.h"

#include <cmath>

#include "game/action/DestructionMinigame.h"

namespace {
constexpr int W = 0, B = 1, G = 2, R = 3;
constexpr float kGround = 1.0f;
constexpr float kAir = 3.0f;

float HeightOf(int type) { return type == B ? kAir : kGround; }

// Boxes of `types` evenly round a circle, the first straight ahead (+z).
DestructionLayouts::Layout Ring(float radius, const std::vector<int>& types, float startDeg = 0.0f) {
    DestructionLayouts::Layout layout{{}, types};
    const float step = 360.0f / static_cast<float>(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        const float a = (startDeg + step * static_cast<float>(i)) * 3.14159265f / 180.0f;
        layout.offsets.push_back({radius * std::sin(a), HeightOf(types[i]), radius * std::cos(a)});
    }
    return layout;
}

// Boxes at the given ground offsets (x, z); the height follows the colour.
DestructionLayouts::Layout At(const std::vector<std::pair<float, float>>& xz, const std::vector<int>& types) {
    DestructionLayouts::Layout layout{{}, types};
    for (std::size_t i = 0; i < xz.size(); ++i)
        layout.offsets.push_back({xz[i].first, HeightOf(types[i]), xz[i].second});
    return layout;
}

void Append(DestructionLayouts::Layout& to, const DestructionLayouts::Layout& more) {
    to.offsets.insert(to.offsets.end(), more.offsets.begin(), more.offsets.end());
    to.types.insert(to.types.end(), more.types.begin(), more.types.end());
}
}  // namespace

std::array<DestructionLayouts::Layout, 7> DestructionLayouts::All() {
    // Level 5 and 6 are two rings: an inner one to warm up and an outer one
    // where the reds sit between the boxes that count.
    Layout five = Ring(10.0f, {W, B, G, W, B, G});
    Append(five, Ring(20.0f, {R, W, R, B, R, G}, 30.0f));
    Layout six = Ring(9.0f, {W, B, G, W});
    Append(six, Ring(22.0f, {W, B, R, G, W, B, R, G, W, R}, 18.0f));
    return {{
        // A short line ahead: two whites, a floating blue, a green, and a
        // red off to the side.
        At({{0, 8}, {0, 13}, {0, 18}, {0, 24}, {7, 16}}, {W, W, B, G, R}),
        At({{-5, 9}, {5, 9}, {0, 16}, {-6, 22}, {6, 22}, {0, 28}}, {W, W, W, B, G, R}),
        Ring(14.0f, {W, B, W, G, W, B, R, G}),
        // A corridor with a red at each of its two bends.
        At({{-4, 8}, {4, 8}, {0, 13}, {-4, 18}, {4, 18}, {-4, 24}, {4, 24}, {0, 29}, {-9, 14}, {9, 20}},
           {W, W, R, B, G, W, W, R, B, G}),
        At({{0, 9}, {-8, 12}, {8, 12}, {-12, 20}, {12, 20}, {0, 18}, {0, 26}, {-6, 27}, {6, 27}, {0, -12}},
           {B, B, W, G, G, W, R, B, G, W}),
        five,
        six,
    }};
}

std::vector<float> DestructionLayouts::Countdowns() { return {45.0f, 45.0f, 50.0f, 50.0f, 55.0f, 55.0f, 60.0f, 30.0f}; }

void DestructionLayouts::Apply(DestructionMinigame& minigame, eng::Vector3 centre) {
    const std::array<Layout, 7> layouts = All();
    for (int level = 0; level < DestructionMinigame::kLayouts; ++level) {
        std::vector<eng::Vector3>& positions = minigame.PositionsOfLayout(level);
        positions.clear();
        const Layout& layout = layouts[static_cast<std::size_t>(level)];
        for (eng::Vector3 offset : layout.offsets) positions.push_back(centre + offset);
        minigame.TypesOfLayout(level) = layout.types;
    }
    minigame.timeLimitByLevel = Countdowns();
}
