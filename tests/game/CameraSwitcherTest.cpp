/*
 * Switches from the last of three cameras and checks that the list wraps, that exactly one camera
 * is left active and that the change is heard.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraSwitcher.h"

TEST(CameraSwitcher, WrapsFromTheLastCameraToTheFirstWithItsSound) {
    eng::World world;
    eng::AudioSystem::Install(world, true);
    Sound change;
    change.name = "Camera Change";
    change.clip = std::make_shared<eng::AudioClip>("c", 1000, std::vector<float>(500, 0.2f));
    auto& sounds = world.CreateGameObject("Sounds").AddComponent<AudioManager>(std::vector<Sound>{change});
    auto& switcher = world.CreateGameObject("Switcher").AddComponent<CameraSwitcher>();
    switcher.audioManager = &sounds;
    eng::GameObject* cams[3];
    for (int i = 0; i < 3; ++i) {
        cams[i] = &world.CreateGameObject("Cam" + std::to_string(i));
        // Only the third camera starts active, matching the current index of 2 set below.
        cams[i]->SetActive(i == 2);
        switcher.cameras.push_back(cams[i]);
    }
    switcher.currentCameraIndex = 2;
    world.Frame(0.01f);

    // The next index would be 3, one past the end of the list, so it wraps to 0.
    switcher.SwitchToNextCamera();
    EXPECT_EQ(switcher.currentCameraIndex, 0);
    EXPECT_TRUE(cams[0]->activeSelf());
    EXPECT_FALSE(cams[1]->activeSelf());
    EXPECT_FALSE(cams[2]->activeSelf());
    EXPECT_TRUE(sounds.IsPlayingTheClip("Camera Change"));
}
