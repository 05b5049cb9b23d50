#pragma once

namespace eng {

// How a force or torque added to a rigid body changes its velocity, with m
// the mass (or the inertia tensor for torques) and dt the physics step:
//   Force           continuous: velocity change = force * dt / m
//   Acceleration    continuous, mass ignored: velocity change = force * dt
//   Impulse         at once: velocity change = force / m
//   VelocityChange  at once, mass ignored: velocity change = force
// Continuous forces act on the next physics step; the other two change the
// velocity the moment they are added.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace eng
