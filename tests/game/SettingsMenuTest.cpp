/*
 * Drives a SettingsMenu in a small world and checks both ends of its settings: what the store
 * keeps and what the audio, screen and render code receive. The menu is wired by hand, and a first
 * frame with no elapsed time runs before anything is read from it. The stores are built over one
 * file in a test folder, so a second store on the same path stands in for a restart. Volumes and
 * screen requests are static state that outlasts a world, which is why the fixture puts them back
 * after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/action/SettingsMenu.h"
#include "game/audio/MusicThemes.h"
#include "game/audio/SoundList.h"
#include "tests/support/TestFolder.h"

namespace {

// The world has to stay the first member: the references after it are initialised in declaration
// order from objects it creates and owns.
struct Page {
    eng::World world;
    SettingsMenu& menu = world.CreateGameObject("Settings").AddComponent<SettingsMenu>();
    eng::Slider& master = world.CreateGameObject("MasterVolumeSlider").AddComponent<eng::Slider>();
    eng::Text& masterText = world.CreateGameObject("Master").AddComponent<eng::Text>();
    eng::Text& qualityText = world.CreateGameObject("Quality").AddComponent<eng::Text>();

    // The page keeps only a pointer to the store, so callers declare the store first and let it
    // outlive the page.
    explicit Page(eng::SettingsStore& store) {
        menu.store = &store;
        menu.masterVolumeSlider = &master;
        menu.masterVolumeText = &masterText;
        menu.qualityText = &qualityText;
        // The menu is created without a store, so it can read the stored values and fill the
        // slider and labels only in this frame, after the pointers are set.
        world.Frame(0.0f);
    }
};

class SettingsMenuTest : public ::testing::Test {
protected:
    TestFolder folder{"bf-settings-menu"};
    std::string file = (folder.path() / "settings.json").string();
    // The results of the two Take calls are dropped on purpose: they are made to use up a request
    // that a test left pending, which the next test would otherwise receive.
    void TearDown() override {
        eng::AudioListener::SetPlayerVolume(1.0f);
        eng::AudioListener::SetMusicVolume(1.0f);
        SoundList::SetEffectsVolume(1.0f);
        eng::Screen::TakeFullScreenRequest();
        eng::Screen::TakeVsyncRequest();
        eng::Screen::SetFullScreenFlag(false);
    }
};

}  // namespace

// Each choice is in the file as soon as it is made, and a later start (a
// new store over the same file) begins from it.
TEST_F(SettingsMenuTest, EveryChoiceRoundTripsThroughTheSettingsFile) {
    // The predicate `stored` must be false for the default and true after `change`, or a case
    // would prove nothing. Vsync starts on, so its predicate is negated.
    struct Case {
        const char* what;
        void (*change)(SettingsMenu&);
        bool (*stored)(const SettingsMenu&);
    };
    // Volumes are compared with ==, so 0.35f has to come back from the file as exactly the same
    // float.
    const Case cases[] = {
        {"master volume", [](SettingsMenu& m) { m.SetMasterVolume(0.35f); },
         [](const SettingsMenu& m) { return m.masterVolume() == 0.35f; }},
        {"effects volume", [](SettingsMenu& m) { m.SetEffectsVolume(0.6f); },
         [](const SettingsMenu& m) { return m.effectsVolume() == 0.6f; }},
        {"music volume", [](SettingsMenu& m) { m.SetMusicVolume(0.3f); },
         [](const SettingsMenu& m) { return m.musicVolume() == 0.3f; }},
        {"fullscreen", [](SettingsMenu& m) { m.ToggleFullscreen(); },
         [](const SettingsMenu& m) { return m.fullscreen(); }},
        {"vsync", [](SettingsMenu& m) { m.ToggleVsync(); }, [](const SettingsMenu& m) { return !m.vsync(); }},
        {"quality", [](SettingsMenu& m) { m.CycleQuality(); },
         [](const SettingsMenu& m) { return m.quality() == "low"; }},
    };
    for (const Case& c : cases) {
        // Removing the file gives each case a true first start. On the first pass there may be no
        // file, which remove() reports by returning false, not by an error.
        std::filesystem::remove(file);
        {
            eng::SettingsStore store(file);
            Page page(store);
            EXPECT_FALSE(c.stored(page.menu)) << c.what << ": a first start has the default";
            c.change(page.menu);
            // The choice must be on disk before `next` opens the same path. The inner scope then
            // destroys the page before its store.
            store.Flush();
        }
        eng::SettingsStore next(file);
        Page again(next);
        EXPECT_TRUE(c.stored(again.menu)) << c.what;
    }
}

// The master volume and fullscreen take effect at once; the page shows
// the stored volume on its slider when it opens.
TEST_F(SettingsMenuTest, VolumeAndFullscreenApplyAtOnceAndTheSliderStartsFromTheFile) {
    eng::SettingsStore store(file);
    store.SetNumber(SettingsMenu::kMasterVolume, 0.5);
    store.SetString(SettingsMenu::kQuality, "high");
    Page page(store);
    EXPECT_FLOAT_EQ(page.master.value(), 0.5f);
    EXPECT_EQ(page.masterText.text(), "MASTER VOLUME 50%");
    EXPECT_EQ(page.qualityText.text(), "QUALITY HIGH");

    // The slider is moved, not the menu, and no frame runs before the checks, so the change must
    // travel from slider to menu to listener and store within this call.
    page.master.SetValue(0.2f);
    EXPECT_FLOAT_EQ(eng::AudioListener::playerVolume(), 0.2f);
    EXPECT_FLOAT_EQ(store.GetNumber(SettingsMenu::kMasterVolume, 1.0), 0.2f);
    // The faded volume and the player's volume are separate factors: 1.0 times 0.2 gives a gain of
    // 0.2. If one overwrote the other, the gain would be 1.0.
    eng::AudioListener::SetVolume(1.0f);
    EXPECT_FLOAT_EQ(eng::AudioListener::gain(), 0.2f) << "a fade back to full leaves the player's volume";
    page.menu.ToggleFullscreen();
    EXPECT_EQ(eng::Screen::TakeFullScreenRequest(), std::optional<bool>(true));
}

// Vsync reaches the window at its next poll and the quality the renderer's
// next frame: from the automatic choice the first press flips what the
// renderer draws with, and each press after flips it again.
TEST_F(SettingsMenuTest, VsyncAndQualityApplyAtOnce) {
    eng::SettingsStore store(file);
    eng::World world;
    auto& render = world.AddSystem<eng::RenderSystem>(std::make_unique<eng::NullRenderBackend>());
    // With no stored quality the menu leaves this level alone, so the first press has a known Low
    // to flip to High.
    render.SetQuality(eng::RenderQuality::For(eng::RenderQuality::Level::Low));
    SettingsMenu& menu = world.CreateGameObject("Settings").AddComponent<SettingsMenu>();
    menu.store = &store;
    world.Frame(0.0f);

    menu.ToggleVsync();
    EXPECT_EQ(eng::Screen::TakeVsyncRequest(), std::optional<bool>(false));
    menu.ToggleVsync();
    EXPECT_EQ(eng::Screen::TakeVsyncRequest(), std::optional<bool>(true));

    menu.CycleQuality();
    EXPECT_EQ(render.quality().level, eng::RenderQuality::Level::High);
    EXPECT_EQ(render.quality().msaaSamples, 4) << "the whole preset, not just its name";
    menu.CycleQuality();
    EXPECT_EQ(render.quality().level, eng::RenderQuality::Level::Low);
    EXPECT_TRUE(render.quality().simpleShading);
    EXPECT_EQ(menu.quality(), "low");
}

// Out-of-range stored volumes (edited by hand) are kept within 0..1.
TEST_F(SettingsMenuTest, StoredVolumesOutsideTheRangeAreClampedAtStart) {
    eng::SettingsStore store(file);
    // 7.0 and 2.5 come down to 1 and -3.0 comes up to 0. No menu or world is needed, as
    // ApplyAtStart works from the store alone.
    store.SetNumber(SettingsMenu::kMasterVolume, 7.0);
    store.SetNumber(SettingsMenu::kEffectsVolume, -3.0);
    store.SetNumber(SettingsMenu::kMusicVolume, 2.5);
    SettingsMenu::ApplyAtStart(store);
    EXPECT_FLOAT_EQ(eng::AudioListener::playerVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundList::effectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(eng::AudioListener::musicVolume(), 1.0f);
}

// The music slider reaches the music at the end of the same frame, in the
// scene that plays it; at 0 the music is off, silent however loud the
// theme, and a start reads the choice back before the first note.
TEST_F(SettingsMenuTest, TheMusicVolumeAppliesAtOnceAndZeroTurnsTheMusicOff) {
    eng::SettingsStore store(file);
    eng::World world;
    eng::AudioSystem& audio = eng::AudioSystem::Install(world, true);
    SettingsMenu& menu = world.CreateGameObject("Settings").AddComponent<SettingsMenu>();
    menu.store = &store;
    eng::Slider& slider = world.CreateGameObject("MusicVolumeSlider").AddComponent<eng::Slider>();
    eng::Text& label = world.CreateGameObject("Music").AddComponent<eng::Text>();
    menu.musicVolumeSlider = &slider;
    menu.musicVolumeText = &label;
    world.Frame(0.0f);
    EXPECT_EQ(label.text(), "MUSIC VOLUME 100%");

    slider.SetValue(0.3f);
    world.Frame(0.016f);
    EXPECT_FLOAT_EQ(audio.music().volume(), 0.3f);
    EXPECT_EQ(label.text(), "MUSIC VOLUME 30%");

    slider.SetValue(0.0f);
    world.Frame(0.016f);
    audio.music().Play(MusicThemes::Theme("garage"), 0.0f);
    std::vector<float> heard(44100);
    // Of the 44100 samples rendered, the first 4410 are left out of the check; the other nine
    // tenths must be exactly zero.
    audio.music().Render(heard);
    EXPECT_TRUE(std::all_of(heard.begin() + 4410, heard.end(), [](float s) { return s == 0.0f; }));

    store.Flush();
    // Back to full first, so that the 0 checked below can only have come from the file.
    eng::AudioListener::SetMusicVolume(1.0f);
    SettingsMenu::ApplyAtStart(eng::SettingsStore(file));
    EXPECT_FLOAT_EQ(eng::AudioListener::musicVolume(), 0.0f) << "kept for the next start";
}
