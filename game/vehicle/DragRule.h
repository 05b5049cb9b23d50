#pragma once

// The car's linear and angular damping for one physics step. Water wins
// over everything; with two or fewer wheels down the car counts as
// airborne (so a car balanced on two wheels already spins freely), and the
// linear drag only bites above the top speed of the state it is in.
class DragRule {
public:
    struct Settings {
        float angularDragOnAir = 3.5f;
        float maxVelocityOnAir = 50.0f;
        float maxVelocityOnFloor = 50.0f;
        float airDragOnMaxVelocity = 4.0f;
        float floorDragOnMaxVelocity = 4.0f;
        float waterDrag = 0.0f;
        float waterAngularDrag = 0.0f;
    };
    struct Damping {
        float linear = 0.0f;
        float angular = 0.0f;
        bool operator==(const Damping&) const = default;
    };

    static Damping For(const Settings& settings, int groundedWheels, float speed, bool inWater);
};
