/*
 * Writes a recorded race run as versioned JSON text and reads it back with checks. Read loads the
 * file within a size limit and hands its text to Parse, which opens it, takes the members, checks
 * the times and the step count, and decodes the path last. A failure gives no value and a reason
 * in `error`, except that a missing file leaves the reason empty.
 */
#include "game/state/GhostFile.h"

#include <cmath>

#include "engine/platform/Paths.h"
#include "engine/platform/RegularFile.h"
#include "game/state/VersionedJson.h"

namespace {
constexpr int kMaxDepth = 8;

// A race time the file could hold: none negative, none past the clocks.
bool IsTime(double t) { return std::isfinite(t) && t >= 0.0 && t < 3600.0; }
}  // namespace

std::string GhostFile::FileName(int course) { return "race-" + std::to_string(course) + ".ghost"; }

std::string GhostFile::PathOf(int course) { return eng::Paths::persistentDataPath() + "/ghosts/" + FileName(course); }

std::string GhostFile::ToText() const {
    nlohmann::ordered_json body = {{"format", kFormat},    {"version", kVersion},  {"course", course}, {"car", car},
                                   {"wheels", wheels},     {"seconds", seconds},   {"rings", rings},   {"step", step},
                                   {"steps", path.size()}, {"path", path.Encode()}};
    return VersionedJson::Seal(std::move(body));
}

std::optional<GhostFile> GhostFile::Parse(std::string_view text, std::string& error) {
    auto opened = VersionedJson::Open(text, kFormat, kVersion, "ghost", kMaxDepth, error);
    if (!opened) return std::nullopt;
    const nlohmann::ordered_json& body = *opened;
    // at() throws on a missing member and get() on one of the wrong kind; the catch below turns
    // both into an error text.
    try {
        GhostFile g;
        g.course = body.at("course").get<int>();
        g.car = body.at("car").get<std::string>();
        g.wheels = body.at("wheels").get<std::string>();
        g.seconds = body.at("seconds").get<double>();
        g.rings = body.at("rings").get<std::vector<double>>();
        g.step = body.at("step").get<double>();
        const auto steps = body.at("steps").get<std::size_t>();
        bool timed = IsTime(g.seconds) && g.step > 0.001 && g.step <= 0.1 && !g.rings.empty();
        // Ring times may repeat but not fall, and none may pass the finish: with 25 seconds, rings
        // at 10 and 20 pass, while 20 and 10, or 10 and 30, do not.
        for (std::size_t i = 0; timed && i < g.rings.size(); ++i)
            timed = IsTime(g.rings[i]) && (i == 0 || g.rings[i] >= g.rings[i - 1]) && g.rings[i] <= g.seconds;
        if (!timed || steps == 0 || steps > kMaxSteps) {
            error = "its times or its number of steps do not add up";
            return std::nullopt;
        }
        // Decoded only now, so the step count handed over is already between 1 and kMaxSteps.
        auto path = GhostPath::Decode(body.at("path").get<std::string>(), steps, error);
        if (!path) return std::nullopt;
        g.path = std::move(*path);
        return g;
    } catch (const std::exception& e) {
        error = std::string("a member is missing or of the wrong kind (") + e.what() + ")";
        return std::nullopt;
    }
}

std::optional<GhostFile> GhostFile::Read(const std::string& path, std::string& error) {
    const eng::RegularFile::Result file = eng::RegularFile::Read(path, kMaxBytes);
    if (file.status != eng::RegularFile::Status::Ok) {
        error = file.status == eng::RegularFile::Status::Missing ? "" : file.error;
        return std::nullopt;
    }
    return Parse(file.text, error);
}
