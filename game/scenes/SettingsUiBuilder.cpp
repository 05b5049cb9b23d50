#include "game/scenes/SettingsUiBuilder.h"

#include <array>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Bloom.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/action/DesktopControlsPreset.h"
#include "game/action/RebindingPage.h"
#include "game/action/SettingsMenu.h"
#include "game/camera/BloomDebugUI.h"
#include "game/scenes/GarageUiKit.h"

using eng::GameObject;
using eng::TextAnchor;
using eng::Vector2;
using Kit = GarageUiKit;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kStill{0, 0};
constexpr float kRowHeight = 36.0f;

class Builder {
public:
    Builder(eng::World& world, GameObject& parent) : kit_(world), parent_(parent) {}

    SettingsUiBuilder::Pages Build(eng::Bloom* bloom) {
        eng::CanvasGroup& settings = Page("Settings Page", true);
        eng::CanvasGroup& controls = Page("Controls Page", false);
        eng::CanvasGroup& bloomPage = Page("Bloom Page", false);
        const std::array<eng::Handle<eng::CanvasGroup>, 3> pages{&settings, &controls, &bloomPage};
        SettingsRows(settings.gameObject(), pages);
        ControlsRows(controls.gameObject(), pages);
        BloomRows(bloomPage.gameObject(), bloom);
        Back(bloomPage.gameObject(), pages);
        return {settings, controls, bloomPage};
    }

    eng::CanvasGroup& BloomPanel(eng::Bloom* bloom) {
        eng::CanvasGroup& page = Page("Bloom Panel", true);
        BloomRows(page.gameObject(), bloom);
        return page;
    }

private:
    using PageSet = std::array<eng::Handle<eng::CanvasGroup>, 3>;

    eng::CanvasGroup& Page(const std::string& name, bool shown) {
        eng::CanvasGroup& group = kit_.Window(parent_, name, shown);
        group.interactable = group.blocksRaycasts = shown;
        kit_.Panel(kit_.Element(group.gameObject(), "Backing", kCentre, {0, -30}, {1560, 760}), 32);
        return group;
    }

    // Shows page `index` of the set and hides the others.
    static std::function<void()> Open(const PageSet& pages, std::size_t index) {
        return [pages, index] {
            for (std::size_t i = 0; i < pages.size(); ++i)
                if (eng::CanvasGroup* g = pages[i].get()) {
                    g->SetAlpha(i == index ? 1.0f : 0.0f);
                    g->interactable = g->blocksRaycasts = i == index;
                }
        };
    }

    eng::Button& Button(GameObject& page, const std::string& name, const std::string& caption, Vector2 at,
                        Vector2 size, eng::Color color, std::function<void()> onClick) {
        eng::Button& b = kit_.Button(page, name, kCentre, at, size, color, kStill, std::move(onClick));
        kit_.Label(b.gameObject(), "Caption", caption, 34, Kit::kWhite, {}, size);
        return b;
    }

    void Back(GameObject& page, const PageSet& pages) {
        Button(page, "SettingsBack", "BACK", {620, -340}, {220, 80}, Kit::kBlue, Open(pages, 0));
    }

    eng::Slider& Slider(GameObject& page, const std::string& name, Vector2 at, float min, float max) {
        GameObject& track = kit_.Element(page, name, kCentre, at, {520, 18});
        kit_.Panel(track, 9, {1, 1, 1, 0.25f}).raycastTarget = true;
        GameObject& fill = kit_.Element(track, "Fill", kCentre, {}, {});
        fill.GetComponent<eng::RectTransform>()->Stretch();
        kit_.Panel(fill, 9, Kit::kGold);
        GameObject& handle = kit_.Element(track, "Handle", kCentre, {}, {40, 40});
        kit_.Picture(handle, eng::Sprite::Disc(), Kit::kWhite);
        auto& slider = track.AddComponent<eng::Slider>();
        slider.fillRect = fill.GetComponent<eng::RectTransform>();
        slider.handleRect = handle.GetComponent<eng::RectTransform>();
        slider.SetMinValue(min);
        slider.SetMaxValue(max);
        return slider;
    }

    eng::Text& RowLabel(GameObject& page, Vector2 at) {
        return kit_.Label(page, "Label", "", 38, Kit::kWhite, at, {560, 50}, TextAnchor::MiddleLeft);
    }

    // ------------------------------------------------------------ settings

    void SettingsRows(GameObject& page, const PageSet& pages) {
        kit_.Label(page, "Title", "SETTINGS", 64, Kit::kWhite, {0, 290}, {800, 80});
        auto& menu = page.AddComponent<SettingsMenu>();
        const eng::Handle<SettingsMenu> m = &menu;
        menu.masterVolumeText = &RowLabel(page, {-400, 180});
        menu.masterVolumeSlider = &Slider(page, "MasterVolumeSlider", {300, 180}, 0, 1);
        menu.effectsVolumeText = &RowLabel(page, {-400, 90});
        menu.effectsVolumeSlider = &Slider(page, "EffectsVolumeSlider", {300, 90}, 0, 1);
        menu.musicVolumeText = &RowLabel(page, {-400, 0});
        menu.musicVolumeSlider = &Slider(page, "MusicVolumeSlider", {300, 0}, 0, 1);
        menu.fullscreenText = &Toggle(page, "ToggleFullscreen", {-380, -110}, [m] {
            if (SettingsMenu* s = m.get()) s->ToggleFullscreen();
        });
        menu.vsyncText = &Toggle(page, "ToggleVsync", {0, -110}, [m] {
            if (SettingsMenu* s = m.get()) s->ToggleVsync();
        });
        menu.qualityText = &Toggle(page, "CycleQuality", {380, -110}, [m] {
            if (SettingsMenu* s = m.get()) s->CycleQuality();
        });
        Button(page, "OpenControls", "CONTROLS", {-220, -220}, {380, 100}, Kit::kPlay, Open(pages, 1));
        Button(page, "OpenBloomPanel", "BLOOM", {220, -220}, {380, 100}, Kit::kPanel, Open(pages, 2));
    }

    eng::Text& Toggle(GameObject& page, const std::string& name, Vector2 at, std::function<void()> onClick) {
        eng::Button& b = kit_.Button(page, name, kCentre, at, {360, 90}, Kit::kDark, kStill, std::move(onClick));
        return kit_.Label(b.gameObject(), "Caption", "", 32, Kit::kWhite, {}, {340, 80});
    }

    // ------------------------------------------------------------ controls

    void ControlsRows(GameObject& page, const PageSet& pages) {
        kit_.Label(page, "Title", "CONTROLS", 56, Kit::kWhite, {0, 310}, {800, 70});
        kit_.Label(page, "Keyboard", "KEYBOARD", 30, Kit::kDim, {-380, 262}, {600, 40});
        kit_.Label(page, "Gamepad", "GAMEPAD", 30, Kit::kDim, {380, 262}, {600, 40});
        auto& rebind = page.AddComponent<RebindingPage>();
        const eng::Handle<RebindingPage> r = &rebind;
        int row[2] = {0, 0};
        for (std::size_t i = 0; i < rebind.rows().size(); ++i) {
            const bool keyboard = rebind.rows()[i].keyboard;
            const float x = keyboard ? -380.0f : 380.0f;
            const float y = 225.0f - kRowHeight * static_cast<float>(row[keyboard ? 0 : 1]++);
            eng::Button& b = kit_.Button(page, "Rebind" + std::to_string(i), kCentre, {x, y}, {660, kRowHeight - 4},
                                         Kit::kDark, kStill, [r, i] {
                                             if (RebindingPage* p = r.get()) p->Select(i);
                                         });
            b.SetInteractable(!rebind.rows()[i].fixed);
            rebind.rowTexts.push_back(&kit_.Label(b.gameObject(), "Caption", "", 24, Kit::kWhite, {10, 0},
                                                  {620, kRowHeight}, TextAnchor::MiddleLeft));
        }
        rebind.status = &kit_.Label(page, "Status", "Select a control, then press its new key or button", 28,
                                    Kit::kGold, {0, -290}, {1400, 40});
        Button(page, "ApplyDesktopPreset", DesktopControlsPreset::kLabel, {-420, -350}, {520, 70}, Kit::kPlay, [r] {
            if (RebindingPage* p = r.get()) p->ApplyDesktopPreset();
        });
        // Beside the title, away from the row of resets that the pad's rows share.
        Button(page, "ApplyClassicPreset", DesktopControlsPreset::kClassicLabel, {-620, 310}, {220, 64}, Kit::kPanel,
               [r] {
                   if (RebindingPage* p = r.get()) p->ApplyClassicPreset();
               });
        Button(page, "ResetBinding", "RESET ONE", {60, -350}, {300, 70}, Kit::kPanel, [r] {
            if (RebindingPage* p = r.get()) p->ResetSelected();
        });
        Button(page, "ResetAllBindings", "RESET ALL", {380, -350}, {300, 70}, Kit::kPanel, [r] {
            if (RebindingPage* p = r.get()) p->ResetAll();
        });
        Back(page, pages);
    }

    // ------------------------------------------------------------ bloom

    void BloomRows(GameObject& page, eng::Bloom* bloom) {
        kit_.Label(page, "Title", "BLOOM", 64, Kit::kWhite, {0, 290}, {800, 80});
        auto& panel = page.AddComponent<BloomDebugUI>();
        panel.bloomScript = bloom;
        panel.thresholdText = &RowLabel(page, {-400, 180});
        panel.thresholdSlider = &Slider(page, "ThresholdSlider", {300, 180}, 0, 2);
        panel.softKneeText = &RowLabel(page, {-400, 80});
        panel.softKneeSlider = &Slider(page, "SoftKneeSlider", {300, 80}, 0, 1);
        panel.intensityText = &RowLabel(page, {-400, -20});
        panel.intensitySlider = &Slider(page, "IntensitySlider", {300, -20}, 0, 3);
        panel.radiusText = &RowLabel(page, {-400, -120});
        panel.radiusSlider = &Slider(page, "RadiusSlider", {300, -120}, 1, 7);
    }

    GarageUiKit kit_;
    GameObject& parent_;
};

}  // namespace

SettingsUiBuilder::Pages SettingsUiBuilder::Build(eng::World& world, GameObject& parent, eng::Bloom* bloom) {
    return Builder(world, parent).Build(bloom);
}

eng::CanvasGroup& SettingsUiBuilder::BuildBloomPanel(eng::World& world, GameObject& parent, eng::Bloom* bloom) {
    return Builder(world, parent).BloomPanel(bloom);
}
