#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace eng {

// Shakes a transform's local position about where it stands when the shake
// starts, and puts it back there at the end. The shake jumps between
// `vibrato` points per second, each at up to `strength` along each axis
// (an axis of strength 0 stays still); each jump turns back from the last
// one, off by up to `randomness` degrees (0 shakes along one line, 180 in
// any direction). With `fadeOut` the points close in on the start as the
// shake runs. The points come from eng::Random, so a seed repeats them.
class ShakeTween : public Tween {
public:
    ShakeTween(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut);

protected:
    void Begin() override;
    void Render(int loop, float loopTime) override;

private:
    Vector3 NextDirection(Vector3 previous) const;

    Handle<Transform> transform_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Vector3 origin_;
    std::vector<Vector3> points_;  // origin first and last
};

}  // namespace eng
