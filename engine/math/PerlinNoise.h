#pragma once

namespace eng {

// Smooth gradient noise over the plane: the same point always gives the
// same value, nearby points give nearby values, and every value lies in
// 0..1 (0.5 on the integer grid). Camera shake and other wobbles sample it
// along a line to get a jitter that does not flicker.
class PerlinNoise {
public:
    static float Sample(float x, float y);
};

}  // namespace eng
