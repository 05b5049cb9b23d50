#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/vehicle/SkidMarks.h"
#include "RocketCarFixture.h"

namespace {

// The fixture's car floats without gravity at a chosen velocity, its four
// wheels on the ground under it (the controller is off, so their contacts
// are the test's to keep).
struct SkidMarksTest : RocketCarFixture {
    SkidMarks* marks = nullptr;

    SkidMarksTest() {
        rb->SetUseGravity(false);
        car->transform().SetPosition({0.0f, 0.5f, 0.0f});
        const float corners[4][2] = {{-0.8f, 1.3f}, {0.8f, 1.3f}, {-0.8f, -1.3f}, {0.8f, -1.3f}};
        for (std::size_t i = 0; i < 4; ++i) {
            controller->wheels[i].front = controller->wheels[i].steer = i < 2;
            controller->wheels[i].position = {corners[i][0], 0.0f, corners[i][1]};
        }
        marks = &car->AddComponent<SkidMarks>();
        marks->look = std::make_shared<eng::Material>();
    }
    // Drives at `velocity` for `frames` frames, the wheels' contacts under
    // the car each frame.
    void Drive(eng::Vector3 velocity, int frames) {
        for (int f = 0; f < frames; ++f) {
            rb->SetVelocity(velocity);
            rb->SetAngularVelocity({});
            for (eng::VehicleWheel& w : controller->wheels) {
                w.grounded = true;
                w.contactPoint = car->transform().TransformPoint(w.position) - eng::Vector3{0.0f, 0.5f, 0.0f};
                w.contactNormal = eng::Vector3::up();
            }
            Frame();
        }
    }
};

TEST_F(SkidMarksTest, OnlySlidingOrHandbrakedTyresMarkTheGround) {
    struct Case {
        const char* what;
        eng::Vector3 velocity;
        bool handbrake;
        std::size_t tyres;  // that mark
    };
    const Case cases[] = {
        {"rolling straight ahead", {0.0f, 0.0f, 12.0f}, false, 0},
        {"sliding sideways", {6.0f, 0.0f, 6.0f}, false, 4},
        {"handbraked at speed", {0.0f, 0.0f, 12.0f}, true, 2},
    };
    Begin();
    for (const Case& c : cases) {
        const std::size_t before = marks->stripCount();
        controller->SetHandbrakeInput(c.handbrake ? 1.0f : 0.0f);
        Drive(c.velocity, 12);
        // A tyre starts its trail on its first frame and lays a strip on
        // each one after.
        EXPECT_EQ(marks->stripCount() - before, c.tyres * 11) << c.what;
        Drive({}, 1);
    }
    const auto* renderer = marks->marks()->GetComponent<eng::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh->indices().size(), marks->stripCount() * 6) << "every strip is drawn";
    EXPECT_TRUE(marks->marks()->transform().parent() == nullptr) << "the marks stay where they were laid";
}

TEST_F(SkidMarksTest, PastItsLimitTheOldestStripsGiveWay) {
    marks->maxStrips = 10;
    Begin();
    Drive({6.0f, 0.0f, 6.0f}, 30);
    EXPECT_EQ(marks->stripCount(), 10u);
    EXPECT_EQ(marks->marks()->GetComponent<eng::MeshRenderer>()->mesh->indices().size(), 60u);
}

}  // namespace
