#include "game/vehicle/AirControlRule.h"

#include <cmath>

#include "engine/math/Mathf.h"

eng::Vector3 AirControlRule::Torque(const Settings& s, const Input& in, eng::Vector3 w) {
    eng::Vector3 torque;
    const bool rollLimitLeavesRoom = std::fabs(w.z) < s.maxRollVelocity;
    if (s.tiltCurve && rollLimitLeavesRoom) {
        float tilt = eng::Mathf::Clamp(in.sidewaysAcceleration * s.tiltScaler, -1.0f, 1.0f);
        torque.z -= s.tiltCurve->Evaluate(tilt) * s.rollDPS;
    }
    const bool stickIsSideways = std::fabs(in.stick.y) <= std::fabs(in.stick.x);
    if (in.brakeHeld) {
        if (rollLimitLeavesRoom && stickIsSideways) torque.z -= in.stick.x * s.rollDPS;
    } else if (std::fabs(w.y) < s.maxYawVelocity && stickIsSideways) {
        torque.y += in.stick.x * s.yawDPS;
    }
    if (std::fabs(w.x) < s.maxPitchVelocity && !stickIsSideways) torque.x += in.stick.y * s.pitchDPS;
    // Rolling right is a negative turn about z; each button is only held
    // back by the limit in its own direction.
    if (in.rollRightHeld && w.z > -s.maxRollVelocity) torque.z -= s.rollDPS;
    if (in.rollLeftHeld && w.z < s.maxRollVelocity) torque.z += s.rollDPS;
    return torque;
}
