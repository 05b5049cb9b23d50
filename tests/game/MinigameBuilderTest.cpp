/*
 * Checks what the minigame builder hands to the game: entry points with their trigger zones, the
 * manager's lists of them, and the box templates of the destruction minigame. The fixture builds
 * the arena while the HUD is configured, so a test calls Start before it looks at anything.
 */
#include "MinigameFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/action/EntryPoint.h"
#include "game/scenes/MinigameTemplates.h"

namespace {

class MinigameBuilderTest : public MinigameFixture {};

TEST_F(MinigameBuilderTest, FourEntryPointsCarryTheirTriggersAndTheManagerKnowsThemAll) {
    Start();
    MinigameManager& m = manager();
    ASSERT_EQ(m.entryPoints.size(), 4u);
    ASSERT_EQ(m.entryPointsZones.size(), 4u);
    EXPECT_EQ(m.entryPointIdlePsPrefab.size(), 4u);
    EXPECT_EQ(m.entryPointExplosionPsPrefab.size(), 4u);
    EXPECT_EQ(MinigameManager::instance.get(), &m);
    // The type is a shared index: entry point, zone and effect lists have to stay in the same
    // order.
    for (std::size_t type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        eng::GameObject& point = *m.entryPoints[type];
        EXPECT_NE(point.GetComponent<EntryPoint>(), nullptr);
        EXPECT_EQ(point.transform().Find("Start")->gameObject().tag(), "EntryPoint");
        // Compares identity, not just tags: the manager's zone must be this entry point's own
        // child, or a touch would lead to another minigame.
        EXPECT_EQ(&zone(point).gameObject(), m.entryPointsZones[type].get());
        EXPECT_EQ(zone(point).gameObject().tag(), "EntryPoint Zone");
        EXPECT_TRUE(zone(point).gameObject().GetComponent<eng::Collider>()->isTrigger());
    }
    EXPECT_NE(destruction().gameObject().GetComponent<EntryPoint>(), nullptr);
    EXPECT_EQ(destruction().minigameId, MinigameBuilder::kDestruction);
}

TEST_F(MinigameBuilderTest, BoxesAreTaggedTriggerCubesWithIconsAndACollectable) {
    Start();
    const char* tags[4] = {"WhiteBox", "BlueBox", "GreenBox", "RedBox"};
    for (int colour = 0; colour < 4; ++colour) {
        SCOPED_TRACE(colour);
        // A copy is examined, as that is what play uses; tag and components have to survive
        // instantiation. The colour indexes both the prefabs and the tags.
        eng::GameObject& box = world.Instantiate(destruction().boxPrefabs[static_cast<std::size_t>(colour)]);
        EXPECT_EQ(box.tag(), tags[colour]);
        auto* collider = box.GetComponent<eng::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger());
        EXPECT_EQ(collider->size(), eng::Vector3::one() * MinigameTemplates::kBoxSize);
        EXPECT_NE(box.GetComponent<MinigameCollectable>(), nullptr);
        auto* icons = box.transform().Find("Icons");
        ASSERT_NE(icons, nullptr);
        EXPECT_FALSE(icons->gameObject().GetComponent<eng::MeshRenderer>()->mesh->vertices().empty());
        // The broken version is looked up by the same colour index, so both lists must be filled
        // in step.
        EXPECT_TRUE(destruction().BreakBoxPrefabs[static_cast<std::size_t>(colour)]);
    }
}

}  // namespace
