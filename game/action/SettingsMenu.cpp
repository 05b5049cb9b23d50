/*
 * Shows the player's settings and changes them, with the settings store as the one place they are
 * kept. Getters read the store at each call; setters write it, pass the value on to the sound,
 * screen, renderer or language, and then rewrite the captions from it. Start puts the stored
 * volumes on the sliders before it listens to them. ApplyAtStart brings the stored volumes into
 * force from a given store, without needing the page's widgets.
 */
#include "game/action/SettingsMenu.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundList.h"
#include "game/state/InterfaceLanguage.h"

namespace {

// Used on reading as well as writing, so a number out of range in the settings file, such as 3.5,
// still acts as 1.
float Unit(double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); }

void Show(const eng::Handle<eng::Text>& text, const std::string& line) {
    if (eng::Text* t = text.get()) t->SetText(line);
}

// A volume's row: the pattern translates, the figure is the volume.
void ShowPercent(const eng::Handle<eng::Text>& text, const char* pattern, float volume) {
    // Adding 0.5 rounds to the nearest whole percent, where the cast alone would cut off: 0.126
    // gives 13 rather than 12.
    if (eng::Text* t = text.get()) t->SetFormat(pattern, static_cast<int>(volume * 100.0f + 0.5f));
}

}  // namespace

eng::SettingsStore& SettingsMenu::Store() const { return store ? *store : eng::SettingsStore::Shared(); }

void SettingsMenu::Start() {
    // Set without notifying, so that opening the page does not count as the player moving a
    // slider.
    if (eng::Slider* s = masterVolumeSlider.get()) s->SetValueWithoutNotify(masterVolume());
    if (eng::Slider* s = effectsVolumeSlider.get()) s->SetValueWithoutNotify(effectsVolume());
    if (eng::Slider* s = musicVolumeSlider.get()) s->SetValueWithoutNotify(musicVolume());
    WireSliders();
    UpdateLabels();
}

void SettingsMenu::WireSliders() {
    // The callbacks hold a handle rather than `this`, so a slider that outlives the menu finds it
    // gone instead of calling into freed memory.
    const eng::Handle<SettingsMenu> self = this;
    if (eng::Slider* s = masterVolumeSlider.get())
        s->onValueChanged.Subscribe([self](float v) {
            if (SettingsMenu* m = self.get()) m->SetMasterVolume(v);
        });
    if (eng::Slider* s = effectsVolumeSlider.get())
        s->onValueChanged.Subscribe([self](float v) {
            if (SettingsMenu* m = self.get()) m->SetEffectsVolume(v);
        });
    if (eng::Slider* s = musicVolumeSlider.get())
        s->onValueChanged.Subscribe([self](float v) {
            if (SettingsMenu* m = self.get()) m->SetMusicVolume(v);
        });
}

// A volume that was never stored counts as full.
float SettingsMenu::masterVolume() const { return Unit(Store().GetNumber(kMasterVolume, 1.0)); }
float SettingsMenu::effectsVolume() const { return Unit(Store().GetNumber(kEffectsVolume, 1.0)); }
float SettingsMenu::musicVolume() const { return Unit(Store().GetNumber(kMusicVolume, 1.0)); }
bool SettingsMenu::fullscreen() const { return Store().GetBool(kFullscreen, false); }
bool SettingsMenu::vsync() const { return Store().GetBool(kVsync, true); }

// An empty result means no usable choice is stored: a missing or unknown name fails to parse, and
// UpdateLabels shows it as AUTO.
std::string SettingsMenu::quality() const {
    const auto level = eng::RenderQuality::Parse(Store().GetString(kQuality, ""));
    return level ? eng::RenderQuality::Name(*level) : "";
}

void SettingsMenu::SetMasterVolume(float volume) {
    Store().SetNumber(kMasterVolume, Unit(volume));
    // Read back from the store instead of using the argument, so what is heard is the clamped
    // value that was kept. The other two volumes do the same.
    eng::AudioListener::SetPlayerVolume(masterVolume());
    UpdateLabels();
}

void SettingsMenu::SetEffectsVolume(float volume) {
    Store().SetNumber(kEffectsVolume, Unit(volume));
    SoundList::SetEffectsVolume(effectsVolume());
    UpdateLabels();
}

void SettingsMenu::SetMusicVolume(float volume) {
    Store().SetNumber(kMusicVolume, Unit(volume));
    eng::AudioListener::SetMusicVolume(musicVolume());
    UpdateLabels();
}

void SettingsMenu::ToggleFullscreen() {
    // The new state is the opposite of the stored one, not of what the window shows at the moment,
    // and the caption follows the store too.
    const bool on = !fullscreen();
    Store().SetBool(kFullscreen, on);
    eng::Screen::RequestFullScreen(on);
    UpdateLabels();
}

void SettingsMenu::ToggleVsync() {
    const bool on = !vsync();
    Store().SetBool(kVsync, on);
    eng::Screen::RequestVsync(on);
    UpdateLabels();
}

void SettingsMenu::CycleQuality() {
    using Level = eng::RenderQuality::Level;
    eng::RenderSystem* render = world().GetSystem<eng::RenderSystem>();
    std::optional<Level> now = eng::RenderQuality::Parse(quality());
    // With no stored choice the switch starts from the level in use: a renderer running at Low
    // goes to High. Without a renderer High is assumed, so the first press stores Low. Once a
    // level is stored, cycling goes between these two and does not come back to AUTO.
    if (!now) now = render ? render->quality().level : Level::High;
    const Level next = *now == Level::High ? Level::Low : Level::High;
    // Stored even when there is no renderer to apply it to.
    Store().SetString(kQuality, eng::RenderQuality::Name(next));
    if (render) render->SetQuality(eng::RenderQuality::For(next));
    eng::Log::Info(std::string("Render quality: ") + eng::RenderQuality::Name(next) + " (settings page)");
    UpdateLabels();
}

void SettingsMenu::CycleLanguage() {
    const auto& codes = InterfaceLanguage::Available();
    const auto at = std::find(codes.begin(), codes.end(), InterfaceLanguage::Current());
    // Wraps round from the last language to the first, and also starts at the first when the
    // current one is not in the list. The tests run in this order because at + 1 may not be formed
    // from end(). The list must hold at least one code.
    const std::string& next = at == codes.end() || at + 1 == codes.end() ? codes.front() : *(at + 1);
    Store().SetString(InterfaceLanguage::kSettingsKey, next);
    InterfaceLanguage::Apply(next);
    // After Apply, since the language caption is chosen from InterfaceLanguage::Current().
    UpdateLabels();
}

// Uses the same keys, defaults and clamping as the getters, so the sliders later show the volumes
// already in force. Screen mode, quality and language are not applied here.
void SettingsMenu::ApplyAtStart(const eng::SettingsStore& s) {
    eng::AudioListener::SetPlayerVolume(Unit(s.GetNumber(kMasterVolume, 1.0)));
    SoundList::SetEffectsVolume(Unit(s.GetNumber(kEffectsVolume, 1.0)));
    eng::AudioListener::SetMusicVolume(Unit(s.GetNumber(kMusicVolume, 1.0)));
}

void SettingsMenu::UpdateLabels() {
    ShowPercent(masterVolumeText, "MASTER VOLUME {0}%", masterVolume());
    ShowPercent(effectsVolumeText, "EFFECTS VOLUME {0}%", effectsVolume());
    ShowPercent(musicVolumeText, "MUSIC VOLUME {0}%", musicVolume());
    // Whole captions rather than a word and its state, so that each
    // language orders them as it says them.
    Show(fullscreenText, fullscreen() ? "FULLSCREEN ON" : "FULLSCREEN OFF");
    Show(vsyncText, vsync() ? "VSYNC ON" : "VSYNC OFF");
    // Compared with the name RenderQuality gives the level, not the raw stored text; a level other
    // than "high" reads as LOW.
    const std::string q = quality();
    Show(qualityText, q.empty() ? "QUALITY AUTO" : q == "high" ? "QUALITY HIGH" : "QUALITY LOW");
    // Each language is named in its own words, so a player who cannot read
    // the one on show still finds theirs.
    Show(languageText, InterfaceLanguage::Current() == "es" ? "ESPAÑOL" : "ENGLISH");
}
