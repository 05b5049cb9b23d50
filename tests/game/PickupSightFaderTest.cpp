/*
 * Checks that pickups on the line from the camera to the car are faded, and that they turn opaque
 * again when the camera moves off that line. The rig holds one camera and one car with the fader,
 * makes tagged pickups on request, and runs fixed frames so a fade can finish. Results are read
 * twice, from the fader's own alpha and from the material that is drawn.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/PickupSightFader.h"

using eng::Vector3;

namespace {

struct SightRig {
    eng::World world;
    eng::GameObject* camera = nullptr;
    PickupSightFader* fader = nullptr;

    SightRig() {
        camera = &world.CreateGameObject("Main Camera");
        camera->AddComponent<eng::Camera>();
        camera->transform().SetPosition({0.0f, 2.8f, -7.5f});
        eng::GameObject& car = world.CreateGameObject("Car");
        car.transform().SetPosition({0.0f, 0.6f, 0.0f});
        fader = &car.AddComponent<PickupSightFader>();
    }
    eng::GameObject& Pickup(const char* tag, Vector3 at) {
        eng::GameObject& p = world.CreateGameObject(tag);
        p.SetTag(tag);
        p.transform().SetPosition(at);
        eng::GameObject& look = world.CreateGameObject("Look");
        // The mesh hangs on a child, so the fader has to look below the tagged object to find what
        // to fade.
        look.transform().SetParent(&p.transform(), false);
        auto material = std::make_shared<eng::Material>("Gold");
        material->SetColor({1.0f, 0.8f, 0.2f, 1.0f});
        look.AddComponent<eng::MeshRenderer>(eng::MeshBuilder::Box({1, 1, 1}), material);
        return p;
    }
    static float DrawnAlpha(eng::GameObject& p) {
        return p.GetComponentsInChildren<eng::MeshRenderer>().front()->material().color().a;
    }
    void Run(float seconds) {
        // The cast drops any part frame: Run(0.5f) gives 25 frames of 0.02 s.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) world.Frame(0.02f);
    }
};

}  // namespace

// With the chase camera's offsets: a coin or a gem halfway between the
// camera and the car fades; one beside the line, behind the camera or
// beyond the car does not; a faded one comes back once the line clears.
TEST(PickupSightFader, PickupsBetweenTheCameraAndTheCarFade) {
    SightRig rig;
    eng::GameObject& coin = rig.Pickup("SoftCurrency", {0.0f, 1.6f, -3.5f});
    // At z = -5 the line has come a third of the way down from 2.8 to 0.6, to about y = 2.07. The
    // gem is 0.4 to the side of it and still has to fade.
    eng::GameObject& gem = rig.Pickup("HardCurrency", {0.4f, 2.0f, -5.0f});
    eng::GameObject& beside = rig.Pickup("SoftCurrency", {4.0f, 1.6f, -3.5f});
    eng::GameObject& behind = rig.Pickup("SoftCurrency", {0.0f, 3.0f, -10.0f});
    eng::GameObject& beyond = rig.Pickup("SoftCurrency", {0.0f, 0.5f, 4.0f});
    rig.Run(0.5f);
    EXPECT_NEAR(rig.fader->AlphaOf(coin), rig.fader->fadedAlpha, 1e-4f);
    EXPECT_NEAR(SightRig::DrawnAlpha(coin), rig.fader->fadedAlpha, 1e-4f);
    EXPECT_EQ(coin.GetComponentsInChildren<eng::MeshRenderer>().front()->material().blend, eng::BlendMode::Transparent);
    EXPECT_NEAR(rig.fader->AlphaOf(gem), rig.fader->fadedAlpha, 1e-4f);
    for (eng::GameObject* clear : {&beside, &behind, &beyond}) EXPECT_EQ(rig.fader->AlphaOf(*clear), 1.0f);

    // The line now runs down the x axis at z = 0, which leaves the coin 3.5 away from it.
    rig.camera->transform().SetPosition({7.5f, 2.8f, 0.0f});
    rig.Run(0.5f);
    EXPECT_EQ(rig.fader->AlphaOf(coin), 1.0f);
    EXPECT_EQ(SightRig::DrawnAlpha(coin), 1.0f);
    EXPECT_EQ(coin.GetComponentsInChildren<eng::MeshRenderer>().front()->material().blend, eng::BlendMode::Opaque);
}
