/*
 * Turns a car's tuning from JSON text into a CarTuning and back again. EachField is the single
 * table of groups, keys, members and ranges, and the unknown-key check, the reading and the
 * writing are three visitors run over it. Load fetches the text and hands it to FromJson, which
 * parses it, warns about stray keys and then lays the file's values over a copy of the built-in
 * tuning. A fault in the text as a whole gives back the built-in tuning, while a fault in one
 * group or field costs just that part. Faults reach the caller through the log, not through the
 * return value.
 */
#include "game/vehicle/CarTuningFile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RegularFile.h"

using Json = nlohmann::ordered_json;

namespace {

// 1,048,576 bytes, the size limit Load passes to the file read.
constexpr std::size_t kMaxBytes = 1 << 20;
// The deepest shape ToJson writes has five levels: root, group, curve, "keys" array and keyframe,
// so 16 leaves ample room.
constexpr int kMaxDepth = 16;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The values a field may take; anything outside is a typing slip, not a
// car anyone meant to build.
struct Range {
    // Both ends are inclusive, because FieldReader::Number refuses just what lies below min or
    // above max. The infinite defaults make kAny accept every finite number.
    double min = -kInf;
    double max = kInf;
};
constexpr Range kAny{};
constexpr Range kNonNegative{0.0, kInf};
constexpr Range kNonPositive{-kInf, 0.0};
constexpr Range kGripShift{-1.0, 1.0};

// The one table of the file's fields, for reading and for writing.
// `Tuning` is CarTuning or const CarTuning.
template <class Tuning, class Visit>
void EachField(Tuning& t, Visit&& v) {
    // Members are handed over by reference, so with a mutable Tuning the visitor writes straight
    // into `t`. The member's type picks the matching FieldReader::Read or ToValue overload. The
    // order of the calls is also the order of the keys in the written JSON.
    auto& s = t.skills;
    // The bool and curve overloads of Read ignore the range, so kAny merely fills the slot for
    // such fields.
    v("skills", "carCanJumpFirst", s.carCanJumpFirst, kAny);
    v("skills", "carCanRocketContinuous", s.carCanRocketContinuous, kAny);
    v("skills", "carCanFlip", s.carCanFlip, kAny);
    v("skills", "carCanJumpSecond", s.carCanJumpSecond, kAny);
    v("skills", "carCanRocketImpulse", s.carCanRocketImpulse, kAny);
    v("skills", "carCanMagnetic", s.carCanMagnetic, kAny);
    v("skills", "carCanSmash", s.carCanSmash, kAny);
    auto& d = t.drive;
    v("drive", "gravityScale", d.gravityScale, kNonNegative);
    v("drive", "fallingGravityScale", d.fallingGravityScale, kNonNegative);
    v("drive", "pitchDPS", d.pitchDPS, kNonNegative);
    v("drive", "rollDPS", d.rollDPS, kNonNegative);
    v("drive", "yawDPS", d.yawDPS, kNonNegative);
    v("drive", "maxPitchVelocity", d.maxPitchVelocity, kNonNegative);
    v("drive", "maxRollVelocity", d.maxRollVelocity, kNonNegative);
    v("drive", "maxYawVelocity", d.maxYawVelocity, kNonNegative);
    v("drive", "angularDragOnAir", d.angularDragOnAir, kNonNegative);
    v("drive", "maxVelocityOnAir", d.maxVelocityOnAir, kNonNegative);
    v("drive", "maxVelocityOnFloor", d.maxVelocityOnFloor, kNonNegative);
    v("drive", "airDragOnMaxVelocity", d.airDragOnMaxVelocity, kNonNegative);
    v("drive", "floorDragOnMaxVelocity", d.floorDragOnMaxVelocity, kNonNegative);
    v("drive", "magneticForceVsAttitude", d.magneticForceVsAttitude, kAny);
    v("drive", "isTurnByGyroActivated", d.isTurnByGyroActivated, kAny);
    v("drive", "gyroAttitudeTorqueConversion", d.gyroAttitudeTorqueConversion, kAny);
    v("drive", "gyroScaler", d.gyroScaler, kAny);
    v("drive", "isContrailSpeedAvailable", d.isContrailSpeedAvailable, kAny);
    v("drive", "speedEvents", d.speedEvents, kNonNegative);
    v("drive", "waterDrag", d.waterDrag, kNonNegative);
    v("drive", "waterAngularDrag", d.waterAngularDrag, kNonNegative);
    auto& j = t.jumps;
    v("jumps", "jumpHeight", j.jumpHeight, kNonNegative);
    v("jumps", "secondJumpHeight", j.secondJumpHeight, kNonNegative);
    v("jumps", "jumpMaxTime", j.jumpMaxTime, kNonNegative);
    v("jumps", "jumpExtraForce", j.jumpExtraForce, kNonNegative);
    v("jumps", "jumpTorquefix", j.jumpTorquefix, kAny);
    auto& f = t.flips;
    v("flips", "flipMaxDelayFromJumpTriggeredTime", f.flipMaxDelayFromJumpTriggeredTime, kNonNegative);
    v("flips", "flipingForwardMaxTime", f.flipingForwardMaxTime, kNonNegative);
    v("flips", "flipForwardForceAnimCurve", f.flipForwardForceAnimCurve, kAny);
    v("flips", "flipForwardTorqueAnimCurve", f.flipForwardTorqueAnimCurve, kAny);
    v("flips", "flipForwardAntiGravityAnimCurve", f.flipForwardAntiGravityAnimCurve, kAny);
    v("flips", "FlipRearZToqueForceAdim", f.FlipRearZToqueForceAdim, kAny);
    v("flips", "FlipRearXToqueForceAdim", f.FlipRearXToqueForceAdim, kAny);
    v("flips", "flipRearZTorqueAnimCurve", f.flipRearZTorqueAnimCurve, kAny);
    v("flips", "flipingRightMaxTime", f.flipingRightMaxTime, kNonNegative);
    v("flips", "flipRightForceAnimCurve", f.flipRightForceAnimCurve, kAny);
    v("flips", "flipRightTorqueAnimCurve", f.flipRightTorqueAnimCurve, kAny);
    v("flips", "flipRightAntiGravityAnimCurve", f.flipRightAntiGravityAnimCurve, kAny);
    v("flips", "angularSpeedToFlipRecovering", f.angularSpeedToFlipRecovering, kNonNegative);
    auto& m = t.smash;
    v("smash", "SmashTriggersMaxTimeBtwTriggers", m.SmashTriggersMaxTimeBtwTriggers, kNonNegative);
    v("smash", "targetEulerAttitudeBeforeSmash", m.targetEulerAttitudeBeforeSmash, kAny);
    v("smash", "angularSpeedToTargetAttitude", m.angularSpeedToTargetAttitude, kNonNegative);
    v("smash", "maxTimeToAchieveTargetAttitude", m.maxTimeToAchieveTargetAttitude, kNonNegative);
    v("smash", "timeToStopBeforeSmash", m.timeToStopBeforeSmash, kNonNegative);
    v("smash", "smashForce", m.smashForce, kNonNegative);
    v("smash", "timeMaxBtwFirstAndLastWheelContactSmashing", m.timeMaxBtwFirstAndLastWheelContactSmashing,
      kNonNegative);
    auto& r = t.rocket;
    v("rocket", "rocketTriggersMaxTimeBtwTriggers", r.rocketTriggersMaxTimeBtwTriggers, kNonNegative);
    v("rocket", "tireFrictionBalanceByRocketOffset", r.tireFrictionBalanceByRocketOffset, kGripShift);
    v("rocket", "impulseHoldsBurnFor", r.impulseHoldsBurnFor, kNonNegative);
    auto& n = t.nitrous;
    v("nitrous", "maxNitrous", n.maxNitrous, kNonNegative);
    v("nitrous", "refillRate", n.refillRate, kNonNegative);
    v("nitrous", "depletionRate", n.depletionRate, kNonNegative);
    // Costs are zero or negative because NitrousSystem adds them to the store; a positive one
    // would fill it instead of being paid. The range applies to both entries.
    v("nitrous", "nitroConsumptions", n.nitroConsumptions, kNonPositive);
    auto& u = t.upgrades;
    v("upgrades", "minMaxDriveForceCoef", u.minMaxDriveForceCoef, kNonNegative);
    v("upgrades", "maxMaxDriveForceCoef", u.maxMaxDriveForceCoef, kNonNegative);
    v("upgrades", "minMaxSpeedForward", u.minMaxSpeedForward, kNonNegative);
    v("upgrades", "maxMaxSpeedForward", u.maxMaxSpeedForward, kNonNegative);
    v("upgrades", "minRocketImpulseForceCoef", u.minRocketImpulseForceCoef, kNonNegative);
    v("upgrades", "maxRocketImpulseForceCoef", u.maxRocketImpulseForceCoef, kNonNegative);
    v("upgrades", "minRocketContinuosForceCoef", u.minRocketContinuosForceCoef, kNonNegative);
    v("upgrades", "maxRocketContinuosForceCoef", u.maxRocketContinuosForceCoef, kNonNegative);
}

// The nitrous store reads an impulse cost and a start cost, nothing more.
constexpr std::size_t kConsumptions = 2;

// kNonNegative reads "at least 0.0" and kGripShift "within -1.0..1.0". An infinite end has to be
// left out of the text, as JSON has no infinity and dump() would print null.
std::string RangeText(Range r) {
    auto text = [](double x) { return Json(x).dump(); };
    if (r.max == kInf) return "at least " + text(r.min);
    if (r.min == -kInf) return "at most " + text(r.max);
    return "within " + text(r.min) + ".." + text(r.max);
}

// One field's value in the file, or why it cannot be used.
class FieldReader {
public:
    // Set when a Read returns false, and worded to follow the field's name in the log line. A
    // failed Read leaves `out` untouched, which is what lets the field keep its built-in value, so
    // a new overload must assign `out` last.
    std::string fault;

    bool Read(const Json& j, bool& out, Range) {
        if (!j.is_boolean()) return Fail("must be true or false");
        out = j.get<bool>();
        return true;
    }
    bool Read(const Json& j, float& out, Range r) {
        double x = 0.0;
        if (!Number(j, r, x)) return false;
        // Number has already refused magnitudes beyond the float range, so this cast can lose
        // precision but not overflow.
        out = static_cast<float>(x);
        return true;
    }
    bool Read(const Json& j, int& out, Range r) {
        // Goes by how the number is written: 3 is accepted, while 3.0 is parsed as floating point
        // and refused.
        if (!j.is_number_integer()) return Fail("must be a whole number");
        double x = 0.0;
        if (!Number(j, r, x)) return false;
        // Number allows anything up to the float limit, so 3000000000 gets this far; converting it
        // to int would be undefined.
        if (x > std::numeric_limits<int>::max()) return Fail("must be " + RangeText({r.min, 2147483647.0}));
        out = static_cast<int>(x);
        return true;
    }
    bool Read(const Json& j, eng::AnimationCurve& out, Range) {
        // Converts from ordered_json to the default json type for the curve parser. Object keys
        // may change order on the way, but the array of keyframes keeps its own.
        const std::optional<eng::AnimationCurve> curve = eng::AnimationCurve::FromJson(nlohmann::json(j));
        if (!curve) return Fail("must be a curve: {\"keys\": [{\"time\": t, \"value\": v}, ...]}");
        out = *curve;
        return true;
    }
    bool Read(const Json& j, eng::Vector3& out, Range r) {
        if (!j.is_array() || j.size() != 3) return Fail("must be three numbers [x, y, z]");
        // Collected aside so that a bad third component cannot leave a vector half from the file
        // and half built in.
        double xyz[3];
        for (std::size_t i = 0; i < 3; ++i)
            if (!Number(j[i], r, xyz[i])) return false;
        out = {static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])};
        return true;
    }
    bool Read(const Json& j, std::vector<float>& out, Range r) {
        if (!j.is_array() || j.size() != kConsumptions) return Fail("must be two numbers [impulse, start]");
        // Filled aside for the same reason: with [-20, "x"] the first entry is good, yet the
        // built-in pair stays whole.
        std::vector<float> values;
        for (const Json& entry : j) {
            double x = 0.0;
            if (!Number(entry, r, x)) return false;
            values.push_back(static_cast<float>(x));
        }
        out = std::move(values);
        return true;
    }

private:
    // Returns false in every case, so a reader can record the reason and leave in one statement.
    bool Fail(std::string why) {
        fault = std::move(why);
        return false;
    }
    // Writes `out` even when it then fails, so callers pass a local and copy it over after
    // success.
    bool Number(const Json& j, Range r, double& out) {
        if (!j.is_number()) return Fail("must be a number");
        out = j.get<double>();
        // Must come before the cast to float: 1e39 is a valid double but exceeds the largest
        // float, about 3.4e38. It also stops NaN, which would slip through the range test below
        // because its comparisons are false.
        if (!std::isfinite(out) || std::fabs(out) > std::numeric_limits<float>::max())
            return Fail("must be a finite number");
        // A value of 1.5 against kGripShift gives "must be within -1.0..1.0 (it is 1.5)".
        if (out < r.min || out > r.max) return Fail("must be " + RangeText(r) + " (it is " + j.dump() + ")");
        return true;
    }
};

void ReportBrokenFile(const std::string& source, const std::string& fault) {
    eng::Log::Error("The car's tuning could not be read: " + source + ": " + fault + "; the built-in values are used");
}

// Keys the table does not know, which are most likely misspelt fields.
void WarnUnknownKeys(const Json& root, const std::string& source) {
    std::set<std::string> groups, fields;
    // Visited for its names alone; the values it holds are not looked at.
    const CarTuning table;
    EachField(table, [&](const char* group, const char* key, const auto&, Range) {
        groups.insert(group);
        // Joined with the group so that a field put in the wrong place is noticed:
        // "drive.gravityScale" is known, "jumps.gravityScale" is not.
        fields.insert(std::string(group) + "." + key);
    });
    for (const auto& [group, values] : root.items()) {
        if (!groups.count(group)) {
            eng::Log::Warning(source + ": the key \"" + group + "\" is not a tuning group; it is ignored");
            continue;
        }
        // Passed over silently because FromJson reports a group of the wrong kind as an error.
        if (!values.is_object()) continue;
        for (const auto& [key, value] : values.items())
            if (!fields.count(group + "." + key))
                eng::Log::Warning(source + ": the key \"" + group + "." + key +
                                  "\" is not a tuning field; it is ignored");
    }
}

// Shortest decimal that reads back as the same float, so that the file
// says 0.2 and not 0.20000000298023224.
Json Number(float value) {
    // The shortest form of any float fits well within 32 characters, so the conversion's error
    // code is not checked.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0.0;
    // Parsing the text as a double, rather than widening the float, gives Json the double nearest
    // to 0.2, which it prints as 0.2.
    std::from_chars(text, end, shortest);
    return shortest;
}

// Each overload writes the shape that the Read of the same type accepts. A new field type in the
// table needs one here and one in FieldReader.
Json ToValue(bool b) { return b; }
Json ToValue(int i) { return i; }
Json ToValue(float f) { return Number(f); }
Json ToValue(const eng::Vector3& v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }
Json ToValue(const std::vector<float>& values) {
    // Starts as an array because a default Json is null, and an empty list would then be written
    // as null instead of [].
    Json list = Json::array();
    for (float v : values) list.push_back(Number(v));
    return list;
}
Json ToValue(const eng::AnimationCurve& curve) {
    Json keys = Json::array();
    for (const eng::Keyframe& k : curve.keys())
        keys.push_back({{"time", Number(k.time)},
                        {"value", Number(k.value)},
                        {"inTangent", Number(k.inTangent)},
                        {"outTangent", Number(k.outTangent)}});
    // The inner braces form one key and value pair, which makes Json build an object and not an
    // array.
    return {{"keys", keys}};
}

}  // namespace

std::string CarTuningFile::PathOf(const std::string& model) {
    std::string name;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char c : model) name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return eng::Paths::assetsPath() + "/cars/" + name + ".json";
}

CarTuning CarTuningFile::Load(const std::string& path, const CarTuning& builtIn) {
    const eng::RegularFile::Result file = eng::RegularFile::Read(path, kMaxBytes);
    // Any status but Ok gives up the whole file; the path then serves as the source name in the
    // log.
    if (file.status != eng::RegularFile::Status::Ok) {
        ReportBrokenFile(path, file.error);
        return builtIn;
    }
    return FromJson(file.text, path, builtIn);
}

CarTuning CarTuningFile::FromJson(const std::string& text, const std::string& source, const CarTuning& builtIn) {
    std::string fault;
    const std::optional<Json> parsed = eng::JsonText::Parse(text, kMaxDepth, fault);
    // Valid JSON such as [1, 2] parses but holds no groups. `fault` describes parse failures
    // alone, hence the separate wording for this case.
    if (!parsed || !parsed->is_object()) {
        ReportBrokenFile(source, parsed ? "it is not a JSON object" : fault);
        return builtIn;
    }
    const Json& root = *parsed;
    WarnUnknownKeys(root, source);
    // Starting from the built-in values means that a field which is left out or refused needs no
    // further work. For {"drive": {"gravityScale": -1, "rollDPS": 90}}, gravityScale is logged and
    // kept while rollDPS becomes 90.
    CarTuning tuning = builtIn;
    // The visitor runs once per field, so without this set a "skills" that is not an object would
    // be reported seven times.
    std::set<std::string> badGroups;
    EachField(tuning, [&](const char* group, const char* key, auto& member, Range range) {
        const auto g = root.find(group);
        if (g == root.end()) return;
        if (!g->is_object()) {
            if (badGroups.insert(group).second)
                eng::Log::Error(source + ": \"" + group + "\" must be an object; its built-in values are used");
            return;
        }
        const auto value = g->find(key);
        // An explicit null counts as present, so it goes on to the reader and is logged as the
        // wrong kind.
        if (value == g->end()) return;
        FieldReader reader;
        if (!reader.Read(*value, member, range))
            eng::Log::Error(source + ": \"" + group + "." + key + "\" " + reader.fault +
                            "; its built-in value is used");
    });
    return tuning;
}

nlohmann::ordered_json CarTuningFile::ToJson(const CarTuning& tuning) {
    Json root = Json::object();
    EachField(tuning, [&](const char* group, const char* key, const auto& member, Range) {
        // Indexing creates the group at its first field and finds it again for the later ones.
        root[group][key] = ToValue(member);
    });
    return root;
}
