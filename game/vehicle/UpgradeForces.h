#pragma once

#include "game/vehicle/CarTuning.h"

// The car's rocket forces, drive force and top speed by its upgrades. Each
// upgrade track moves a value from its lowest to its highest setting by
// (count + 1) / limit of the way, so a car at limit - 1 upgrades or more
// has the top values and a new car already has one step.
class UpgradeForces {
public:
    struct Settings {
        float mass = 1.0f;
        int nitroUpgrades = 0;
        int nitroUpgradesLimit = 1;
        int engineUpgrades = 0;
        int engineUpgradesLimit = 1;
        // The lowest and highest settings of each track.
        UpgradeTuning tuning;
    };

    float rocketContinuosForce = 0.0f;
    float rocketImpulseForce = 0.0f;
    float maxDriveForce = 0.0f;
    float maxForwardSpeed = 0.0f;

    static UpgradeForces Compute(const Settings& settings);
    // How far along its track an upgrade count is, 0..1. A limit of 0 or
    // less (a broken table) counts as fully upgraded instead of dividing
    // by zero.
    static float Progress(int count, int limit);
    // The same with the count already turned into a capacity (count + 1).
    static float ProgressOf(float capacity, int limit);
};
