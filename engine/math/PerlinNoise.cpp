#include "engine/math/PerlinNoise.h"

#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace eng {
namespace {

// A fixed integer hash of a grid corner picks one of eight unit gradients,
// so the noise needs no table and is the same on every machine.
std::uint32_t CornerHash(std::int32_t ix, std::int32_t iy) {
    std::uint32_t h = static_cast<std::uint32_t>(ix) * 0x8da6b343u ^ static_cast<std::uint32_t>(iy) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}

float CornerDot(std::int32_t ix, std::int32_t iy, float dx, float dy) {
    constexpr float kDiag = 0.70710678f;
    static constexpr float kGradients[8][2] = {{1, 0},         {-1, 0},         {0, 1},          {0, -1},
                                               {kDiag, kDiag}, {-kDiag, kDiag}, {kDiag, -kDiag}, {-kDiag, -kDiag}};
    const float* g = kGradients[CornerHash(ix, iy) & 7u];
    return g[0] * dx + g[1] * dy;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float PerlinNoise::Sample(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    const float bottom = Mathf::LerpUnclamped(CornerDot(ix, iy, dx, dy), CornerDot(ix + 1, iy, dx - 1, dy), u);
    const float top =
        Mathf::LerpUnclamped(CornerDot(ix, iy + 1, dx, dy - 1), CornerDot(ix + 1, iy + 1, dx - 1, dy - 1), u);
    // Unit gradients keep the raw noise within +-sqrt(1/2); scale that onto 0..1.
    return Mathf::Clamp01(0.5f + Mathf::LerpUnclamped(bottom, top, v) * 0.70710678f);
}

}  // namespace eng
