/*
 * Builds the settings, controls and bloom pages, with an optional pause menu before them, as
 * windows under one parent. Build adds a SettingsPages to the parent, registers the pages in a
 * fixed order, then fills them with rows; the buttons open a page by its index in that order. The
 * row methods create the widgets and hand them to the SettingsMenu, RebindingPage or BloomDebugUI
 * they add to the page. Clicks reach those components through handles and do nothing once a handle
 * gives null.
 */
#include "game/scenes/SettingsUiBuilder.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/World.h"
#include "engine/render/Bloom.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/action/ControlNames.h"
#include "game/action/DesktopControlsPreset.h"
#include "game/action/RebindingPage.h"
#include "game/action/SettingsMenu.h"
#include "game/action/SettingsPages.h"
#include "game/camera/BloomDebugUI.h"
#include "game/scenes/GarageUiKit.h"

using eng::GameObject;
using eng::TextAnchor;
using eng::Vector2;
using Kit = GarageUiKit;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kStill{0, 0};
constexpr float kRowHeight = 30.0f;
// Just under the column headings: those reach down to y 242, and the first cell, 26 high, reaches
// up to 241.
constexpr float kFirstRowY = 228.0f;

// Lives for one call, since both entry points make a temporary. A click callback must therefore
// not capture `this`; the callbacks take handles and plain values instead.
class Builder {
public:
    Builder(eng::World& world, GameObject& parent) : kit_(world), parent_(parent) {}

    SettingsUiBuilder::Pages Build(eng::Bloom* bloom, const SettingsUiBuilder::PauseMenu* pause) {
        // Has to come before the pages are filled, since the openers and BACK copy nav_ into their
        // callbacks when they are made.
        nav_ = &parent_.AddComponent<SettingsPages>();
        eng::CanvasGroup* menu = pause ? &Page("Pause Menu", true, {620, 560}) : nullptr;
        eng::CanvasGroup& settings = Page("Settings Page", !pause);
        eng::CanvasGroup& controls = Page("Controls Page", false);
        eng::CanvasGroup& bloomPage = Page("Bloom Page", false);
        // With a pause menu the indices are menu 0, settings 1, controls 2, bloom 3; without one
        // they are settings 0, controls 1, bloom 2. Controls and bloom are reached as
        // settingsIndex + 1 and + 2, so the order of the pushes below must hold.
        const int settingsIndex = menu ? 1 : 0;
        if (menu) nav_->pages.push_back({menu, nullptr});
        // Registered with a null first control; the row methods fill it in by index, so the
        // entries must exist before they run.
        for (eng::CanvasGroup* page : {&settings, &controls, &bloomPage}) nav_->pages.push_back({page, nullptr});
        if (menu) PauseRows(menu->gameObject(), *pause, settingsIndex);
        SettingsRows(settings.gameObject(), settingsIndex);
        ControlsRows(controls.gameObject(), settingsIndex + 1);
        BloomRows(bloomPage.gameObject(), bloom);
        // BACK is added here and not in BloomRows, which also fills the panel that stands alone
        // and has no page to go back to.
        nav_->pages[static_cast<std::size_t>(settingsIndex + 2)].first = &Back(bloomPage.gameObject());
        return {settings, controls, bloomPage, *nav_};
    }

    // nav_ stays null on this path, so BloomRows and the helpers it calls must not use it.
    eng::CanvasGroup& BloomPanel(eng::Bloom* bloom) {
        eng::CanvasGroup& page = Page("Bloom Panel", true);
        BloomRows(page.gameObject(), bloom);
        return page;
    }

private:
    eng::CanvasGroup& Page(const std::string& name, bool shown, Vector2 size = {1560, 760}) {
        eng::CanvasGroup& group = kit_.Window(parent_, name, shown);
        // A hidden page must neither take input nor stop clicks meant for the page that is shown,
        // so both flags follow `shown`.
        group.interactable = group.blocksRaycasts = shown;
        kit_.Panel(kit_.Element(group.gameObject(), "Backing", kCentre, {0, -30}, size), 32);
        return group;
    }

    eng::Button& Opener(GameObject& page, const std::string& name, const std::string& caption, Vector2 at, Vector2 size,
                        eng::Color color, int index) {
        const eng::Handle<SettingsPages> nav = nav_;
        return Button(page, name, caption, at, size, color, [nav, index] {
            if (SettingsPages* n = nav.get()) n->Open(index);
        });
    }

    eng::Button& Button(GameObject& page, const std::string& name, const std::string& caption, Vector2 at, Vector2 size,
                        eng::Color color, std::function<void()> onClick) {
        eng::Button& b = kit_.Button(page, name, kCentre, at, size, color, kStill, std::move(onClick));
        kit_.Label(b.gameObject(), "Caption", caption, 34, Kit::kWhite, {}, size);
        return b;
    }

    // Leaves the choice of where to go to SettingsPages, so the same button serves more than one
    // page.
    eng::Button& Back(GameObject& page) {
        const eng::Handle<SettingsPages> nav = nav_;
        return Button(page, "SettingsBack", "BACK", {650, -350}, {200, 70}, Kit::kBlue, [nav] {
            if (SettingsPages* n = nav.get()) n->Leave();
        });
    }

    // ------------------------------------------------------------ pause menu

    void PauseRows(GameObject& page, const SettingsUiBuilder::PauseMenu& pause, int settingsIndex) {
        kit_.Label(page, "Title", "PAUSED", 64, Kit::kGold, {0, 200}, {560, 80});
        const Vector2 size{440, 84};
        // Button takes its callback by value, so resume and garage are copied and the PauseMenu
        // need not outlive the build.
        eng::Button& resume = Button(page, "ResumeButton", "RESUME", {0, 90}, size, Kit::kPlay, pause.resume);
        Button(page, "PauseGarageButton", "GARAGE", {0, -10}, size, Kit::kBlue, pause.garage);
        Opener(page, "PauseSettingsButton", "SETTINGS", {0, -110}, size, kToggle, settingsIndex);
        Opener(page, "PauseControlsButton", "CONTROLS", {0, -210}, size, kToggle, settingsIndex + 1);
        nav_->pages[0].first = &resume;
    }

    // The track carries the Slider and takes the pointer along its whole length; the fill and the
    // handle are children that the slider moves, the handle made last so that it lies over the
    // fill. The value is not set here: that is left to the component the slider is given to.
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

    void SettingsRows(GameObject& page, int index) {
        kit_.Label(page, "Title", "SETTINGS", 64, Kit::kWhite, {0, 290}, {800, 80});
        auto& menu = page.AddComponent<SettingsMenu>();
        const eng::Handle<SettingsMenu> m = &menu;
        menu.masterVolumeText = &RowLabel(page, {-400, 180});
        menu.masterVolumeSlider = &Slider(page, "MasterVolumeSlider", {300, 180}, 0, 1);
        nav_->pages[static_cast<std::size_t>(index)].first = menu.masterVolumeSlider.get();
        menu.effectsVolumeText = &RowLabel(page, {-400, 90});
        menu.effectsVolumeSlider = &Slider(page, "EffectsVolumeSlider", {300, 90}, 0, 1);
        menu.musicVolumeText = &RowLabel(page, {-400, 0});
        menu.musicVolumeSlider = &Slider(page, "MusicVolumeSlider", {300, 0}, 0, 1);
        // Toggle returns the button's caption, which starts empty, so that the menu can write the
        // current state into it. Three buttons 360 wide at steps of 380 leave gaps of 20, which
        // fills this row; the language button sits up beside the title.
        menu.fullscreenText = &Toggle(page, "ToggleFullscreen", {-380, -110}, [m] {
            if (SettingsMenu* s = m.get()) s->ToggleFullscreen();
        });
        menu.vsyncText = &Toggle(page, "ToggleVsync", {0, -110}, [m] {
            if (SettingsMenu* s = m.get()) s->ToggleVsync();
        });
        menu.qualityText = &Toggle(page, "CycleQuality", {380, -110}, [m] {
            if (SettingsMenu* s = m.get()) s->CycleQuality();
        });
        menu.languageText = &Toggle(page, "CycleLanguage", {560, 290}, [m] {
            if (SettingsMenu* s = m.get()) s->CycleLanguage();
        });
        Opener(page, "OpenControls", "CONTROLS", {-220, -220}, {380, 100}, Kit::kPlay, index + 1);
        Opener(page, "OpenBloomPanel", "BLOOM", {220, -220}, {380, 100}, kToggle, index + 2);
    }

    eng::Text& Toggle(GameObject& page, const std::string& name, Vector2 at, std::function<void()> onClick) {
        eng::Button& b = kit_.Button(page, name, kCentre, at, {360, 90}, kToggle, kStill, std::move(onClick));
        return kit_.Label(b.gameObject(), "Caption", "", 32, Kit::kWhite, {}, {340, 80});
    }

    // ------------------------------------------------------------ controls

    void ControlsRows(GameObject& page, int index) {
        kit_.Label(page, "Title", "CONTROLS", 56, Kit::kWhite, {0, 310}, {800, 70});
        kit_.Label(page, "Keyboard", "KEYBOARD", 30, Kit::kDim, {-380, 262}, {600, 40});
        kit_.Label(page, "Gamepad", "GAMEPAD", 30, Kit::kDim, {380, 262}, {600, 40});
        auto& rebind = page.AddComponent<RebindingPage>();
        nav_->rebinding = &rebind;
        const eng::Handle<RebindingPage> r = &rebind;
        // A line per control: its keyboard cell on the left, its pad cell
        // beside it on the right, so that right goes from one to the other.
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < rebind.rows().size(); ++i) {
            const RebindingPage::Row& row = rebind.rows()[i];
            auto line = std::find(lines.begin(), lines.end(), row.label);
            // insert returns the new element's position, so `line - lines.begin()` below holds
            // even if the vector moved its storage.
            if (line == lines.end()) line = lines.insert(lines.end(), row.label);
            const float x = row.keyboard ? -380.0f : 380.0f;
            const float y = kFirstRowY - kRowHeight * static_cast<float>(line - lines.begin());
            // The name, the click and rowTexts go by the row's index i, not by its line. Each row,
            // fixed or not, must therefore push exactly one text, in this order.
            eng::Button& b = kit_.Button(page, "Rebind" + std::to_string(i), kCentre, {x, y}, {660, kRowHeight - 4},
                                         Kit::kDark, kStill, [r, i] {
                                             if (RebindingPage* p = r.get()) p->Select(i);
                                         });
            b.SetInteractable(!row.fixed);
            auto& first = nav_->pages[static_cast<std::size_t>(index)].first;
            // The page's first control is the first keyboard cell that can be chosen; a fixed one
            // is not interactable and is passed over.
            if (!first && row.keyboard && !row.fixed) first = &b;
            rebind.rowTexts.push_back(&kit_.Label(b.gameObject(), "Caption", "", 22, Kit::kWhite, {10, 0},
                                                  {620, kRowHeight}, TextAnchor::MiddleLeft));
        }
        KeptLines(page, lines.size());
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
        // The row is tightly packed from here on: RESET ONE ends at x 210, RESET ALL runs from 230
        // to 530 and BACK starts at 550, so widening one button means moving its neighbours.
        Button(page, "ResetBinding", "RESET ONE", {60, -350}, {300, 70}, Kit::kPanel, [r] {
            if (RebindingPage* p = r.get()) p->ResetSelected();
        });
        Button(page, "ResetAllBindings", "RESET ALL", {380, -350}, {300, 70}, Kit::kPanel, [r] {
            if (RebindingPage* p = r.get()) p->ResetAll();
        });
        Back(page);
    }

    // The controls the game reads itself, shown under the car's, not rebound.
    void KeptLines(GameObject& page, std::size_t from) {
        struct Kept {
            const char* label;
            const char* key;
            const char* pad;
        };
        // The labels double as message keys. The paths serve for display here; changing one does
        // not change which key the game reads.
        constexpr Kept kKept[] = {{"Handbrake", "<Keyboard>/space", "<Gamepad>/buttonSouth"},
                                  {"Camera", "<Keyboard>/c", "<Gamepad>/rightStickPress"},
                                  {"Back on the wheels", "<Keyboard>/enter", "<Gamepad>/leftStickPress"}};
        for (std::size_t i = 0; i < std::size(kKept); ++i) {
            const float y = kFirstRowY - kRowHeight * static_cast<float>(from + i);
            // The same two columns and cell size as the rows above, but plain elements without a
            // button, so they cannot be chosen.
            for (const bool keyboard : {true, false}) {
                GameObject& cell = kit_.Element(page, std::string("Kept ") + kKept[i].label, kCentre,
                                                {keyboard ? -380.0f : 380.0f, y}, {660, kRowHeight - 4});
                kit_.Panel(cell, 8, {0.12f, 0.15f, 0.22f, 0.5f});
                const std::string control = ControlNames::Of(keyboard ? kKept[i].key : kKept[i].pad);
                // The label and the control's name are translated separately and joined by the
                // format, so the catalogue needs no entry for each pair.
                kit_.Label(cell, "Caption", "", 22, Kit::kDim, {10, 0}, {620, kRowHeight}, TextAnchor::MiddleLeft)
                    .SetFormat("{0}: {1}", eng::MessageCatalog::Tr(kKept[i].label), eng::MessageCatalog::Tr(control));
            }
        }
    }

    // ------------------------------------------------------------ bloom

    void BloomRows(GameObject& page, eng::Bloom* bloom) {
        kit_.Label(page, "Title", "BLOOM", 64, Kit::kWhite, {0, 290}, {800, 80});
        auto& panel = page.AddComponent<BloomDebugUI>();
        panel.bloomScript = bloom;
        panel.thresholdText = &RowLabel(page, {-400, 180});
        // The last two arguments bound what can be tuned: threshold 0 to 2, soft knee 0 to 1,
        // intensity 0 to 3, and a radius that starts at 1, not 0.
        panel.thresholdSlider = &Slider(page, "ThresholdSlider", {300, 180}, 0, 2);
        panel.softKneeText = &RowLabel(page, {-400, 80});
        panel.softKneeSlider = &Slider(page, "SoftKneeSlider", {300, 80}, 0, 1);
        panel.intensityText = &RowLabel(page, {-400, -20});
        panel.intensitySlider = &Slider(page, "IntensitySlider", {300, -20}, 0, 3);
        panel.radiusText = &RowLabel(page, {-400, -120});
        panel.radiusSlider = &Slider(page, "RadiusSlider", {300, -120}, 1, 7);
    }

    // Toggles and secondary buttons: light enough under the pause's shade
    // for their white captions to read.
    static constexpr eng::Color kToggle{0.24f, 0.33f, 0.5f, 1.0f};

    GarageUiKit kit_;
    GameObject& parent_;
    SettingsPages* nav_ = nullptr;
};

}  // namespace

SettingsUiBuilder::Pages SettingsUiBuilder::Build(eng::World& world, GameObject& parent, eng::Bloom* bloom,
                                                  const PauseMenu* pause) {
    return Builder(world, parent).Build(bloom, pause);
}

// Adds no SettingsPages to the parent. The panel comes back shown and taking input, so a caller
// that wants it closed at first has to hide it.
eng::CanvasGroup& SettingsUiBuilder::BuildBloomPanel(eng::World& world, GameObject& parent, eng::Bloom* bloom) {
    return Builder(world, parent).BloomPanel(bloom);
}
