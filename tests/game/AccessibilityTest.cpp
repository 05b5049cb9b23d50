#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/action/AccessibilityMenu.h"
#include "game/action/HighContrastBacking.h"
#include "game/camera/CameraShakeManager.h"
#include "game/camera/VehicleCameraShake.h"
#include "game/scenes/GameScenes.h"
#include "game/state/AccessibilityOptions.h"
#include "game/state/SceneIndex.h"
#include "game/vehicle/VehicleRocket.h"
#include "StateTestSupport.h"
#include "tests/support/TestFolder.h"

namespace {

using Options = AccessibilityOptions;

const char* const kKeys[] = {Options::kInterfaceScale, Options::kCameraShake,  Options::kHighContrast,
                             Options::kShapeCues,      Options::kRocketToggle, Options::kHandbrakeToggle};

// Puts the process's options back as a first start has them.
void ClearSharedOptions() {
    for (const char* key : kKeys) eng::SettingsStore::Shared().Remove(key);
    AccessibilityMenu::Apply(eng::SettingsStore::Shared());
}

// The arena as the game builds it, headless, in a 1280x720 window.
class AccessibilityArena : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSharedOptions();
        world.MakeCurrent();
        world.AddSystem<eng::PhysicsSystem>();
        eng::AudioSystem::Install(world, true);
        world.AddSystem<eng::TweenSystem>();
        world.AddSystem<eng::UiSystem>(world).SetScreenSize(1280, 720);
        GameScenes::Register(world);
        world.scenes().Register(SceneIndex::kStartup, "Startup", [](eng::World&) {});
        world.scenes().LoadSceneNow(SceneIndex::kActionPhase);
        Run(0.5f);
        menu = world.FindFirst<AccessibilityMenu>();
        ASSERT_NE(menu, nullptr) << "the arena's settings have an accessibility page";
    }
    void TearDown() override { ClearSharedOptions(); }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Frame(kFrame);
    }
    eng::GameObject& Named(const std::string& name) {
        eng::GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    static constexpr float kFrame = 1 / 60.0f;
    TempDataDir dir;
    eng::World world;
    AccessibilityMenu* menu = nullptr;
};

}  // namespace

// The page's steps, written to the file at once and read back by a later
// start; out of range or unreadable figures are held to their ranges.
TEST(AccessibilityOptions, ThePagesChoicesSurviveARestartAndStoredFiguresAreHeldToTheirRanges) {
    TestFolder folder{"bf-accessibility"};
    const std::string file = (folder.path() / "settings.json").string();
    {
        eng::SettingsStore store(file);
        EXPECT_EQ(Options::interfaceScale(&store), 1.0f);
        EXPECT_EQ(Options::cameraShake(&store), 1.0f);
        EXPECT_FALSE(Options::highContrast(&store) || Options::shapeCues(&store) || Options::rocketToggle(&store) ||
                     Options::handbrakeToggle(&store));
        eng::World world;
        auto& menu = world.CreateGameObject("Accessibility").AddComponent<AccessibilityMenu>();
        auto& scaleText = world.CreateGameObject("Scale").AddComponent<eng::Text>();
        menu.store = &store;
        menu.interfaceScaleText = &scaleText;
        world.Frame(0.0f);
        EXPECT_EQ(scaleText.text(), "INTERFACE SCALE 100%");
        menu.CycleInterfaceScale();
        menu.CycleInterfaceScale();
        EXPECT_EQ(scaleText.text(), "INTERFACE SCALE 150%");
        EXPECT_FLOAT_EQ(eng::UiSystem::interfaceScale(), 1.5f) << "in effect at once";
        menu.CycleCameraShake();
        menu.CycleCameraShake();
        EXPECT_FLOAT_EQ(CameraShakeManager::strength(), 0.5f);
        menu.ToggleHighContrast();
        menu.ToggleShapeCues();
        menu.ToggleRocket();
        menu.ToggleHandbrake();
        store.Flush();
    }
    eng::SettingsStore again(file);
    EXPECT_FLOAT_EQ(Options::interfaceScale(&again), 1.5f);
    EXPECT_FLOAT_EQ(Options::cameraShake(&again), 0.5f);
    EXPECT_TRUE(Options::highContrast(&again) && Options::shapeCues(&again) && Options::rocketToggle(&again) &&
                Options::handbrakeToggle(&again));

    // A full cycle comes back round: 150 % -> 100 %, 0 % -> 100 %.
    struct Case {
        double stored;
        float scale;
        float shake;
    };
    const Case cases[] = {{3.0, 1.5f, 1.0f}, {-1.0, 1.0f, 0.0f}, {1.25, 1.25f, 1.0f}};
    for (const Case& c : cases) {
        again.SetNumber(Options::kInterfaceScale, c.stored);
        again.SetNumber(Options::kCameraShake, c.stored);
        EXPECT_FLOAT_EQ(Options::interfaceScale(&again), c.scale) << c.stored;
        EXPECT_FLOAT_EQ(Options::cameraShake(&again), c.shake) << c.stored;
    }
    again.SetString(Options::kCameraShake, "loud");
    EXPECT_EQ(Options::cameraShake(&again), 1.0f) << "a figure of the wrong kind is the default";
    ClearSharedOptions();
}

// At 150 % in a 1280x720 window the HUD and the settings draw one window
// pixel per design unit, half as large again as at 100 %, from the click on.
TEST_F(AccessibilityArena, TheInterfaceScaleGrowsTheHudAndMenusAtOnce) {
    const eng::Canvas* hud = Named("HUD Canvas").GetComponent<eng::Canvas>();
    ASSERT_NE(hud, nullptr);
    const float designed = hud->scaleFactor();
    EXPECT_NEAR(designed, 720.0f / 1080.0f, 1e-4f);
    menu->CycleInterfaceScale();
    menu->CycleInterfaceScale();
    world.Frame(kFrame);
    EXPECT_NEAR(hud->scaleFactor(), 1.0f, 1e-4f);
    for (const eng::Canvas* canvas : world.FindAll<eng::Canvas>())
        EXPECT_NEAR(canvas->scaleFactor() / designed, 1.5f, 1e-3f) << canvas->gameObject().name();
    // The pause's settings pages grow as far as the window holds them: no
    // backing or button leaves the 1280x720 window.
    for (const char* page : {"Settings Page", "Controls Page", "Bloom Page", "Accessibility Page"}) {
        eng::Transform* p = Named("Pause Overlay").transform().Find(page);
        ASSERT_NE(p, nullptr) << page;
        for (eng::Transform* child : p->children()) {
            const auto* rect = child->gameObject().GetComponent<eng::RectTransform>();
            if (!rect) continue;
            const eng::UiRect box = rect->screenRect();
            EXPECT_TRUE(box.x >= -0.5f && box.y >= -0.5f && box.xMax() <= 1280.5f && box.yMax() <= 720.5f)
                << page << "/" << child->gameObject().name() << " at " << box.x << "," << box.y << " " << box.width
                << "x" << box.height;
        }
    }
    menu->CycleInterfaceScale();
    EXPECT_NEAR(hud->scaleFactor(), designed, 1e-5f) << "the third step goes back to the design size";
}

// A hard landing (35 m/s onto the floor) shakes the follow camera by the
// impact's amplitude times the player's strength, and not at all at 0 %.
TEST_F(AccessibilityArena, AHardLandingShakesTheCameraByTheChosenStrength) {
    auto* shake = world.FindFirst<VehicleCameraShake>();
    auto* car = world.FindFirst<VehicleRocket>();
    ASSERT_TRUE(shake && car);
    eng::Rigidbody* body = car->gameObject().GetComponent<eng::Rigidbody>();
    const eng::Vector3 start = car->transform().position();
    for (const float strength : {1.0f, 0.5f, 0.0f}) {
        eng::SettingsStore::Shared().SetNumber(Options::kCameraShake, strength);
        AccessibilityMenu::Apply(eng::SettingsStore::Shared());
        shake->shakeIntensity = -1.0f;
        body->MovePosition(start + eng::Vector3{0.0f, 1.5f, 0.0f});
        body->SetVelocity({0.0f, -35.0f, 0.0f});
        float peak = 0.0f;
        bool shook = false;
        for (int frame = 0; frame < 40; ++frame) {
            world.Frame(kFrame);
            if (shake->shakeIntensity >= 0.0f) shook = true;
            if (shake->m_shakeTimer > 0.0f)
                peak = std::max(peak, shake->Offset(0.37, shake->shakeDuration).magnitude());
        }
        ASSERT_TRUE(shook) << "the landing is an impact at strength " << strength;
        EXPECT_NEAR(shake->shakeIntensity, 0.35f * strength, 1e-5f) << strength;
        if (strength == 0.0f) {
            EXPECT_EQ(peak, 0.0f);
        }
        Run(1.0f);
    }
}

// With the option on, every HUD text that shows has an opaque dark panel
// of its own size drawn just before it; off, no panel draws at all.
TEST_F(AccessibilityArena, HighContrastBacksEveryShownHudText) {
    // The pause menu, the settings pages and the bloom panel draw on panels
    // of their own.
    const auto onAPage = [](const eng::Text* text) {
        for (const eng::Transform* t = text->transform().parent(); t; t = t->parent()) {
            const std::string& name = t->gameObject().name();
            if (name.ends_with(" Page") || name == "Pause Menu" || name == "Bloom Panel") return true;
        }
        return false;
    };
    std::vector<eng::Text*> texts;
    for (eng::Text* text : Named("HUD Canvas").GetComponentsInChildren<eng::Text>(true))
        if (!onAPage(text)) texts.push_back(text);
    ASSERT_GT(texts.size(), 10u);
    for (eng::Text* text : texts)
        ASSERT_NE(text->gameObject().GetComponent<HighContrastBacking>(), nullptr) << text->gameObject().name();
    const auto panelOf = [](eng::Text* text) {
        return text->gameObject().GetComponent<HighContrastBacking>()->panel();
    };
    // A text on an object not yet shown makes its panel when first shown.
    std::erase_if(texts, [](eng::Text* text) { return !text->gameObject().activeInHierarchy(); });
    for (eng::Text* text : texts) {
        ASSERT_NE(panelOf(text), nullptr) << text->gameObject().name();
        EXPECT_EQ(panelOf(text)->color().a, 0.0f) << "off by default";
    }

    menu->ToggleHighContrast();
    world.Frame(kFrame);
    int shown = 0;
    for (eng::Text* text : texts) {
        const eng::Image* panel = panelOf(text);
        if (!text->enabled() || text->visibleAlpha() <= 0.0f) continue;
        ++shown;
        const std::string name = text->gameObject().name();
        EXPECT_GE(panel->color().a, HighContrastBacking::kOpacity * text->visibleAlpha() - 1e-5f) << name;
        EXPECT_LT(panel->color().r + panel->color().g + panel->color().b, 0.2f) << name;
        EXPECT_EQ(panel->transform().parent(), text->transform().parent()) << name;
        EXPECT_EQ(panel->transform().GetSiblingIndex() + 1, text->transform().GetSiblingIndex()) << name;
        const auto* from = text->gameObject().GetComponent<eng::RectTransform>();
        const auto* to = panel->gameObject().GetComponent<eng::RectTransform>();
        EXPECT_EQ(to->sizeDelta(), from->sizeDelta()) << name;
        EXPECT_EQ(to->anchoredPosition(), from->anchoredPosition()) << name;
    }
    EXPECT_GT(shown, 3) << "the running HUD shows texts";
    menu->ToggleHighContrast();
    world.Frame(kFrame);
    for (eng::Text* text : texts) EXPECT_EQ(panelOf(text)->color().a, 0.0f);
}

// Each minigame's pad carries a mark of its own shape, hidden by default
// and shown with the shape cues, so that the four pads differ by more than
// the colour of their rings.
TEST_F(AccessibilityArena, ThePadsShowFourDifferentShapesWithTheShapeCues) {
    std::vector<eng::MeshRenderer*> marks;
    for (const char* name : {"EntryPoint Destruction", "EntryPoint Dry", "EntryPoint Obstacles", "EntryPoint Race"}) {
        eng::Transform* mark = Named(name).transform().Find("Shape Mark");
        ASSERT_NE(mark, nullptr) << name;
        marks.push_back(mark->gameObject().GetComponent<eng::MeshRenderer>());
        EXPECT_FALSE(marks.back()->enabled()) << name << ": the pads look as designed by default";
    }
    std::set<std::size_t> shapes;
    for (const eng::MeshRenderer* r : marks) shapes.insert(r->mesh->vertices().size());
    EXPECT_EQ(shapes.size(), 4u) << "four different shapes";

    menu->ToggleShapeCues();
    world.Frame(kFrame);
    for (const eng::MeshRenderer* r : marks) EXPECT_TRUE(r->enabled()) << "shown at once";
}
