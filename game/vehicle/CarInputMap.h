#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/math/Vector2.h"

// The car's input actions: one reader's own instance of the input asset,
// with an accessor per action of the map "CarMain". Each reader creates its
// own wrapper and enables and disables it with itself.
//
// The player's rebindings (the input system's binding overrides) are put
// over the asset when the wrapper is created, and again by the first
// accessor called after they have changed, so a rebinding made while the
// car drives (on the pause overlay, on the controls card) counts at once.
//
// A missing or broken asset is logged as an error naming the file and the
// fault (once per file), and the wrapper reads the shipped bindings built
// into the game instead. A missing map or action is logged as an error
// naming the file; its accessor then hands out an action bound to nothing.
class CarInputMap {
public:
    CarInputMap();
    explicit CarInputMap(const std::string& assetPath);
    ~CarInputMap();
    CarInputMap(const CarInputMap&) = delete;
    CarInputMap& operator=(const CarInputMap&) = delete;

    static std::string DefaultAssetPath();
    // The look stick, read through an input map of its own that stays
    // enabled as long as the reader lives: what the scenes turn their
    // cameras by.
    static std::function<eng::Vector2()> LookReader();

    void Enable();
    void Disable();
    // Destroys the asset; the accessors read nothing afterwards.
    void Dispose();

    // Null once disposed.
    eng::InputActionAsset* asset() { return asset_.get(); }
    std::optional<std::string> bindingMask() const;
    void SetBindingMask(std::optional<std::string> mask);
    std::optional<std::vector<eng::InputControl::Device>> devices() const;
    void SetDevices(std::optional<std::vector<eng::InputControl::Device>> devices);
    std::vector<eng::InputControlScheme> controlSchemes() const;
    std::vector<eng::InputAction*> actions();

    eng::InputAction& PitchAndYaw() { return Current(pitchAndYaw_); }
    eng::InputAction& Throttle() { return Current(throttle_); }
    eng::InputAction& Brake() { return Current(brake_); }
    eng::InputAction& Rocket() { return Current(rocket_); }
    eng::InputAction& RocketImpulse() { return Current(rocketImpulse_); }
    eng::InputAction& Jump() { return Current(jump_); }
    eng::InputAction& Smash() { return Current(smash_); }
    eng::InputAction& RollRight() { return Current(rollRight_); }
    eng::InputAction& RollLeft() { return Current(rollLeft_); }
    eng::InputAction& Look() { return Current(look_); }

private:
    eng::InputAction* Lookup(eng::InputActionMap* map, const char* name);
    eng::InputAction& Current(eng::InputAction* action) {
        ApplyOverrides();
        return *action;
    }
    void ApplyOverrides();
    void PointAllAtNothing();

    std::string path_;
    std::unique_ptr<eng::InputActionAsset> asset_;
    eng::InputAction nothing_;  // never enabled, bound to nothing
    eng::InputAction* pitchAndYaw_ = &nothing_;
    eng::InputAction* throttle_ = &nothing_;
    eng::InputAction* brake_ = &nothing_;
    eng::InputAction* rocket_ = &nothing_;
    eng::InputAction* rocketImpulse_ = &nothing_;
    eng::InputAction* jump_ = &nothing_;
    eng::InputAction* smash_ = &nothing_;
    eng::InputAction* rollRight_ = &nothing_;
    eng::InputAction* rollLeft_ = &nothing_;
    eng::InputAction* look_ = &nothing_;
};
