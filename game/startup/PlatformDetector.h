#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}

// Shows `miBoton` only when the game runs on the PC edition of the games
// platform; everywhere else, this desktop build included, it stays hidden.
class PlatformDetector : public eng::Component {
public:
    eng::Handle<eng::GameObject> miBoton;

    void Awake() override;
    bool IsGooglePlayPC();
};
