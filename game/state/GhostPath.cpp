/*
 * Rounds recorded poses to whole numbers, and turns those into compact text and back. Add appends
 * seven units per pose to steps_, the one store that At, Sample and Encode read. Encode takes
 * second differences per component, packs them as zigzag varints and writes base 64; Decode undoes
 * these stages in reverse and returns a path only once each step has been read and found
 * plausible. A change to a stage on one side needs its match on the other, or stored paths no
 * longer read back.
 */
#include "game/state/GhostPath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// A position beyond 10 km, or a second difference no car could make in a
// step, is a damaged path, not a race.
constexpr std::int64_t kMaxPosition = 10'000'000;
constexpr std::int64_t kMaxSecondDifference = std::int64_t{1} << 40;

// Writes no '=' padding: n bytes in the last group give n + 1 characters, so a single byte becomes
// two. FromBase64 depends on this, as '=' is outside the alphabet and refused.
std::string Base64(const std::vector<unsigned char>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t block = 0;
        for (std::size_t k = 0; k < 3; ++k) block = block << 8 | (k < n ? bytes[i + k] : 0u);
        for (std::size_t k = 0; k <= n; ++k) text += kAlphabet[block >> (18 - 6 * k) & 63u];
    }
    return text;
}

std::optional<std::vector<unsigned char>> FromBase64(std::string_view text) {
    std::vector<unsigned char> bytes;
    std::uint32_t block = 0;
    int bits = 0;
    for (const char c : text) {
        // The search covers 64 entries only, so that the terminating zero of kAlphabet cannot
        // match.
        const char* at = std::find(kAlphabet, kAlphabet + 64, c);
        if (at == kAlphabet + 64) return std::nullopt;
        block = block << 6 | static_cast<std::uint32_t>(at - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>(block >> bits & 0xffu));
        }
    }
    // Up to six bits can be left over here. In text from Base64 they are the zeros that filled its
    // last character, so they make no byte.
    return bytes;
}

void PutVarint(std::vector<unsigned char>& out, std::int64_t value) {
    // Zigzag: small magnitudes of either sign take few bytes.
    auto u = (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    // Seven bits go in each byte, lowest first, with the top bit set while more follow: 100
    // becomes 200 by zigzag and is written as 0xC8 0x01.
    while (u >= 0x80) {
        out.push_back(static_cast<unsigned char>(u | 0x80));
        u >>= 7;
    }
    out.push_back(static_cast<unsigned char>(u));
}

// Moves `at` past the bytes it reads. Gives none when the bytes end before one with a clear top
// bit, or after ten bytes without one. Undoing the zigzag turns 5 into 2 ^ -1, which is -3.
std::optional<std::int64_t> GetVarint(const std::vector<unsigned char>& in, std::size_t& at) {
    std::uint64_t u = 0;
    for (int shift = 0; shift < 64 && at < in.size(); shift += 7) {
        const unsigned char byte = in[at++];
        u |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
    }
    return std::nullopt;
}

std::int64_t Quantise(float value, double unit) { return std::llround(static_cast<double>(value) / unit); }

}  // namespace

void GhostPath::Add(const Pose& pose) {
    eng::Quaternion q = pose.rotation.normalized();
    // q and -q turn alike: the one nearer the last step keeps the
    // differences small and the interpolation on the short way round.
    if (!steps_.empty()) {
        const Pose last = At(steps_.size() - 1);
        if (eng::Quaternion::Dot(q, last.rotation) < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    }
    const double r = 1.0 / kRotationUnits;
    steps_.push_back({Quantise(pose.position.x, kMetresPerUnit), Quantise(pose.position.y, kMetresPerUnit),
                      Quantise(pose.position.z, kMetresPerUnit), Quantise(q.x, r), Quantise(q.y, r), Quantise(q.z, r),
                      Quantise(q.w, r)});
}

GhostPath::Pose GhostPath::PoseOf(const Units& u) {
    const auto m = [](std::int64_t v) { return static_cast<float>(static_cast<double>(v) * kMetresPerUnit); };
    const auto r = [](std::int64_t v) { return static_cast<float>(static_cast<double>(v) / kRotationUnits); };
    // Rounding leaves the stored quaternion slightly off unit length, so it is normalised again.
    return {{m(u[0]), m(u[1]), m(u[2])}, eng::Quaternion{r(u[3]), r(u[4]), r(u[5]), r(u[6])}.normalized()};
}

GhostPath::Pose GhostPath::At(std::size_t step) const {
    if (steps_.empty()) return {{}, eng::Quaternion::identity()};
    return PoseOf(steps_[std::min(step, steps_.size() - 1)]);
}

GhostPath::Pose GhostPath::Sample(double step) const {
    // Comes before the cast below, since converting a negative value such as -2.0 to an unsigned
    // type is undefined.
    if (steps_.empty() || step <= 0.0) return At(0);
    const auto before = static_cast<std::size_t>(step);
    if (before + 1 >= steps_.size()) return At(steps_.size() - 1);
    // Step 12.25 blends a quarter of the way from pose 12 to pose 13.
    const Pose a = At(before), b = At(before + 1);
    const auto t = static_cast<float>(step - static_cast<double>(before));
    return {eng::Vector3::Lerp(a.position, b.position, t), eng::Quaternion::Slerp(a.rotation, b.rotation, t)};
}

std::string GhostPath::Encode() const {
    std::vector<unsigned char> bytes;
    Units last{}, lastStep{};
    for (const Units& u : steps_) {
        for (std::size_t c = 0; c < u.size(); ++c) {
            // For 1000, 1020, 1041 the steps are 1000, 20, 21 and the numbers written 1000, -980,
            // 1; the first two are large because both histories start at zero.
            const std::int64_t step = u[c] - last[c];
            PutVarint(bytes, step - lastStep[c]);
            lastStep[c] = step;
        }
        last = u;
    }
    return Base64(bytes);
}

bool GhostPath::Plausible(const Units& u) {
    for (std::size_t c = 0; c < 3; ++c)
        if (std::llabs(u[c]) > kMaxPosition) return false;
    double norm = 0.0;
    for (std::size_t c = 3; c < 7; ++c) {
        if (std::llabs(u[c]) > static_cast<std::int64_t>(kRotationUnits) + 1) return false;
        norm += static_cast<double>(u[c]) * static_cast<double>(u[c]);
    }
    // A whole-number unit quaternion is off its unit length by a few units
    // at most; far off, it is no rotation.
    return std::abs(std::sqrt(norm) - kRotationUnits) < kRotationUnits * 0.01;
}

std::optional<GhostPath> GhostPath::Decode(std::string_view text, std::size_t steps, std::string& error) {
    const auto bytes = FromBase64(text);
    if (!bytes) {
        error = "its path holds a character that is not base 64";
        return std::nullopt;
    }
    GhostPath path;
    path.steps_.reserve(steps);
    std::size_t at = 0;
    Units last{}, lastStep{};
    for (std::size_t i = 0; i < steps; ++i) {
        Units u{};
        for (std::size_t c = 0; c < u.size(); ++c) {
            const auto second = GetVarint(*bytes, at);
            if (!second || std::llabs(*second) > kMaxSecondDifference) {
                error = "its path is cut short at step " + std::to_string(i) + " of " + std::to_string(steps);
                return std::nullopt;
            }
            // Two running sums undo Encode: 1000, -980, 1 give steps 1000, 20, 21 and so positions
            // 1000, 1020, 1041.
            lastStep[c] += *second;
            u[c] = last[c] + lastStep[c];
        }
        if (!Plausible(u)) {
            error = "its path leaves the world at step " + std::to_string(i);
            return std::nullopt;
        }
        path.steps_.push_back(u);
        last = u;
    }
    // Bytes left over mean that the text and the caller's step count disagree, so the path is
    // refused rather than shortened.
    if (at != bytes->size()) {
        error = "its path runs on past its " + std::to_string(steps) + " steps";
        return std::nullopt;
    }
    return path;
}
