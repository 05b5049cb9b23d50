#pragma once

#include "engine/core/Component.h"

// A plain games-services sign-in of its own as the scene starts, with the
// outcome logged; it keeps nothing and loads nothing.
class GooglePlayServicesInit : public eng::Component {
public:
    void Start() override;
};
