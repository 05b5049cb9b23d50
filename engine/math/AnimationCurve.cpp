/*
 * Evaluates a scalar curve through time-sorted keys and converts it to and from JSON. The
 * constructor and AddKey both keep the keys sorted, with keys of equal time in the order they
 * came, because the binary search in Evaluate depends on it.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Here s runs from 0 to 1 between the keys, and span turns slopes per time unit into slopes per s.
// From (0, 0) to (2, 10) with flat tangents, time 1 gives s = 0.5, h00 = h01 = 0.5 and a value of
// 5.
float HermiteBetween(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;  // two keys at one time: the later one wins
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// A missing member gives the fallback, while one that is not a number or not finite gives no
// value. An empty fallback therefore makes the member required.
std::optional<float> NumberAt(const nlohmann::json& key, const char* name, std::optional<float> fallback) {
    auto it = key.find(name);
    if (it == key.end()) return fallback;
    if (!it->is_number()) return std::nullopt;
    const float v = it->get<float>();
    return std::isfinite(v) ? std::optional<float>(v) : std::nullopt;
}

std::optional<Keyframe> KeyFromJson(const nlohmann::json& key) {
    if (!key.is_object()) return std::nullopt;
    auto time = NumberAt(key, "time", std::nullopt);
    auto value = NumberAt(key, "value", std::nullopt);
    auto in = NumberAt(key, "inTangent", 0.0f);
    auto out = NumberAt(key, "outTangent", 0.0f);
    if (!time || !value || !in || !out) return std::nullopt;
    return Keyframe{*time, *value, *in, *out};
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two equal times would divide by zero, so the slope is then 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also catches NaN
    if (time >= keys_.back().time) return keys_.back().value;
    // The returns above rule out both ends, so next and next - 1 both exist. With keys at 0, 1, 1
    // and 2, time 1 picks the second key at 1 and the key at 2.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, EarlierKey);
    return HermiteBetween(*(next - 1), *next, time);
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    keys_.insert(at, key);
}

// One bad entry rejects the whole list, while an empty array gives an empty curve.
std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json) {
    const nlohmann::json* list = &json;
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end()) return std::nullopt;
        list = &*it;
    }
    if (!list->is_array()) return std::nullopt;
    std::vector<Keyframe> keys;
    for (const nlohmann::json& entry : *list) {
        auto key = KeyFromJson(entry);
        if (!key) return std::nullopt;
        keys.push_back(*key);
    }
    return AnimationCurve(std::move(keys));
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Keyframe& k : keys_)
        list.push_back(
            {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return {{"keys", list}};
}

}  // namespace eng
