/*
 * Checks that a motor sound follows the car's state from rest through speed and flight to loss of
 * control. The rig builds the floor and car, attaches the sound with a clip and lets everything
 * settle, so the test starts from a standing car.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/vehicle/VehicleEngineSound.h"
#include "VehicleTestRig.h"

using namespace vehicletest;

namespace {

struct EngineSoundRig : Rig {
    VehicleEngineSound* motor = nullptr;
    EngineSoundRig() {
        BoxFloor();
        Car({0.0f, 0.3f, 0.0f});
        motor = &car->AddComponent<VehicleEngineSound>();
        // The samples are a constant level, which is enough because the test looks at the source's
        // state and never at the audio.
        motor->clip = std::make_shared<AudioClip>("Hum", 44100, std::vector<float>(4410, 0.1f));
        Run(1.0f);
    }
};

}  // namespace

// A standing car is silent; driving, the motor rises in pitch with the
// speed; in the air it is quieter; without control it stops.
TEST(VehicleEngineSound, FollowsTheCarFromRestToSpeedToTheAir) {
    EngineSoundRig rig;
    AudioSource& source = *rig.motor->source();
    EXPECT_FALSE(source.isPlaying()) << "silent at rest";

    rig.vc->SetThrottleInput(1.0f);
    float pitchAt[3] = {};
    // Three readings 40 frames apart show that the pitch keeps rising and did not jump once.
    for (float& p : pitchAt) {
        for (int i = 0; i < 40; ++i) {
            rig.vc->SetThrottleInput(1.0f);
            rig.world.Frame(kStep);
        }
        p = source.pitch();
    }
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(source.volume(), rig.motor->idleVolume);
    EXPECT_LT(pitchAt[0], pitchAt[1]);
    EXPECT_LT(pitchAt[1], pitchAt[2]);

    // Targets are compared under the same throttle just before and after the lift, so the drop
    // comes from leaving the ground.
    const VehicleEngineSound::Targets grounded = rig.motor->TargetsFor(*rig.vc);
    rig.car->transform().SetPosition(rig.car->transform().position() + Vector3{0.0f, 30.0f, 0.0f});
    rig.world.Frame(kStep);
    ASSERT_EQ(rig.vc->groundedWheelCount(), 0);
    EXPECT_LT(rig.motor->TargetsFor(*rig.vc).volume, grounded.volume * 0.75f) << "quieter in the air";

    rig.vc->vehicleControlEnabled = false;
    rig.Run(1.0f);
    EXPECT_FALSE(source.isPlaying()) << "the motor stops with the car's control";
}
