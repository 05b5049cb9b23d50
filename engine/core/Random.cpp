#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/math/Mathf.h"

namespace eng {

std::mt19937& Random::Engine() {
    static std::mt19937 engine;  // the generator's documented default seed until InitState
    return engine;
}

std::mt19937& Random::Effects() {
    static std::mt19937 effects;
    return effects;
}

void Random::InitState(std::uint32_t seed) {
    Engine().seed(seed);
    Effects().seed(seed);
}

std::string Random::SaveState() {
    std::ostringstream out;
    out << Engine();
    return out.str();
}

bool Random::LoadState(const std::string& text) {
    std::istringstream in(text);
    std::mt19937 loaded;
    in >> loaded;
    if (in.fail()) return false;
    Engine() = loaded;
    return true;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The span of two ints always fits in 32 unsigned bits. Draws above the
    // last whole multiple of the span are rejected so that no value is
    // favoured.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw;
    do draw = Engine()();
    while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

namespace {
float UnitDraw(std::mt19937& source) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    return static_cast<float>(static_cast<double>(source()) / kMax);
}
}  // namespace

float Random::value() { return UnitDraw(Engine()); }

float Random::Range(float min, float max) { return Range(Engine(), min, max); }

float Random::Range(std::mt19937& source, float min, float max) {
    // Float rounding can step just past an end; the ends are promised.
    const float v = min + (max - min) * UnitDraw(source);
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

Vector3 Random::onUnitSphere() { return onUnitSphere(Engine()); }

Vector3 Random::onUnitSphere(std::mt19937& source) {
    // Uniform height and uniform angle around the axis cover the sphere
    // evenly (Archimedes' hat-box theorem).
    const float z = Range(source, -1.0f, 1.0f);
    const float angle = Range(source, 0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    // The cube root spreads points evenly over the volume, not the radius.
    return onUnitSphere() * std::cbrt(value());
}

}  // namespace eng
