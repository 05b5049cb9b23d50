#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// An object (a coin) that bobs up by `bounceHeight` and back for as long
// as it lives, each way in `bounceDuration` seconds.
class SoftCurrencyAnimation : public eng::Component {
public:
    float bounceDuration = 1.0f;
    float bounceHeight = 0.5f;
    eng::Vector3 initialPosition;

    void Start() override;
};
