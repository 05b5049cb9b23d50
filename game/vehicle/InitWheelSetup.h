#pragma once

#include "engine/core/Component.h"

namespace eng {
class Transform;
}

// On a wheel mounted on one of the car's pivots: left wheels turn round to
// face outward, and the car's brake pad for that corner moves onto the
// wheel's brake disc.
class InitWheelSetup : public eng::Component {
public:
    bool ajustarPastillaFreno = true;

    void Start() override;

private:
    void PlaceBrakePad(eng::Transform& pivot);
};
