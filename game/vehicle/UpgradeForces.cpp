#include "game/vehicle/UpgradeForces.h"

#include "engine/math/Mathf.h"

float UpgradeForces::ProgressOf(float capacity, int limit) {
    if (limit <= 0) return 1.0f;
    return eng::Mathf::Clamp01(capacity / static_cast<float>(limit));
}

// Counted in floats: a saved count of INT_MAX has no int after it.
float UpgradeForces::Progress(int count, int limit) { return ProgressOf(static_cast<float>(count) + 1.0f, limit); }

UpgradeForces UpgradeForces::Compute(const Settings& s) {
    const float m = s.mass;
    const float tN = Progress(s.nitroUpgrades, s.nitroUpgradesLimit);
    const float tE = Progress(s.engineUpgrades, s.engineUpgradesLimit);
    auto along = [](float lo, float hi, float t) { return lo + t * (hi - lo); };
    UpgradeForces out;
    out.rocketContinuosForce =
        along(m * s.tuning.minRocketContinuosForceCoef, m * s.tuning.maxRocketContinuosForceCoef, tN);
    out.rocketImpulseForce = along(m * s.tuning.minRocketImpulseForceCoef, m * s.tuning.maxRocketImpulseForceCoef, tN);
    out.maxDriveForce = along(m * s.tuning.minMaxDriveForceCoef, m * s.tuning.maxMaxDriveForceCoef, tE);
    // The controller works in a third of the nominal top speed.
    out.maxForwardSpeed = along(s.tuning.minMaxSpeedForward / 3.0f, s.tuning.maxMaxSpeedForward / 3.0f, tE);
    return out;
}
