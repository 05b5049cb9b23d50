#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/GhostCarBody.h"
#include "GameSceneWorld.h"

// The ghost of each kind of car, on its own wheels or fitted ones, is
// meshes in one see-through look that casts no shadow, and nothing else:
// the car it was made from never woke, so no body or collider joined the
// world. A car this build does not know gives no ghost.
TEST(GhostCarBody, IsTheCarsShapeSeeThroughAndNothingElse) {
    eng::World world;
    PrepareGameSceneWorld(world);
    struct Case {
        const char* car;
        const char* wheels;
    };
    for (const Case c : {Case{"Rocket Car", ""}, Case{"Hatch", "Off-road Wheel"}, Case{"Muscle", ""}}) {
        SCOPED_TRACE(c.car);
        eng::GameObject* ghost = GhostCarBody::Build(world, c.car, c.wheels);
        ASSERT_TRUE(ghost);
        const auto parts = ghost->GetComponentsInChildren<eng::MeshRenderer>();
        ASSERT_GT(parts.size(), 8u) << "body, glass and four wheels at least";
        for (const eng::MeshRenderer* part : parts) {
            EXPECT_FALSE(part->castShadows);
            EXPECT_EQ(part->sharedMaterial(), parts.front()->sharedMaterial());
        }
        EXPECT_EQ(parts.front()->sharedMaterial()->blend, eng::BlendMode::Transparent);
        EXPECT_LT(parts.front()->sharedMaterial()->color().a, 0.5f);
        for (const eng::Component* component : ghost->GetComponentsInChildren<eng::Component>(true))
            EXPECT_TRUE(dynamic_cast<const eng::MeshRenderer*>(component)) << "only meshes";
        if (std::string(c.wheels).empty()) continue;
        const eng::Transform* pivot = ghost->transform().Find("Pivot FL Wheel");
        ASSERT_TRUE(pivot && pivot->childCount() == 1);
        EXPECT_EQ(pivot->GetChild(0)->gameObject().name(), "Off-road Wheel(Clone)");
    }
    world.Frame(0.02f);
    EXPECT_TRUE(world.FindAll<eng::Rigidbody>().empty());
    EXPECT_TRUE(world.FindAll<eng::Collider>().empty());
    EXPECT_FALSE(GhostCarBody::Build(world, "Hovercraft", ""));
}
