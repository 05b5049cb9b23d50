/*
 * Gives one reader its own copy of the car's input asset and keeps the player's rebindings applied
 * to it. The constructor loads the file, or the built-in bindings if that fails, and looks up each
 * action once. From then on the action pointers lead either into the asset or to nothing_, so an
 * accessor always has an action to return. Enabling, reading an action and listing them first
 * compare the rebindings' revision with the one applied.
 */
#include "game/vehicle/CarInputMap.h"

#include <set>

#include "CarInputMapBuiltin.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "game/vehicle/ReservedKeys.h"

namespace {
constexpr const char* kMapName = "CarMain";

// Every reader of the car loads the asset; a broken file is reported once.
bool FirstReport(const std::string& path) {
    static std::set<std::string> reported;
    // insert() reports true only for a path not seen before, and the set is shared by all
    // wrappers.
    return reported.insert(path).second;
}
}  // namespace

std::string CarInputMap::DefaultAssetPath() { return eng::Paths::assetsPath() + "/input/CarInputMap.inputactions"; }

CarInputMap::CarInputMap() : CarInputMap(DefaultAssetPath()) {}

CarInputMap::CarInputMap(const std::string& assetPath) : path_(assetPath) {
    std::string error;
    asset_ = eng::InputActionAsset::Load(assetPath, error);
    if (!asset_) {
        if (FirstReport(assetPath))
            eng::Log::Error("The car's input could not be read: " + error + "; the built-in bindings are used");
        std::string builtinError;
        asset_ = eng::InputActionAsset::FromJson(kCarInputMapBuiltin, "the built-in bindings", builtinError);
        // With no asset at all, the action pointers keep their initial target, nothing_.
        if (!asset_) return;
    }
    eng::InputActionMap* map = asset_->FindActionMap(kMapName);
    if (!map) eng::Log::Error(path_ + ": the asset has no action map \"" + kMapName + "\"");
    pitchAndYaw_ = Lookup(map, "PitchAndYaw");
    throttle_ = Lookup(map, "Throttle");
    brake_ = Lookup(map, "Brake");
    rocket_ = Lookup(map, "Rocket");
    rocketImpulse_ = Lookup(map, "RocketImpulse");
    jump_ = Lookup(map, "Jump");
    smash_ = Lookup(map, "Smash");
    rollRight_ = Lookup(map, "RollRight");
    rollLeft_ = Lookup(map, "RollLeft");
    look_ = Lookup(map, "Look");
    ApplyOverrides();
}

CarInputMap::~CarInputMap() = default;

std::function<eng::Vector2()> CarInputMap::LookReader() {
    auto map = std::make_shared<CarInputMap>();
    map->Enable();
    // The lambda shares ownership of the map, so copies of the reader use the same one, and it
    // goes when the last copy does.
    return [map] { return map->Look().ReadValue<eng::Vector2>(); };
}

eng::InputAction* CarInputMap::Lookup(eng::InputActionMap* map, const char* name) {
    // The constructor has already logged the missing map, so its actions are not reported one by
    // one.
    if (!map) return &nothing_;
    if (eng::InputAction* action = map->FindAction(name)) return action;
    eng::Log::Error(path_ + ": the map \"" + kMapName + "\" has no action \"" + name + "\"");
    return &nothing_;
}

void CarInputMap::PointAllAtNothing() {
    for (eng::InputAction** a : {&pitchAndYaw_, &throttle_, &brake_, &rocket_, &rocketImpulse_, &jump_, &smash_,
                                 &rollRight_, &rollLeft_, &look_})
        *a = &nothing_;
}

void CarInputMap::Enable() {
    // Applied before enabling, so the asset does not start on outdated bindings.
    ApplyOverrides();
    if (asset_) asset_->Enable();
}

// The player's rebindings (a replayed run's while it plays), applied again
// whenever they have changed since. The keys the game reads itself are
// kept from them first, however the rebinding file came to name one.
void CarInputMap::ApplyOverrides() {
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!asset_ || !input) return;
    eng::InputBindingOverrides& overrides = input->overridesInEffect();
    // An empty list means that no keys are reserved yet. They must be set before the overrides go
    // onto the asset below.
    if (overrides.reserved().empty()) overrides.Reserve(ReservedKeys::Paths());
    // Accessors come through here on every call, so the asset is only rewritten when the revision
    // differs.
    if (asset_->appliedOverrides() != overrides.revision()) asset_->ApplyOverrides(overrides);
}

void CarInputMap::Disable() {
    if (asset_) asset_->Disable();
}

void CarInputMap::Dispose() {
    // The pointers lead into the asset, so they are turned away before it is destroyed; the other
    // way round they would dangle.
    PointAllAtNothing();
    asset_.reset();
}

std::optional<std::string> CarInputMap::bindingMask() const { return asset_ ? asset_->bindingMask() : std::nullopt; }

void CarInputMap::SetBindingMask(std::optional<std::string> mask) {
    // Without an asset the mask is dropped, not kept for later.
    if (asset_) asset_->SetBindingMask(std::move(mask));
}

std::optional<std::vector<eng::InputControl::Device>> CarInputMap::devices() const {
    return asset_ ? asset_->devices() : std::nullopt;
}

void CarInputMap::SetDevices(std::optional<std::vector<eng::InputControl::Device>> devices) {
    if (asset_) asset_->SetDevices(std::move(devices));
}

std::vector<eng::InputControlScheme> CarInputMap::controlSchemes() const {
    return asset_ ? asset_->controlSchemes() : std::vector<eng::InputControlScheme>{};
}

std::vector<eng::InputAction*> CarInputMap::actions() {
    ApplyOverrides();
    return asset_ ? asset_->actions() : std::vector<eng::InputAction*>{};
}
