#pragma once

#include <string>

namespace eng {
class GameObject;
class World;
}  // namespace eng

// The race ghost's body: the shape of a car the arena knows, with its
// wheels, in one see-through pale material that casts no shadow. It is
// made of meshes alone, with no body, collider, sound or light control,
// so that it can share the arena with the car without touching it or
// anything the simulation reads.
class GhostCarBody {
public:
    // The car's template name as the arena names it ("Rocket Car", "Hatch",
    // ...), and the wheels' ("Street", ...; empty for the car's own). None,
    // with a warning, for a car this build does not know.
    static eng::GameObject* Build(eng::World& world, const std::string& car, const std::string& wheels);
};
