#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/scenes/ArenaBuilder.h"
#include "game/scenes/DryLayouts.h"
#include "game/scenes/MinigameBuilder.h"
#include "game/scenes/ObstaclesLayouts.h"
#include "game/scenes/PlatformTemplates.h"
#include "game/scenes/RaceCourses.h"

namespace {

using eng::Vector3;

// Distance on the ground plane. Height is left out, so raising a crystal gains it no clearance:
// (0, 9, 0) and (3, 0, 4) are 5 apart.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The entry pad's disc, the car's body and the dry elements' footprints, in
// metres from their centres.
constexpr float kPadRadius = 3.4f;
constexpr float kCarHalfWidth = 1.0f;
constexpr float kPillarHalfWidth = 1.25f;
constexpr float kMesaHalfWidth = PlatformTemplates::kMesaSize * 0.5f;

// The arena as the scene builds it: where each minigame's content may not
// go. Every point of a layout keeps clear of the walls, the pool, the
// domes and the other entry points (the destruction pad with its boxes).
class MinigameLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        arena = ArenaBuilder::Build(world);
        const eng::GameObject* water = world.Find("Water");
        // A fatal failure here also skips the test body, so no check runs on an unset pool.
        ASSERT_NE(water, nullptr);
        poolCentre = water->transform().position();
        poolHalf = water->GetComponent<eng::BoxCollider>()->size() * 0.5f;
    }

    void ExpectClear(int type, const std::vector<Vector3>& offsets, const std::string& what) {
        // Tables hold offsets from their own entry point, and the type doubles as the index into
        // the sites.
        const Vector3 site = arena.entryPointSites[static_cast<std::size_t>(type)];
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            SCOPED_TRACE(what + " " + std::to_string(i));
            const Vector3 p = site + offsets[i];
            EXPECT_LT(std::fabs(p.x), ArenaBuilder::kHalfSize - 6.0f);
            EXPECT_LT(std::fabs(p.z), ArenaBuilder::kHalfSize - 6.0f);
            // A point fails when it is close on both axes at once. With a pool of half size 10 by
            // 5 the barred rectangle reaches 16 by 11 from the centre, so a point 20 away in x
            // passes whatever its z.
            EXPECT_FALSE(std::fabs(p.x - poolCentre.x) < poolHalf.x + 6.0f &&
                         std::fabs(p.z - poolCentre.z) < poolHalf.z + 6.0f)
                << "in or at the pool";
            for (const eng::GameObject* dome : arena.domes)
                EXPECT_GT(Flat(p, dome->transform().position()),
                          dome->GetComponent<eng::SphereCollider>()->radius() + 6.0f)
                    << "at a dome";
            for (int other = 0; other < 4; ++other) {
                if (other == type) continue;
                // The destruction boxes reach 30 m from their pad.
                const float keep = other == MinigameBuilder::kDestruction ? 36.0f : 14.0f;
                EXPECT_GT(Flat(p, arena.entryPointSites[static_cast<std::size_t>(other)]), keep)
                    << "at entry point " << other;
            }
        }
    }

    static void ExpectCountdowns(const std::vector<float>& countdowns) {
        // Fatal because the checks below index up to 7. It leaves just this helper; the calling
        // test goes on.
        ASSERT_EQ(countdowns.size(), 8u);
        for (float c : countdowns) EXPECT_GT(c, 10.0f);
        // A little more time per level as the layouts grow; level 7 replays
        // level 0 on a tighter clock.
        for (std::size_t level = 1; level < 7; ++level) EXPECT_GT(countdowns[level], countdowns[level - 1]);
        EXPECT_LT(countdowns[7], countdowns[0]);
    }

    eng::World world;
    ArenaLayout arena;
    Vector3 poolCentre, poolHalf;
};

TEST_F(MinigameLayoutsTest, RaceCoursesGrowLevelByLevelInOpenGround) {
    const auto courses = RaceCourses::All();
    for (std::size_t level = 0; level < courses.size(); ++level) {
        SCOPED_TRACE(level);
        ExpectClear(MinigameBuilder::kRace, courses[level], "ring");
        if (level > 0) {
            EXPECT_GT(courses[level].size(), courses[level - 1].size());
        }
        // Neighbours in driving order are measured, not every pair, so a course may cross itself
        // or double back past an earlier ring.
        for (std::size_t i = 1; i < courses[level].size(); ++i)
            EXPECT_GE(Flat(courses[level][i], courses[level][i - 1]), 12.0f) << "rings " << i - 1 << " and " << i;
    }
    ExpectCountdowns(RaceCourses::Countdowns());
}

TEST_F(MinigameLayoutsTest, ObstacleCoursesHaveAnElementTableOfOneLengthInAscendingOrder) {
    const auto layouts = ObstaclesLayouts::All();
    for (std::size_t level = 0; level < layouts.size(); ++level) {
        SCOPED_TRACE(level);
        const ObstaclesLayouts::Layout& l = layouts[level];
        ExpectClear(MinigameBuilder::kObstacles, l.rings, "ring");
        ExpectClear(MinigameBuilder::kObstacles, l.positions, "element");
        // The lists are parallel: index i in each describes the same element, so a differing
        // length ends the test.
        ASSERT_EQ(l.rotations.size(), l.positions.size());
        ASSERT_EQ(l.types.size(), l.positions.size());
        ASSERT_EQ(l.numbers.size(), l.positions.size());
        // The number is the count of rings passed at which an element rises, and elements come in
        // table order. {0, 1, 1, 3} passes, {0, 3, 1} does not.
        EXPECT_TRUE(std::is_sorted(l.numbers.begin(), l.numbers.end()));
        EXPECT_EQ(l.numbers.front(), 0) << "something rises at the start";
        if (level > 0) {
            EXPECT_GE(l.rings.size(), layouts[level - 1].rings.size());
        }
        // No element stands where the car must pass through a ring.
        for (Vector3 ring : l.rings)
            for (Vector3 element : l.positions) EXPECT_GT(Flat(ring, element), 5.0f);
    }
    ExpectCountdowns(ObstaclesLayouts::Countdowns());
}

TEST_F(MinigameLayoutsTest, DryLayoutsRaiseTheirCrystalsOnMesasOrBetweenPillars) {
    const auto layouts = DryLayouts::All();
    for (std::size_t level = 0; level < layouts.size(); ++level) {
        SCOPED_TRACE(level);
        const DryLayouts::Layout& l = layouts[level];
        ExpectClear(MinigameBuilder::kDry, l.collectables, "crystal");
        ExpectClear(MinigameBuilder::kDry, l.positions, "element");
        ASSERT_EQ(l.types.size(), l.positions.size());
        ASSERT_EQ(l.numbers.size(), l.positions.size());
        if (level > 0) {
            EXPECT_GE(l.collectables.size(), layouts[level - 1].collectables.size());
        }
        // Everything rises as the car comes onto the pad from the spawn and
        // drives on: nothing may rise on the pad, nor in the way of a car
        // that keeps going straight for a few car lengths.
        const Vector3 pad = arena.entryPointSites[MinigameBuilder::kDry];
        Vector3 arrival = pad - arena.spawnPoint->position();
        arrival.y = 0;
        arrival = arrival.normalized();
        for (std::size_t i = 0; i < l.positions.size(); ++i) {
            SCOPED_TRACE("element " + std::to_string(i));
            const Vector3 at = l.positions[i];
            const float reach = l.types[i] == PlatformTemplates::kDryPillar ? kPillarHalfWidth : kMesaHalfWidth;
            EXPECT_GT(Flat(at, {}), kPadRadius + reach + 0.5f) << "on the pad";
            const float along = at.x * arrival.x + at.z * arrival.z;
            const float aside = std::fabs(at.x * arrival.z - at.z * arrival.x);
            if (along > 0.0f && along < 14.0f) {
                EXPECT_GT(aside, reach + kCarHalfWidth + 0.3f) << "on the way in";
            }
        }
        // Elements stand apart (a mesa and its ramp meet edge to edge), and
        // each sinks at most once the last crystal is taken.
        for (std::size_t i = 0; i < l.positions.size(); ++i) {
            EXPECT_LE(l.numbers[i], static_cast<int>(l.collectables.size()));
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GE(Flat(l.positions[i], l.positions[j]), 5.0f) << "elements " << j << " and " << i;
        }
    }
    ExpectCountdowns(DryLayouts::Countdowns());
}

}  // namespace
