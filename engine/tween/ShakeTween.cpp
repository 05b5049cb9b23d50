#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

namespace eng {

ShakeTween::ShakeTween(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                       bool fadeOut)
    : Tween(duration),
      transform_(&transform),
      strength_(strength),
      vibrato_(std::max(vibrato, 1)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {
    SetEase(Ease::Linear);
    SetTarget(&transform);
}

Vector3 ShakeTween::NextDirection(Vector3 previous) const {
    Vector3 axis = Vector3::Cross(previous, Random::onUnitSphere(Random::Effects())).normalized();
    if (axis == Vector3::zero()) axis = Vector3::Cross(previous, Vector3::up()).normalized();
    if (axis == Vector3::zero()) axis = Vector3::right();
    return Quaternion::AngleAxis(Random::Range(Random::Effects(), -randomness_, randomness_), axis) * -previous;
}

void ShakeTween::Begin() {
    Transform* t = transform_.get();
    origin_ = t ? t->localPosition() : Vector3::zero();
    const int jumps = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration())));
    points_.assign(1, origin_);
    // A shake begins in a frame: it draws from the effects' source.
    Vector3 direction = Random::onUnitSphere(Random::Effects());
    for (int i = 1; i < jumps; ++i) {
        const float reach = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(jumps) : 1.0f;
        points_.push_back(origin_ + Vector3::Scale(direction, strength_) * reach);
        direction = NextDirection(direction);
    }
    points_.push_back(origin_);
}

void ShakeTween::Render(int, float loopTime) {
    Transform* t = transform_.get();
    if (!t || points_.size() < 2) return;
    const float along = EasedProgress(loopTime) * static_cast<float>(points_.size() - 1);
    // The cap keeps i + 1 valid at full progress, where the interpolation ends on the origin.
    const std::size_t i = std::min(static_cast<std::size_t>(along), points_.size() - 2);
    t->SetLocalPosition(Vector3::Lerp(points_[i], points_[i + 1], along - static_cast<float>(i)));
}

}  // namespace eng
