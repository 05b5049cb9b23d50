#pragma once

#include "engine/core/Component.h"

namespace eng {

// Clips the children of its object to the object's rectangle (its
// bounding box on screen, for a turned element): what lies outside is
// neither drawn nor hit by the pointer. Masks nest by intersection.
class RectMask : public Component {};

}  // namespace eng
