/*
 * Sets up the arena for watching a replay. Build creates the director first, gives it the scene's
 * cameras and way out, then adds the free camera and the strip, whose clock and speed labels the
 * director receives as pointers. The car follows through the carCreated event.
 */
#include "game/scenes/ReplayStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/action/ControlsCard.h"
#include "game/action/HighContrastBacking.h"
#include "game/action/ReplayDirector.h"
#include "game/camera/CameraSwitcher.h"
#include "game/camera/FreeFlyCamera.h"
#include "game/scenes/CarStateLog.h"
#include "game/startup/EscapeSceneLoad.h"
#include "game/vehicle/CarInitEnableActionPhase.h"

using eng::GameObject;
using eng::Vector2;

namespace {

// Seen through the same lens as the chase camera.
FreeFlyCamera& AddFreeCamera(eng::World& world) {
    GameObject& object = world.CreateGameObject("Replay Free Camera");
    eng::Camera& lens = object.AddComponent<eng::Camera>();
    lens.fieldOfView = 62.0f;
    lens.farClipPlane = 600.0f;
    eng::Bloom& bloom = object.AddComponent<eng::Bloom>();
    bloom.SetThreshold(0.95f);
    bloom.SetIntensity(0.8f);
    auto& free = object.AddComponent<FreeFlyCamera>();
    // Switched off once its components are in place, so that it does not draw beside the chase
    // camera until something activates it.
    object.SetActive(false);
    return free;
}

eng::Text& Label(eng::World& world, GameObject& strip, const char* name, const std::string& text, float x, float width,
                 float size, eng::Color color, eng::TextAnchor anchor) {
    GameObject& o = world.CreateGameObject(name);
    o.transform().SetParent(&strip.transform(), false);
    // x is the label's left edge measured from the strip's left end, while Place takes the centre.
    // The clock, at 310 and 300 wide, is centred on 460.
    o.AddComponent<eng::RectTransform>().Place({0.0f, 0.5f}, {x + width * 0.5f, 0.0f}, {width, 60.0f});
    auto& label = o.AddComponent<eng::Text>();
    label.fontSize = size;
    label.alignment = anchor;
    label.wrap = false;
    label.SetColor(color);
    label.SetText(text);
    o.AddComponent<HighContrastBacking>();
    return label;
}

// REPLAY in red, the time and the speed large enough to read at a
// glance, the keys beside them; above the HUD's garage button and the
// nitrous bar.
void AddStrip(eng::World& world, GameObject& canvas, ReplayDirector& director) {
    GameObject& strip = world.CreateGameObject("Replay Strip");
    strip.transform().SetParent(&canvas.transform(), false);
    // Centred 175 above the bottom edge and 76 high, so it covers 137 to 213.
    strip.AddComponent<eng::RectTransform>().Place({0.5f, 0.0f}, {0.0f, 175.0f}, {1800.0f, 76.0f});
    auto& backing = strip.AddComponent<eng::Image>();
    backing.sprite = eng::Sprite::Panel(24.0f);
    backing.SetColor({0.03f, 0.04f, 0.08f, 0.82f});
    // Lets pointer input through to whatever lies behind the strip.
    backing.raycastTarget = false;
    const eng::Color white = eng::Color::white(), dim{0.75f, 0.8f, 0.9f, 1.0f}, red{1.0f, 0.3f, 0.28f, 1.0f};
    // The four fields share the 1800 width with gaps of 10: 30 to 300, 310 to 610, 620 to 820 and
    // 830 to 1770. A wider field has to push the ones after it along.
    Label(world, strip, "Replay Mark", "REPLAY", 30, 270, 40, red, eng::TextAnchor::MiddleLeft);
    // Only the clock and the speed change during playback, so only these two are handed to the
    // director; the mark and the keys keep their text.
    director.clockText = &Label(world, strip, "Replay Clock", "0:00", 310, 300, 40, white, eng::TextAnchor::MiddleLeft);
    director.speedText = &Label(world, strip, "Replay Speed", "1x", 620, 200, 40, white, eng::TextAnchor::MiddleLeft);
    Label(world, strip, "Replay Keys", "P pause  1-4 speed  F free camera  Esc garage", 830, 940, 28, dim,
          eng::TextAnchor::MiddleRight);
}

}  // namespace

// Call this after the controls card has been created, because the card is looked up once at the
// end and one added later would stay visible. An arena without a card is fine. Call it before the
// car is created too, so that the director hears of it.
void ReplayStage::Build(eng::World& world, GameObject& canvas, EscapeSceneLoad& way, CameraSwitcher& cameras,
                        CarInitEnableActionPhase& carInit) {
    auto& director = world.CreateGameObject("Replay Director").AddComponent<ReplayDirector>();
    director.carHash = CarStateLog::Hash;
    director.way = &way;
    director.cameras = &cameras;
    director.freeCamera = &AddFreeCamera(world);
    // Holds a handle, not the director itself, so a car created after the director is gone is
    // ignored.
    carInit.carCreated.Subscribe([d = eng::Handle<ReplayDirector>(&director)](GameObject& car) {
        if (ReplayDirector* r = d.get()) r->car = &car.transform();
    });
    AddStrip(world, canvas, director);
    // The card is for a driver; its first-start flag lives in the replay's
    // own folder, so it would come up over every replay.
    if (ControlsCard* card = world.FindFirst<ControlsCard>()) card->gameObject().SetActive(false);
}
