/*
 * Lays out the action phase's HUD in code: it creates the canvas and the managers that drive it,
 * then each panel, storing the labels, images and groups in the managers' public fields. Small
 * helpers make one element, image, label, bar or button, one function per panel combines them, and
 * Build calls those in turn. Most panels hang in seven corner and edge groups that shrink apart
 * when space is short; the target arrow and the refusal notice sit straight on the canvas. The
 * managers and groups must exist before the panels, and the groups are measured after the last
 * panel is in place.
 */
#include "game/scenes/ActionHudBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FitToCanvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShrinkApart.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/action/CarPartManager.h"
#include "game/action/ControlsCard.h"
#include "game/action/HardCurrencyManager.h"
#include "game/action/HighContrastBacking.h"
#include "game/action/MinigameTargetMarker.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/action/UIActionPhaseManager.h"
#include "game/audio/AudioManager.h"
#include "game/scenes/PickupEffects.h"
#include "game/startup/RewardedAdController.h"

using eng::Color;
using eng::GameObject;
using eng::Sprite;
using eng::TextAnchor;
using eng::Vector2;

namespace {

// The HUD's palette: dark translucent panels, white numbers, gold coins,
// violet hard currency, green power-ups.
constexpr Color kPanel{0.05f, 0.07f, 0.12f, 0.72f};
// Faint white for the part of a time bar or of the multiplier ring that is not filled.
constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.14f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
constexpr Color kViolet{0.70f, 0.45f, 1.0f, 1.0f};
constexpr Color kGreen{0.42f, 0.92f, 0.48f, 1.0f};
constexpr Color kWarning{1.0f, 0.36f, 0.30f, 1.0f};
constexpr Color kButton{0.16f, 0.55f, 0.95f, 1.0f};
constexpr Color kCyan{0.35f, 0.85f, 1.0f, 1.0f};
constexpr Color kFlame{1.0f, 0.55f, 0.15f, 1.0f};
constexpr Color kTeal{0.2f, 0.9f, 0.85f, 1.0f};

// Times of the HUD's fades and count-ups, in seconds.
constexpr float kForegroundTime = 3.0f;
// AddHud copies these times into the HUD component, which runs the fades; nothing in the builders
// waits on them.
constexpr float kFadeInTime = 0.3f;
constexpr float kFadeOutTime = 0.45f;
constexpr float kAddingTime = 1.2f;

// Corners and edges of the parent, for Place.
constexpr Vector2 kTopLeft{0.0f, 1.0f}, kTop{0.5f, 1.0f}, kTopRight{1.0f, 1.0f};
// Fractions of a rectangle with y upward, so {1, 0} is the bottom right corner. The same constants
// serve as anchors on the parent and as pivots on the element itself.
constexpr Vector2 kCentre{0.5f, 0.5f}, kLeft{0.0f, 0.5f}, kRight{1.0f, 0.5f}, kBottomRight{1.0f, 0.0f};
constexpr Vector2 kBottom{0.5f, 0.0f}, kBottomLeft{0.0f, 0.0f};

// Makes a child at `position` from the parent's `anchor`, with the element's own `pivot` put on
// that spot. With kTopRight for both and {-128, -24}, the element's top right corner lies 128
// units left of the parent's and 24 below it. Left at the default pivot, `position` places the
// element's centre.
GameObject& Element(eng::World& world, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size, Vector2 pivot = kCentre) {
    GameObject& o = world.CreateGameObject(name);
    o.transform().SetParent(&parent.transform(), false);
    o.AddComponent<eng::RectTransform>().Place(anchor, position, size, pivot);
    return o;
}

eng::Image& AddImage(GameObject& o, Sprite sprite, Color color) {
    auto& image = o.AddComponent<eng::Image>();
    image.sprite = sprite;
    image.SetColor(color);
    // Images do not take touches by default, so an icon or a panel laid over a button cannot
    // swallow its clicks. AddButton turns this back on for its own image.
    image.raycastTarget = false;
    return image;
}

eng::Text& AddText(GameObject& o, const std::string& text, float size, Color color,
                   TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& label = o.AddComponent<eng::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.SetColor(color);
    label.alignment = alignment;
    label.wrap = false;
    // Every label of the HUD is made through this helper, so each one carries the component
    // without its panel having to ask for it.
    o.AddComponent<HighContrastBacking>();
    return label;
}

// A panel that starts hidden and lets touches through until shown.
eng::CanvasGroup& HiddenGroup(GameObject& o) {
    auto& group = o.AddComponent<eng::CanvasGroup>();
    // Alpha alone only stops the drawing. Without the two flags below, an unseen panel would still
    // catch touches, and the button inside the farming panel could be pressed while hidden.
    // Showing a panel for use therefore means setting all three.
    group.SetAlpha(0.0f);
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

eng::Image& Panel(GameObject& o) { return AddImage(o, Sprite::Panel(22.0f), kPanel); }

// A bar: a faint track with a filled bar of `color` over it.
eng::Image& Bar(eng::World& world, GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                Color color) {
    // The given name goes to the moving bar and the track behind it takes the suffix, so "TimeBar"
    // sits inside "TimeBarTrack". The caller gets the bar back, not the track. Half the height as
    // the corner radius gives both of them round ends.
    GameObject& track = Element(world, parent, name + "Track", kCentre, position, size);
    AddImage(track, Sprite::Panel(size.y * 0.5f), kTrack);
    GameObject& fill = Element(world, track, name, kCentre, {}, size);
    auto& bar = AddImage(fill, Sprite::Panel(size.y * 0.5f), color);
    // The bar keeps its full rectangle and is cut by its fill amount from the left, so its owner
    // drives it with a value from 0 to 1 and leaves the size alone.
    bar.type = eng::Image::Type::Filled;
    bar.fillMethod = eng::Image::FillMethod::Horizontal;
    bar.fillOrigin = eng::Image::Left;
    return bar;
}

eng::Button& AddButton(GameObject& o, Sprite sprite, Color color) {
    auto& image = AddImage(o, sprite, color);
    // The button is hit through its own image, and AddImage has just cleared this flag; without
    // setting it again no click would arrive.
    image.raycastTarget = true;
    return o.AddComponent<eng::Button>();
}

// One row of the currency panel: icon, total, and the gain being added,
// which floats just left of the panel while it counts down.
void CurrencyRow(eng::World& world, GameObject& panel, UIActionPhaseManager& hud, int index, Sprite::Icon icon,
                 Color color) {
    // Rows 0, 1 and 2 lie at 62, 0 and -62 from the panel's middle. The panel is 196 high and a
    // row's text 56, so 98 - 62 - 28 = 8 units stay free above and below. A fourth row would fall
    // outside at -124 unless the panel grew.
    const float y = 62.0f - 62.0f * static_cast<float>(index);
    const std::string name = "Currency" + std::to_string(index);
    AddImage(Element(world, panel, name + "Icon", kLeft, {46, y}, {52, 52}), Sprite::IconOf(icon), color);
    hud.currencyTotalsText[index] = &AddText(Element(world, panel, name + "Total", kRight, {-24, y}, {240, 56}, kRight),
                                             "0", 46, kWhite, TextAnchor::MiddleRight);
    // Anchored to the panel's left edge by its own right edge, so it ends 12 units outside the
    // panel and a longer number grows further left. As a child of the panel it still fades with
    // the panel's group.
    auto& delta = AddText(Element(world, panel, name + "Delta", kLeft, {-12, y}, {220, 56}, kRight), "+0", 42, color,
                          TextAnchor::MiddleRight);
    // This alpha is the label's own, apart from the group's, so bringing up the panel does not
    // show an idle "+0".
    delta.SetAlpha(0.0f);
    hud.deltaCurrencyTotalsText[index] = &delta;
}

void BuildCurrencyPanel(eng::World& world, GameObject& canvas, UIActionPhaseManager& hud) {
    // The coin button holds the corner and reaches 24 + 88 = 112 units in from the right, so this
    // column of panels starts at 128, leaving a gap of 16.
    GameObject& panel = Element(world, canvas, "CurrencyPanel", kTopRight, {-128, -24}, {340, 196}, kTopRight);
    Panel(panel);
    hud.currencyCanvasGroup = &HiddenGroup(panel);
    // The row number is also the index into both of the HUD's text arrays: 0 coins, 1 hard
    // currency, 2 power-ups. Reordering the rows here would put the totals beside the wrong icons.
    CurrencyRow(world, panel, hud, 0, Sprite::Icon::Coin, kGold);
    CurrencyRow(world, panel, hud, 1, Sprite::Icon::Gem, kViolet);
    CurrencyRow(world, panel, hud, 2, Sprite::Icon::Bolt, kGreen);
}

// The ring of the multiplier tiers around the multiplier itself, with the
// farming bonus badge at its shoulder.
void BuildMultiplierRing(eng::World& world, GameObject& panel, SoftCurrencyFarmingManager& farming) {
    GameObject& ring = Element(world, panel, "MultiplierRing", kLeft, {100, 0}, {150, 150});
    AddImage(ring, Sprite::RingOf(0.22f), kTrack);
    auto& fill =
        AddImage(Element(world, ring, "MultiplierRingFill", kCentre, {}, {150, 150}), Sprite::RingOf(0.22f), kGold);
    // The fill has the sprite and size of the track below it, so the arc covers the track exactly.
    // It grows from the top of the ring and starts empty.
    fill.type = eng::Image::Type::Filled;
    fill.fillMethod = eng::Image::FillMethod::Radial360;
    fill.fillOrigin = eng::Image::RadialTop;
    fill.SetFillAmount(0.0f);
    farming.CircleMultiplierImage = &fill;
    farming.multiplierText =
        &AddText(Element(world, ring, "MultiplierText", kCentre, {}, {120, 60}), "x 1", 40, kWhite);

    GameObject& badge = Element(world, ring, "FarmingBonusBadge", kTopRight, {-6, -6}, {70, 40});
    AddImage(badge, Sprite::Panel(20.0f), kViolet);
    farming.softCurrencyFarmingMultiplierBonusValueText =
        &AddText(Element(world, badge, "FarmingBonusText", kCentre, {}, {70, 40}), "x2", 28, kWhite);
    // Switched off as a whole, plate and number together. The manager is given the badge object as
    // well as the text, so one call can bring both back.
    badge.SetActive(false);
    farming.softCurrencyFarmingMultiplierBonusImage = &badge;
}

eng::Button& BuildMultiplierButton(eng::World& world, GameObject& panel, SoftCurrencyFarmingManager& farming,
                                   UIActionPhaseManager& hud) {
    const Vector2 at{100, -62}, size{300, 58};
    // Made before the button so that the button covers it. It is 28 units larger each way, so a
    // rim of 14 shows on every side.
    auto& glow = AddImage(Element(world, panel, "MultiplierGlow", kCentre, at, {size.x + 28, size.y + 28}),
                          Sprite::Panel(40.0f), farming.warningButtonColor);
    farming.warningGlowImage = &glow;

    GameObject& o = Element(world, panel, "MultiplierButton", kCentre, at, size);
    eng::Button& button = AddButton(o, Sprite::Panel(29.0f), kButton);
    AddImage(Element(world, o, "MultiplierButtonIcon", kLeft, {36, 0}, {36, 36}), Sprite::IconOf(Sprite::Icon::Play),
             kWhite);
    AddText(Element(world, o, "MultiplierButtonLabel", kCentre, {18, 0}, {240, 50}), "MULTIPLY", 32, kWhite);
    // The handle is tested at the click, so a click that comes after the HUD component is gone
    // does nothing instead of reaching a dead object.
    eng::Handle<UIActionPhaseManager> target(&hud);
    button.onClick.Subscribe([target] {
        if (target) target->ShowRewardedVideo("2");
    });
    // The pad belongs to the car while it drives, so the offer has a
    // button of its own there, as on the keyboard.
    auto& shortcut = o.AddComponent<eng::ButtonShortcut>();
    shortcut.key = eng::Key::M;
    shortcut.padButton = eng::Gamepad::Button::Select;
    farming.BackgroundMultpilierButton = &button;
    return button;
}

// Fills two owners: the HUD gets the group that shows and hides the panel, the farming manager
// gets everything inside that changes during a series. The multiplier button is returned for the
// caller to pass on.
eng::Button& BuildFarmingPanel(eng::World& world, GameObject& canvas, UIActionPhaseManager& hud,
                               SoftCurrencyFarmingManager& farming) {
    GameObject& panel = Element(world, canvas, "FarmingPanel", kTop, {0, -24}, {580, 200}, kTop);
    Panel(panel);
    hud.softCurrencyFarmingCanvasGroup = &HiddenGroup(panel);
    BuildMultiplierRing(world, panel, farming);
    AddImage(Element(world, panel, "AmountIcon", kCentre, {-40, 50}, {54, 54}), Sprite::IconOf(Sprite::Icon::Coin),
             kGold);
    farming.SoftCurrencyCollectedText = &AddText(Element(world, panel, "AmountText", kCentre, {90, 50}, {200, 70}), "0",
                                                 56, kGold, TextAnchor::MiddleLeft);
    farming.timerText = &AddText(Element(world, panel, "ClockText", kRight, {-24, 50}, {130, 60}, kRight), "0.0", 40,
                                 kWhite, TextAnchor::MiddleRight);
    // Centred 100 to the right to clear the ring. The ring spans -265 to -115 from the panel's
    // middle, the bar -80 to 280, and the panel ends at 290.
    farming.BarTimeLeft = &Bar(world, panel, "TimeBar", {100, -6}, {360, 22}, kGold);
    return BuildMultiplierButton(world, panel, farming, hud);
}

void BuildHardCurrencyPanel(eng::World& world, GameObject& canvas, HardCurrencyManager& hardCurrency) {
    // Stacked under the currency panel, which ends at 24 + 196 = 220; a gap of 16 gives 236. These
    // offsets are plain numbers, so a change to that panel's height has to be carried into this
    // one and the car part panel below.
    GameObject& panel = Element(world, canvas, "HardCurrencyPanel", kTopRight, {-128, -236}, {240, 84}, kTopRight);
    Panel(panel);
    hardCurrency.canvasGroup = &HiddenGroup(panel);
    // Filled before the image below is made, because that image takes its first look from entry 1,
    // the gem.
    hardCurrency.hcScSprites = {Sprite::IconOf(Sprite::Icon::Star), Sprite::IconOf(Sprite::Icon::Gem)};
    hardCurrency.hcScImage = &AddImage(Element(world, panel, "HardCurrencyIcon", kLeft, {48, 0}, {56, 56}),
                                       hardCurrency.hcScSprites[1], kViolet);
    hardCurrency.hcScText = &AddText(Element(world, panel, "HardCurrencyText", kRight, {-22, 0}, {140, 60}, kRight),
                                     "0/0", 44, kWhite, TextAnchor::MiddleRight);
}

// Below the gems: the parts taken for the car they unlock, in the teal of
// the part pickups, shown for as long as a car needs parts.
void BuildCarPartPanel(eng::World& world, GameObject& canvas, CarPartManager& parts) {
    // The panel above ends at 236 + 84 = 320, so this one follows 10 units lower.
    GameObject& panel = Element(world, canvas, "CarPartPanel", kTopRight, {-128, -330}, {240, 84}, kTopRight);
    Panel(panel);
    parts.canvasGroup = &HiddenGroup(panel);
    AddImage(Element(world, panel, "CarPartIcon", kLeft, {48, 0}, {56, 56}), Sprite::IconOf(Sprite::Icon::Lock), kTeal);
    parts.partsText = &AddText(Element(world, panel, "CarPartText", kRight, {-22, 0}, {140, 60}, kRight), "0/0", 44,
                               kWhite, TextAnchor::MiddleRight);
}

// An arrow at the screen's edge toward a minigame's next target, with the
// distance under it; the marker places, turns and colours it.
void BuildTargetArrow(eng::World& world, GameObject& canvas, MinigameTargetMarker& marker) {
    GameObject& arrow = Element(world, canvas, "TargetArrow", kCentre, {}, {120, 120});
    AddImage(arrow, Sprite::Disc(), kPanel);
    // The pointer is an object of its own inside the disc, so it can be turned and coloured
    // without tilting the distance text along with it.
    GameObject& icon = Element(world, arrow, "TargetArrowIcon", kCentre, {}, {84, 84});
    marker.edgeArrowImage = &AddImage(icon, Sprite::IconOf(Sprite::Icon::Arrow), kWhite);
    marker.distanceText =
        &AddText(Element(world, arrow, "TargetDistance", kCentre, {0, -84}, {200, 44}), "", 32, kWhite);
    marker.edgeArrow = &arrow;
    // Read from the object passed in, so that object must be the canvas itself; the corner groups
    // carry no Canvas component.
    marker.canvas = canvas.GetComponent<eng::Canvas>();
    arrow.SetActive(false);
}

// Icons by minigame type: destruction, dry, obstacles, race.
void BuildMinigamePanel(eng::World& world, GameObject& canvas, UIActionPhaseManager& hud) {
    GameObject& panel = Element(world, canvas, "MinigamePanel", kTopLeft, {24, -24}, {440, 150}, kTopLeft);
    Panel(panel);
    hud.miniGameCanvasGroup = &HiddenGroup(panel);
    hud.minigameCollectableTypeImages = {Sprite::IconOf(Sprite::Icon::Cross), Sprite::IconOf(Sprite::Icon::Bolt),
                                         Sprite::IconOf(Sprite::Icon::Arrow), Sprite::IconOf(Sprite::Icon::Star)};
    // Type 0's icon is only the starting picture. The list above is indexed by minigame type, so
    // its order has to follow the type numbers.
    hud.minigameCollectableTypeCurrentImage = &AddImage(
        Element(world, panel, "MinigameIcon", kLeft, {50, 26}, {60, 60}), hud.minigameCollectableTypeImages[0], kWhite);
    hud.minigameCurrentCollectablesText =
        &AddText(Element(world, panel, "MinigameCollectables", kLeft, {100, 26}, {170, 60}, kLeft), "0/0", 46, kWhite,
                 TextAnchor::MiddleLeft);
    hud.minigameTimeLeftText = &AddText(Element(world, panel, "MinigameTimeText", kRight, {-24, 26}, {140, 60}, kRight),
                                        "0.0", 40, kWhite, TextAnchor::MiddleRight);
    hud.minigameTimeLeftBarImage = &Bar(world, panel, "MinigameTimeBar", {0, -38}, {390, 22}, kGreen);
}

// The refusal's amount cuts in over the currency panel, so it belongs to
// no group that keeps it apart.
void BuildNotice(eng::World& world, GameObject& canvas, UIActionPhaseManager& hud) {
    auto& notice =
        AddText(Element(world, canvas, "NotEnoughSoftCurrency", kCentre, {0, 180}, {520, 120}), "0", 96, kWarning);
    // With no group to hide it, the notice is hidden by the alpha of the label itself, and the HUD
    // shows it the same way.
    notice.SetAlpha(0.0f);
    hud.notEnoughSoftCurrencyText = &notice;
}

// The nitrous bar, bottom centre, filled by the car's nitrous store. The
// store sizes the bar by its capacity, a few units per upgrade, so the bar
// sits in a holder drawn six times larger and grows to the right as the
// car's nitrous is upgraded.
void BuildNitrousBar(eng::World& world, GameObject& canvas) {
    GameObject& holder = Element(world, canvas, "NitrousBar", kBottom, {100, 36}, {60, 10}, kBottom);
    // Sizes below are in the holder's small units: the track of 27 by 5 appears as 162 by 30, and
    // the holder of 60 by 10 as 360 by 60.
    holder.transform().SetLocalScale({6.0f, 6.0f, 1.0f});
    AddImage(Element(world, holder, "NitrousIcon", kLeft, {-5, 0}, {9, 9}), Sprite::IconOf(Sprite::Icon::Flame),
             kFlame);
    // Anchor and pivot both at the left pin that end, so a wider track gains its length on the
    // right and does not run under the icon.
    GameObject& track = Element(world, holder, "NitrousSlider", kLeft, {2, 0}, {27, 5}, kLeft);
    AddImage(track, Sprite::Panel(2.5f), kPanel);
    GameObject& fill = Element(world, track, "NitrousFill", kCentre, {}, {});
    // Placed with no size of its own and then stretched over the track, so it follows when the
    // track is resized.
    fill.GetComponent<eng::RectTransform>()->Stretch();
    AddImage(fill, Sprite::Panel(2.5f), kCyan);
    auto& slider = track.AddComponent<eng::Slider>();
    slider.fillRect = fill.GetComponent<eng::RectTransform>();
    // This is a gauge: left interactable, a drag on it would move the fill away from the car's
    // real store.
    slider.SetInteractable(false);
}

eng::Button& BuildCameraButton(eng::World& world, GameObject& canvas, UIActionPhaseManager& hud) {
    GameObject& o = Element(world, canvas, "CameraButton", kBottomRight, {-32, 32}, {112, 112}, kBottomRight);
    eng::Button& button = AddButton(o, Sprite::IconOf(Sprite::Icon::Camera), kWhite);
    auto& shortcut = o.AddComponent<eng::ButtonShortcut>();
    shortcut.key = eng::Key::C;
    shortcut.padButton = eng::Gamepad::Button::RightStickPress;
    auto* image = o.GetComponent<eng::Image>();
    // Starts unseen through the alpha of its own image, as it has no group. That same image is
    // what the HUD is given.
    image->SetAlpha(0.0f);
    hud.cameraButton = image;
    return button;
}

// Unlike the panel it calls up, this button is in view from the start, since it is the player's
// way to bring the hidden totals forward.
eng::Button& BuildCurrencyButton(eng::World& world, GameObject& canvas, UIActionPhaseManager& hud) {
    GameObject& o = Element(world, canvas, "CurrencyButton", kTopRight, {-24, -24}, {88, 88}, kTopRight);
    eng::Button& button = AddButton(o, Sprite::Disc(), kPanel);
    AddImage(Element(world, o, "CurrencyButtonIcon", kCentre, {}, {56, 56}), Sprite::IconOf(Sprite::Icon::Coin), kGold);
    eng::Handle<UIActionPhaseManager> target(&hud);
    button.onClick.Subscribe([target] {
        if (target) target->UIforeground();
    });
    return button;
}

// The HUD's groups by the corner or edge their panels are anchored to:
// when the window is small or the interface large, a crowded group shrinks
// toward its corner rather than run into its neighbour.
struct Groups {
    // BuildGroups fills these by position, and all share one type, so swapping two here or there
    // would still compile and send panels to the wrong corners.
    GameObject &topLeft, &top, &topRight, &centre, &bottomLeft, &bottom, &bottomRight;
};

Groups BuildGroups(eng::World& world, GameObject& canvas) {
    auto& apart = canvas.AddComponent<eng::ShrinkApart>();
    auto group = [&](const char* name, Vector2 pivot) -> GameObject& {
        GameObject& o = world.CreateGameObject(name);
        o.transform().SetParent(&canvas.transform(), false);
        auto& rect = o.AddComponent<eng::RectTransform>();
        // Each group covers the whole canvas, so an anchor inside it means the same place as on
        // the canvas. The groups differ only in their pivot, the point that stays put when a group
        // is scaled down.
        rect.Stretch();
        rect.SetPivot(pivot);
        apart.groups.push_back(&rect);
        return o;
    };
    // Braces evaluate from left to right, so the groups are created, and listed in the shrink
    // component, in this same order.
    const Groups groups{group("HUD Top Left", kTopLeft),        group("HUD Top", kTop),
                        group("HUD Top Right", kTopRight),      group("HUD Centre", kCentre),
                        group("HUD Bottom Left", kBottomLeft),  group("HUD Bottom", kBottom),
                        group("HUD Bottom Right", kBottomRight)};
    // The controls card and the hint line are read whole: the panels at the
    // corners make way for them.
    apart.firm = {groups.centre.GetComponent<eng::RectTransform>(), groups.bottom.GetComponent<eng::RectTransform>()};
    return groups;
}

// Points back, the way out toward the garage.
eng::Button& BuildGarageButton(eng::World& world, GameObject& canvas) {
    GameObject& o = Element(world, canvas, "GarageButton", {0.0f, 0.0f}, {32, 32}, {96, 96}, {0.0f, 0.0f});
    eng::Button& button = AddButton(o, Sprite::Disc(), kPanel);
    GameObject& arrow = Element(world, o, "GarageButtonIcon", kCentre, {}, {52, 52});
    // Half a turn on the icon alone; the disc that takes the clicks stays as it is.
    arrow.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    AddImage(arrow, Sprite::IconOf(Sprite::Icon::Arrow), kWhite);
    return button;
}

// The controls card, centred over the arena, and the hint line above the
// nitrous bar; both start hidden and the card fills them from the
// bindings.
void BuildControlsCard(eng::World& world, GameObject& canvas, GameObject& under) {
    // Here `canvas` is the centre group and `under` the bottom one, as Build passes them. The
    // component sits on a separate object and reaches both panels only through its fields.
    auto& controls = world.CreateGameObject("ControlsCard").AddComponent<ControlsCard>();
    GameObject& card = Element(world, canvas, "ControlsCardPanel", kCentre, {0, 20}, {1320, 820});
    AddImage(card, Sprite::Panel(28.0f), {0.03f, 0.04f, 0.08f, 0.88f});
    // Room below for the hint line over the nitrous bar.
    card.AddComponent<eng::FitToCanvas>().contentSize = {1360, 1060};
    controls.card = &HiddenGroup(card);
    AddText(Element(world, card, "ControlsTitle", kTop, {0, -58}, {1200, 70}), "Controls", 52, kWhite);
    struct Column {
        const char* name;
        const char* heading;
        float x, width;
        Color color;
        // A reference to the card's own field, so the assignment in the loop below lands in
        // `controls` even though the columns are const.
        eng::Handle<eng::Text>& label;
    };
    // `x` is a column's left edge, measured from the card's middle. The columns run -600 to -80,
    // -60 to 300 and 320 to 620, which leaves gaps of 20 and stays within the card's half width of
    // 660.
    const Column columns[] = {{"ControlsActions", "", -600, 520, kWhite, controls.actionColumn},
                              {"ControlsKeyboard", "Keyboard", -60, 360, kGold, controls.keyboardColumn},
                              {"ControlsPad", "Gamepad", 320, 300, kCyan, controls.padColumn}};
    // Elements are placed by their centre, so half the width is added to the left edge: the first
    // column goes to -600 + 260 = -340.
    for (const Column& c : columns) {
        AddText(
            Element(world, card, std::string(c.name) + "Heading", kTop, {c.x + c.width * 0.5f, -130}, {c.width, 44}),
            c.heading, 34, c.color, TextAnchor::MiddleLeft);
        // Fifteen rows above the preset line: sized so that the last one
        // ends clear of it.
        auto& label = AddText(Element(world, card, c.name, kTop, {c.x + c.width * 0.5f, -460}, {c.width, 600}), "", 27,
                              c.name == columns[0].name ? kWhite : c.color, TextAnchor::UpperLeft);
        // The label's box runs from 160 to 760 below the card's top, while the preset line begins
        // at 820 - 92 - 20 = 708. The font size and this spacing keep the text clear of it, not
        // the box, so check both when adding rows.
        label.lineSpacing = 1.05f;
        c.label = &label;
    }
    controls.presetOffer =
        &AddText(Element(world, card, "ControlsPresetOffer", {0.5f, 0.0f}, {0, 92}, {1200, 40}), "", 28, kGold);
    AddText(Element(world, card, "ControlsDismiss", {0.5f, 0.0f}, {0, 44}, {1200, 40}),
            "Press any key to drive. F1 shows this card again.", 28, {1.0f, 1.0f, 1.0f, 0.7f});

    // Its lower edge is at 120 - 29 = 91, just over the nitrous track, whose top is at 36 + 30 +
    // 15 = 81. Being in the same group, the two shrink together and keep that distance.
    GameObject& hint = Element(world, under, "ControlsHint", {0.5f, 0.0f}, {0, 120}, {900, 58});
    Panel(hint);
    controls.hint = &HiddenGroup(hint);
    controls.hintText = &AddText(Element(world, hint, "ControlsHintText", kCentre, {}, {880, 50}), "", 30, kWhite);
}

UIActionPhaseManager& AddHud(GameObject& canvas) {
    auto& hud = canvas.AddComponent<UIActionPhaseManager>();
    hud.foregroundTime = kForegroundTime;
    hud.alphaFadeInTime = kFadeInTime;
    hud.alphaFadeOutTime = kFadeOutTime;
    hud.softCurrencyAddingTime = kAddingTime;
    return hud;
}

}  // namespace

ActionHud ActionHudBuilder::Build(eng::World& world, AudioManager* audio) {
    GameObject& canvas = world.CreateGameObject("HUD Canvas");
    canvas.AddComponent<eng::Canvas>().sortOrder = 10;
    // The HUD and the managers below come before any panel, because the panel builders write
    // straight into their fields.
    UIActionPhaseManager& hud = AddHud(canvas);
    auto& farming = world.CreateGameObject("SoftCurrencyFarmingManager").AddComponent<SoftCurrencyFarmingManager>();
    auto& hardCurrency = world.CreateGameObject("HardCurrencyManager").AddComponent<HardCurrencyManager>();
    auto& ads = world.CreateGameObject("RewardedAdController").AddComponent<RewardedAdController>();
    auto& parts = world.CreateGameObject("CarPartManager").AddComponent<CarPartManager>();
    auto& marker = world.CreateGameObject("MinigameTargetMarker").AddComponent<MinigameTargetMarker>();
    parts.psPartCollectedPrefab = PickupEffects::CarPartCollected();
    parts.audioManager = audio;

    farming.psPrefabCoinCollected = PickupEffects::CoinCollected();
    hardCurrency.psHcCollectedPrefab = PickupEffects::HardCurrencyCollected();
    // Both currency managers are given the HUD, and the hard currency manager also the farming
    // manager. The car part manager is linked to neither and gets only its burst and the sounds.
    farming.canvasManager = &hud;
    farming.audioManager = audio;
    hardCurrency.canvasManager = &hud;
    hardCurrency.audioManager = audio;
    hardCurrency.softCurrencyFarmingManager = &farming;

    const Groups g = BuildGroups(world, canvas);
    BuildCurrencyPanel(world, g.topRight, hud);
    eng::Button& multiplier = BuildFarmingPanel(world, g.top, hud, farming);
    BuildHardCurrencyPanel(world, g.topRight, hardCurrency);
    BuildCarPartPanel(world, g.topRight, parts);
    // Straight on the canvas, because the arrow can stand at any edge and so has no corner to
    // shrink toward.
    BuildTargetArrow(world, canvas, marker);
    BuildMinigamePanel(world, g.topLeft, hud);
    BuildNotice(world, canvas, hud);
    BuildNitrousBar(world, g.bottom);
    eng::Button& camera = BuildCameraButton(world, g.bottomRight, hud);
    eng::Button& currency = BuildCurrencyButton(world, g.topRight, hud);
    eng::Button& garage = BuildGarageButton(world, g.bottomLeft);
    BuildControlsCard(world, g.centre, g.bottom);
    // Has to stay behind every builder call: a panel added to a group after this would not be in
    // the measurement.
    canvas.GetComponent<eng::ShrinkApart>()->Measure();
    // Filled by position. The four buttons share a type, so their order must match ActionHud's:
    // multiplier, currency, camera, garage, which is not the order they are built in. The result
    // holds references only; the objects belong to the world.
    return {canvas, hud, farming, hardCurrency, parts, marker, ads, multiplier, currency, camera, garage};
}
