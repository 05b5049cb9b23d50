#pragma once

#include <functional>
#include <string>

namespace eng {

class GameObject;

// A template of a game object: a name and the code that fills a fresh
// object with its components and children. World::Instantiate makes copies
// named "<name>(Clone)".
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace eng
