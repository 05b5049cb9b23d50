#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}

// Hides `objectToDisable` when the game runs on the PC edition of the
// games platform; elsewhere it leaves it alone.
class DisableOnGooglePlayPC : public eng::Component {
public:
    eng::Handle<eng::GameObject> objectToDisable;

    void Awake() override;
    bool IsGooglePlayPC();
};
