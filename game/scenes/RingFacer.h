#pragma once

#include "engine/core/Component.h"

// Turns a course ring about the vertical so that it shows its full circle
// to the camera, whichever way the car comes at it: the ring's forward
// axis points away from the camera, along the way through. Once its
// trigger is spent the ring stays as it was, so that its burst flies on
// the way the car went.
class RingFacer : public eng::Component {
public:
    void LateUpdate() override;
};
