/*
 * Expands short station lists into the minigame's collectables and platform elements. Stations
 * walks one list in order, remembering the last station so that it can flank the way to the next,
 * and Add keeps positions, types and numbers in step, so one index means one element in all three.
 * Apply replaces the minigame's lists for each layout with copies moved by the entry point, then
 * sets the countdowns.
 */
#include "game/scenes/DryLayouts.h"

#include "game/action/DryMinigame.h"
#include "game/scenes/MinigameTemplates.h"
#include "game/scenes/PlatformTemplates.h"

namespace {
using eng::Vector3;
using P = PlatformTemplates;

constexpr float kFlankHalfWidth = 4.0f;

struct Station {
    float x, z;
    bool onMesa;
};
Station G(float x, float z) { return {x, z, false}; }
Station M(float x, float z) { return {x, z, true}; }

void Add(DryLayouts::Layout& l, float x, float z, int type, int number) {
    l.positions.push_back({x, 0.0f, z});
    l.types.push_back(type);
    l.numbers.push_back(number);
}

// The collectables of `stations` in order, with the elements that carry or
// flank each, and the pillars at `standing` that never sink.
DryLayouts::Layout Stations(const std::vector<Station>& stations,
                            const std::vector<std::pair<float, float>>& standing) {
    DryLayouts::Layout l;
    Station from{0.0f, 0.0f, false};
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const Station s = stations[k];
        // Numbers start at 1 for the first station because 0 marks the pillars that stand to the
        // end.
        const int sinksAt = static_cast<int>(k) + 1;
        if (s.onMesa) {
            // The ramp's top edge meets the mesa's south edge.
            Add(l, s.x, s.z - (P::kMesaSize + P::kRampLength) * 0.5f, P::kDryRamp, sinksAt);
            Add(l, s.x, s.z, P::kMesa, sinksAt);
            l.collectables.push_back({s.x, P::kLift + MinigameTemplates::kDryHeight, s.z});
        } else {
            // The first station is approached from the entry point at (0, 0). Two ground stations
            // in a row must not share a spot, or there is no direction to flank.
            const Vector3 along = Vector3{s.x - from.x, 0.0f, s.z - from.z}.normalized();
            const Vector3 middle{(s.x + from.x) * 0.5f, 0.0f, (s.z + from.z) * 0.5f};
            // A quarter turn of the direction, 4 m long. Going from (0, 0) to (0, 10), `along` is
            // (0, 0, 1) and `side` (4, 0, 0), so the pillars stand at (4, 5) and (-4, 5).
            const Vector3 side = Vector3{along.z, 0.0f, -along.x} * kFlankHalfWidth;
            Add(l, middle.x + side.x, middle.z + side.z, P::kDryPillar, sinksAt);
            Add(l, middle.x - side.x, middle.z - side.z, P::kDryPillar, sinksAt);
            l.collectables.push_back({s.x, MinigameTemplates::kDryHeight, s.z});
        }
        // Mesas count too: the pillars after one stand halfway between it and the next ground
        // station.
        from = s;
    }
    for (auto [x, z] : standing) Add(l, x, z, P::kDryPillar, 0);
    return l;
}
}  // namespace

std::array<DryLayouts::Layout, 7> DryLayouts::All() {
    return {{
        Stations({G(6, 11), G(12, 22), M(14, 40), G(15, 62)}, {{4, 50}, {24, 50}}),
        Stations({G(6, 11), G(-10, 24), M(-10, 40), G(4, 50), G(16, 40)}, {{12, 22}, {-18, 50}}),
        Stations({G(6, 11), M(0, 28), G(-12, 40), G(4, 52), G(14, 44), G(20, 30)}, {{-14, 20}, {12, 16}}),
        Stations({G(-8, 10), M(-8, 26), G(6, 34), M(6, 50), G(20, 42), G(18, 24), G(6, 8)}, {{-18, 44}, {-4, 44}}),
        Stations({G(5, 9), M(0, 26), G(-14, 34), G(-12, 44), G(10, 46), G(18, 34), G(18, 16)},
                 {{-16, 18}, {10, 8}, {4, 38}}),
        Stations({G(-6, 8), M(-6, 24), G(8, 32), M(8, 48), G(22, 30), G(18, 14), G(6, -6), G(-12, -10)},
                 {{-16, 14}, {22, 50}}),
        Stations({G(4, 7), M(0, 24), G(-14, 28), M(-15, 46), G(4, 46), G(16, 42), G(20, 24), G(14, 2), G(0, -20)},
                 {{22, 52}, {8, 32}, {8, 14}}),
    }};
}

std::vector<float> DryLayouts::Countdowns() { return {25.0f, 28.0f, 30.0f, 34.0f, 36.0f, 40.0f, 44.0f, 18.0f}; }

void DryLayouts::Apply(DryMinigame& minigame, Vector3 centre) {
    const auto layouts = All();
    for (int level = 0; level < DryMinigame::kLayouts; ++level) {
        const Layout& l = layouts[static_cast<std::size_t>(level)];
        std::vector<Vector3>& collectables = minigame.CollectablesOfLayout(level);
        collectables.clear();
        for (Vector3 at : l.collectables) collectables.push_back(centre + at);
        PlatformElements::Tables tables = minigame.elements.ElementsOfLayout(level);
        tables.positions.clear();
        for (Vector3 at : l.positions) tables.positions.push_back(centre + at);
        tables.types = l.types;
        tables.numbers = l.numbers;
    }
    minigame.timeLimitByLevel = Countdowns();
}
