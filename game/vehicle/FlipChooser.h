#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Which flip a stick asks for while the flip window is open. A stick no
// longer than kMinStickLength chooses nothing; otherwise the larger axis
// wins, and a tie goes to the sideways flips so that a sloppy diagonal
// never tips the car end over end.
class FlipChooser {
public:
    enum class Flip { None, Forward, Rearward, Right, Left };

    static constexpr float kMinStickLength = 0.3f;

    static Flip Choose(eng::Vector2 stick);
    static bool IsForwardPair(Flip flip) { return flip == Flip::Forward || flip == Flip::Rearward; }

    // `direction` laid flat on the ground plane and normalised; zero when
    // it points (almost) straight up or down.
    static eng::Vector3 FlatDirection(eng::Vector3 direction);
};
