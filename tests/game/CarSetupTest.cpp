/*
 * Checks how a selected car is put together when a scene starts, and how its lights behave
 * afterwards. CarSetupTest stores small hand-made car and wheel prefabs in the DataController,
 * lets CarInitEnableActionPhase spawn them, and inspects the pivots, wheels and brake pads that
 * result; InitWheelSetup is also run alone on broken hierarchies. The light tests drive
 * ControlLuces through body velocity and the brake key and read the lamps' alpha. Objects are
 * found by name, so the names built here are part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleManager.h"
#include "game/scenes/CarTemplates.h"
#include "game/scenes/ShowroomSettings.h"
#include "game/state/DataController.h"
#include "game/vehicle/CarInitEnableActionPhase.h"
#include "game/vehicle/ControlLuces.h"
#include "game/vehicle/InitWheelSetup.h"

using eng::GameObject;
using eng::Vector3;

namespace {

// `local` is relative to the parent, since the position is set after parenting. Returning the
// child lets calls nest, as in a pivot with its wheel.
GameObject& Child(GameObject& parent, const std::string& name, Vector3 local = {}) {
    GameObject& c = parent.world().CreateGameObject(name);
    c.transform().SetParent(&parent.transform(), false);
    c.transform().SetLocalPosition(local);
    return c;
}

// A car with the four wheel pivots (each holding the template's wheel) and
// a brake pad beside each, as the car set-up expects them; `skipPivot`
// leaves one pivot out.
eng::Prefab CarTemplate(const std::string& skipPivot = {}) {
    // The name is captured by value because the builder runs when the car is instantiated, after
    // the caller's string may be gone.
    return {"Test Car", [skipPivot](GameObject& car) {
                car.AddComponent<eng::Rigidbody>().SetUseGravity(false);
                car.AddComponent<eng::VehicleController>();
                const struct {
                    const char* name;
                    Vector3 at;
                } corners[] = {{"FL", {-0.8f, 0.3f, 1.3f}},
                               {"FR", {0.8f, 0.3f, 1.3f}},
                               {"RR", {0.8f, 0.3f, -1.3f}},
                               {"RL", {-0.8f, 0.3f, -1.3f}}};
                for (const auto& c : corners) {
                    const std::string pivot = std::string("Pivot ") + c.name + " Wheel";
                    // Skipping here leaves out the corner's pad as well as its wheel pivot,
                    // because both are made below.
                    if (pivot == skipPivot) continue;
                    Child(Child(car, pivot, c.at), "Template Wheel");
                    // The pad hangs from a pivot of its own at the same place as the wheel pivot,
                    // and starts 0.5 m too high so that a move onto the disc can be measured.
                    Child(Child(car, std::string("Pivot ") + c.name + " Pastilla", c.at), "Pastilla de Freno",
                          {0.0f, 0.5f, 0.0f});
                }
            }};
}

// A wheel whose brake disc sits 0.1 m inward of its hub.
eng::Prefab WheelTemplate() {
    return {"Wheel", [](GameObject& wheel) {
                wheel.AddComponent<InitWheelSetup>();
                Child(wheel, "Disco de Freno", {0.1f, 0.0f, 0.0f});
            }};
}

class CarSetupTest : public ::testing::Test {
protected:
    CarSetupTest() {
        world.MakeCurrent();
        eng::PhysicsSystem::Of(world);
        world.AddSystem<eng::TweenSystem>();
        data = &world.CreateGameObject("DataController").AddComponent<DataController>();
        data->gameData.carDataList.resize(1);
    }

    // Builds the scene around `car` and returns the component that spawned it. The prefabs are
    // selected first and the spawn point and vehicle manager are assigned before the batch ends,
    // so all of them are in place by the time the two frames run.
    CarInitEnableActionPhase& Scene(const eng::Prefab& car) {
        data->CarPrefabSelected = car;
        data->WheelPrefabSelected = WheelTemplate();
        world.BeginBatch();
        GameObject& spawn = world.CreateGameObject("Spawn");
        // A position off the origin and a quarter turn, so that a car left at the default pose
        // would fail the checks.
        spawn.transform().SetPositionAndRotation({5.0f, 1.0f, -20.0f}, eng::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        GameObject& manager = world.CreateGameObject("VehicleManager");
        vehicles = &manager.AddComponent<eng::VehicleManager>();
        auto& init = manager.AddComponent<CarInitEnableActionPhase>();
        init.initSpawnPoint = &spawn.transform();
        init.vehicleManager = vehicles;
        world.EndBatch();
        world.Frame(0.02f);
        world.Frame(0.02f);
        return init;
    }

    eng::World world;
    // Captures from before the scene is built, so messages logged during the set-up can be checked
    // afterwards.
    eng::LogCapture log;
    DataController* data = nullptr;
    eng::VehicleManager* vehicles = nullptr;
};

}  // namespace

TEST_F(CarSetupTest, TheSelectedCarStartsAtTheSpawnAsTheActiveVehicleOnTheSelectedWheels) {
    GameObject* car = Scene(CarTemplate()).currentCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "Test Car(Clone)");
    EXPECT_LT(Vector3::Distance(car->transform().position(), {5.0f, 1.0f, -20.0f}), 1e-3f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90.0f, 1e-2f);
    EXPECT_EQ(vehicles->activeVehicleIndex(), 0);
    EXPECT_EQ(vehicles->activeVehicle(), car->GetComponent<eng::VehicleController>());

    for (const char* name : {"Pivot FL Wheel", "Pivot FR Wheel", "Pivot RR Wheel", "Pivot RL Wheel"}) {
        eng::Transform* pivot = car->transform().Find(name);
        ASSERT_NE(pivot, nullptr) << name;
        // Exactly one child means the template's wheel was replaced, not merely joined by the
        // selected one.
        ASSERT_EQ(pivot->childCount(), 1) << name;
        EXPECT_EQ(pivot->GetChild(0)->gameObject().name(), "Wheel(Clone)") << name;
    }
}

// The left wheels turn round to face out; each pad moves onto its disc,
// and a left pad a further 0.04 m along its own x.
TEST_F(CarSetupTest, LeftWheelsTurnRoundAndEveryPadSitsOnItsDisc) {
    GameObject* car = Scene(CarTemplate()).currentCar();
    ASSERT_NE(car, nullptr);
    const struct {
        const char* corner;
        bool left;
    } cases[] = {{"FL", true}, {"FR", false}, {"RR", false}, {"RL", true}};
    for (const auto& c : cases) {
        const std::string corner = c.corner;
        eng::Transform& wheel = *car->transform().Find("Pivot " + corner + " Wheel")->GetChild(0);
        // The half turn carries a left wheel's disc from x = 0.1 to x = -0.1 in the pivot's frame,
        // while a right wheel's disc stays at 0.1.
        EXPECT_NEAR(wheel.localEulerAngles().y, c.left ? 180.0f : 0.0f, 1e-2f) << corner;
        const eng::Transform& disc = *wheel.Find("Disco de Freno");
        eng::Transform& pad = *car->transform().Find("Pivot " + corner + " Pastilla/Pastilla de Freno");
        // Both points are taken into the pad pivot's frame, so the car's spawn position and
        // quarter turn drop out of the difference.
        const Vector3 offset =
            pad.parent()->InverseTransformPoint(pad.position()) - pad.parent()->InverseTransformPoint(disc.position());
        EXPECT_NEAR(offset.x, c.left ? 0.04f : 0.0f, 1e-4f) << corner;
        // The pad began 0.5 m up, so a zero here shows that it really moved.
        EXPECT_NEAR(offset.y, 0.0f, 1e-4f) << corner;
        EXPECT_NEAR(offset.z, 0.0f, 1e-4f) << corner;
    }
}

// Mounting is all or nothing: the three pivots that do exist must still hold the template's wheel.
TEST_F(CarSetupTest, AMissingPivotMountsNoWheelAtAll) {
    GameObject* car = Scene(CarTemplate("Pivot RL Wheel")).currentCar();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(log.Has("Wheel pivot not found: Pivot RL Wheel"));
    for (const char* name : {"Pivot FL Wheel", "Pivot FR Wheel", "Pivot RR Wheel"})
        EXPECT_EQ(car->transform().Find(name)->GetChild(0)->gameObject().name(), "Template Wheel") << name;
}

// Each broken set-up leaves the wheel and the pads as they were.
TEST_F(CarSetupTest, ABrakePadThatCannotBeFoundIsReportedAndNothingMoves) {
    struct Case {
        const char* what;
        const char* pivotName;  // null: the wheel has no parent
        bool withDisc;
        const char* message;
    };
    // The parent's name is matched by its words: "Pivot" alone has too few, and "Pivot XX Wheel"
    // names a corner without a pad pivot. A wheel without a disc gives the same message as a
    // missing pad pivot.
    const Case cases[] = {
        {"no parent", nullptr, true, "El GameObject portador del script no tiene un padre"},
        {"no disc", "Pivot FR Wheel", false, "No se encontró el gameobject Pastilla de Freno Pivote"},
        {"one word", "Pivot", true,
         "El nombre del padre del GameObject no tiene suficientes palabras para la comparación"},
        {"no pad pivot", "Pivot XX Wheel", true, "No se encontró el gameobject Pastilla de Freno Pivote"},
    };
    for (const Case& c : cases) {
        // Two cases expect the same text, so a message left over from an earlier case could hide a
        // missing one.
        log.Clear();
        GameObject& car = world.CreateGameObject("Car");
        GameObject& pad = Child(Child(car, "Pivot FR Pastilla"), "Pastilla de Freno", {0.0f, 0.5f, 0.0f});
        GameObject& wheel = c.pivotName ? Child(Child(car, c.pivotName), "Wheel") : world.CreateGameObject("Wheel");
        if (c.withDisc) Child(wheel, "Disco de Freno", {0.1f, 0.0f, 0.0f});
        // Added last, once the parent and the disc exist, because the component looks them up when
        // it runs.
        wheel.AddComponent<InitWheelSetup>();
        world.Frame(0.02f);
        EXPECT_TRUE(log.Has(c.message)) << c.what;
        EXPECT_LT(Vector3::Distance(pad.transform().localPosition(), {0.0f, 0.5f, 0.0f}), 1e-6f) << c.what;
        world.DestroyImmediate(car);
        // A wheel without a parent is not part of the car and does not go with it; the others are
        // already destroyed at this point.
        if (!c.pivotName) world.DestroyImmediate(wheel);
    }
}

// A bare body with two brake lamps and one reverse lamp. Tests set the velocity and the brake key
// directly, so no engine or wheels are needed to make the car roll.
class CarLightsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    CarLightsTest() {
        world.MakeCurrent();
        eng::PhysicsSystem::Of(world);
        world.AddSystem<eng::TweenSystem>();
        world.BeginBatch();
        GameObject& car = world.CreateGameObject("Car");
        body = &car.AddComponent<eng::Rigidbody>();
        body->SetUseGravity(false);
        lights = &car.AddComponent<ControlLuces>();
        lights->velocidadThresholdMarchaAtras = -0.5f;
        lights->luzFrenoRendererArray = {&Lamp(car, "Brake L"), &Lamp(car, "Brake R")};
        lights->luzMarchaAtrasRendererArray = {&Lamp(car, "Reverse")};
        world.EndBatch();
    }

    eng::MeshRenderer& Lamp(GameObject& car, const char* name) {
        // Each lamp gets its own material, so fading one cannot change the alpha read from
        // another.
        return Child(car, name).AddComponent<eng::MeshRenderer>(eng::MeshBuilder::Box({0.2f, 0.1f, 0.05f}),
                                                                std::make_shared<eng::Material>(name));
    }
    float Level(const eng::Handle<eng::MeshRenderer>& lamp) { return lamp->material().color().a; }
    float Brake() { return Level(lights->luzFrenoRendererArray[0]); }
    float Reverse() { return Level(lights->luzMarchaAtrasRendererArray[0]); }
    void HoldBrake(bool held) { input.SetControl("<Keyboard>/v", held ? 1.0f : 0.0f); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; without it a quotient just under 20 for
        // 0.4 s would be cut to 19.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Frame(kFrame);
    }

    eng::World world;
    // Must stay below `world`: members are initialised in declaration order, and this one calls
    // into the world.
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    eng::Rigidbody* body = nullptr;
    ControlLuces* lights = nullptr;
};

TEST_F(CarLightsTest, BrakeLightsGlowWhileBrakingAndGiveWayToTheReverseLights) {
    // Each run outlasts the fade, so the levels are read at rest and not on the way.
    Run(0.4f);
    EXPECT_NEAR(Brake(), 0.3f, 1e-4f);  // idle in the action phase
    EXPECT_NEAR(Reverse(), 0.0f, 1e-4f);

    body->SetVelocity({0.0f, 0.0f, 8.0f});
    HoldBrake(true);
    Run(0.4f);
    EXPECT_NEAR(Brake(), 1.0f, 1e-4f);
    EXPECT_NEAR(Reverse(), 0.0f, 1e-4f);

    // Still on the brake, now rolling backwards: the reverse lights come
    // on and the brake lights drop back to idle and stay there.
    body->SetVelocity({0.0f, 0.0f, -3.0f});
    // At -3 the car is well past the -0.5 threshold set in the fixture, so it counts as reversing
    // although the brake key has not been touched.
    Run(0.6f);
    EXPECT_NEAR(Reverse(), 0.8f, 1e-4f);
    EXPECT_NEAR(Brake(), 0.3f, 1e-4f);

    // The velocity is not set again here, so it is letting go of the brake that puts the reverse
    // lights out.
    HoldBrake(false);
    Run(0.4f);
    EXPECT_NEAR(Reverse(), 0.0f, 1e-4f);
    EXPECT_NEAR(Brake(), 0.3f, 1e-4f);
}

TEST(CarLightsGarageTest, InTheGarageTheBrakeLightsRestFullyOn) {
    eng::World world;
    world.MakeCurrent();
    world.scenes().Register(1, "Garage", [](eng::World& w) {
        ShowroomSettings::Place(w.CreateGameObject("Garage"));
        w.CreateGameObject("Car").AddComponent<ControlLuces>();
    });
    world.scenes().Register(2, "ActionPhase",
                            [](eng::World& w) { w.CreateGameObject("Car").AddComponent<ControlLuces>(); });
    // Loading at once replaces the scene, so FindFirst returns the light control of the scene just
    // loaded without any frame being run.
    world.scenes().LoadSceneNow(1);
    EXPECT_FLOAT_EQ(world.FindFirst<ControlLuces>()->brakeIdleLevel(), 1.0f);
    world.scenes().LoadSceneNow(2);
    EXPECT_FLOAT_EQ(world.FindFirst<ControlLuces>()->brakeIdleLevel(), 0.3f);
}

// The lights fade their material's alpha, which only shows on blending
// materials, and each lamp fades alone on its own material.
TEST(CarTemplateLights, TheRocketCarCarriesTwoBrakeAndTwoReverseLightsThatCanFade) {
    eng::World world;
    eng::GameObject& car = world.Instantiate(CarTemplates::RocketCar());
    const ControlLuces* lights = car.GetComponent<ControlLuces>();
    ASSERT_NE(lights, nullptr);
    ASSERT_EQ(lights->luzFrenoRendererArray.size(), 2u);
    ASSERT_EQ(lights->luzMarchaAtrasRendererArray.size(), 2u);
    for (const auto* list : {&lights->luzFrenoRendererArray, &lights->luzMarchaAtrasRendererArray})
        for (const auto& lamp : *list) {
            // The handle is asserted before it is used, since an empty one would otherwise be
            // dereferenced in the checks below.
            ASSERT_TRUE(lamp);
            EXPECT_EQ(lamp->sharedMaterial()->blend, eng::BlendMode::Transparent);
            // The car faces along positive z, so lamps at the tail have a clearly negative z.
            EXPECT_LT(lamp->transform().localPosition().z, -1.9f) << "at the tail";
        }
}
