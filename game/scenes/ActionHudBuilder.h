#pragma once

namespace eng {
class Button;
class GameObject;
class World;
}  // namespace eng

class AudioManager;
class CarPartManager;
class MinigameTargetMarker;
class HardCurrencyManager;
class RewardedAdController;
class SoftCurrencyFarmingManager;
class UIActionPhaseManager;

// The action phase's HUD, wired: what ActionHudBuilder::Build made.
struct ActionHud {
    eng::GameObject& canvas;
    UIActionPhaseManager& hud;
    SoftCurrencyFarmingManager& farming;
    HardCurrencyManager& hardCurrency;
    CarPartManager& carParts;
    MinigameTargetMarker& targetMarker;  // its arrow is built; the scene gives it the beacon, the car and the cameras
    RewardedAdController& rewardedAds;
    eng::Button& multiplierButton;  // "MultiplierButton": the multiplier offer, placement "2"
    eng::Button& currencyButton;    // "CurrencyButton": shows the currency panel for a while
    eng::Button& cameraButton;      // "CameraButton": the camera switcher subscribes to it
    eng::Button& garageButton;      // "GarageButton": the scene's way back to the garage subscribes to it
};

// Builds the HUD of the action phase on a canvas laid out for 1920x1080:
// the currency panel (top right, behind a coin button that shows it), the
// farming panel (top centre: amount, clock, time bar, multiplier ring and
// the multiplier offer button with its warning glow and the farming bonus
// badge), the hard currency panel, the car part count, the arrow toward a minigame's next target, the minigame panel
// (top left), the not-enough notice, the camera button and the button back to the garage (bottom left). Every label,
// image and panel is given to the HUD, the farming manager and the hard currency manager, and the managers to each
// other, with the HUD's timings and the pickup bursts of PickupEffects.
//
// Called inside the scene's build, before the components wake: the scene
// then sets the farming manager's coins (container, value, time, cap,
// tiers, pitch range, effect) and the hard currency manager's pickups
// (container, template, spawn positions, effect).
class ActionHudBuilder {
public:
    static ActionHud Build(eng::World& world, AudioManager* audio);
};
