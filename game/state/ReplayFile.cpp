/*
 * Turns a recorded run into sealed JSON text and back, and works out what its replay earned. Read
 * fetches the file within a size limit and hands its text to Parse, which opens the envelope,
 * fills the plain members, then the input, and last the frame actions, which are checked against
 * the input's number of steps. The list readers throw on bad values, and Parse turns the exception
 * into its error text. EarnedBy compares a final record with the one stored at the start, and
 * CoinsLine sets the coins beside those the file noted.
 */
#include "game/state/ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/platform/RegularFile.h"
#include "game/state/GameData.h"
#include "game/state/VersionedJson.h"

namespace {
// Records nest a few levels; anything much deeper is no replay.
constexpr int kMaxDepth = 64;

// A count that is absent or no integer reads as none, not as an error, so a file without these
// figures still plays.
std::optional<int> OptionalCount(const nlohmann::ordered_json& body, const char* name) {
    const auto it = body.find(name);
    if (it == body.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

// What the run did at `step` of its `steps`: at most the run's length,
// none before what it did before.
void CheckInOrder(long step, long steps, std::optional<long> before, const std::string& what) {
    // Equal steps pass, since several changes can fall between the same two physics steps. With
    // steps at 100 and before at 40, 40 and 100 pass while 39 and 101 throw.
    if (step < 0 || step > steps || (before && step < *before))
        throw std::invalid_argument(what + " at step " + std::to_string(step) + " out of order");
}

std::vector<long> ReadMultiplied(const nlohmann::ordered_json& body, long steps) {
    std::vector<long> offers;
    const auto it = body.find("multiplied");
    if (it == body.end()) return offers;
    if (!it->is_array()) throw std::invalid_argument("the multiplier offers are no list");
    for (const auto& value : *it) {
        if (!value.is_number_integer()) throw std::invalid_argument("a multiplier offer at no step");
        const long step = value.get<long>();
        CheckInOrder(step, steps, offers.empty() ? std::nullopt : std::optional(offers.back()), "a multiplier offer");
        offers.push_back(step);
    }
    return offers;
}

// The list `member` of changes the run made, [step, ...] each with `size`
// values, in order within the run; `read` makes one of a change's values.
template <typename Change, typename Read>
std::vector<Change> ReadChanges(const nlohmann::ordered_json& body, const std::string& member, std::size_t size,
                                long steps, Read read) {
    std::vector<Change> changes;
    const auto it = body.find(member);
    if (it == body.end()) return changes;
    if (!it->is_array()) throw std::invalid_argument("\"" + member + "\" is no list");
    const std::string what = "a " + member + " change";
    for (const auto& c : *it) {
        // The size counts the step itself, so a handling change has 3 elements and a bindings
        // change 2. The size test comes before c[0] is touched, and lets read index the other
        // values without checking how many there are.
        if (!c.is_array() || c.size() != size || !c[0].is_number_integer())
            throw std::invalid_argument(what + " of the wrong kind");
        const long step = c[0].get<long>();
        CheckInOrder(step, steps, changes.empty() ? std::nullopt : std::optional(changes.back().step), what);
        changes.push_back(read(c, step));
    }
    return changes;
}

// [step, rocketToggle, handbrakeToggle] each.
std::vector<ReplayFile::HandlingChange> ReadHandling(const nlohmann::ordered_json& body, long steps) {
    return ReadChanges<ReplayFile::HandlingChange>(
        body, "handling", 3, steps, [](const nlohmann::ordered_json& c, long step) -> ReplayFile::HandlingChange {
            if (!c[1].is_boolean() || !c[2].is_boolean())
                throw std::invalid_argument("a handling change of the wrong kind");
            return {step, {c[1].get<bool>(), c[2].get<bool>()}};
        });
}

// [step, the rebinding file's value] each.
std::vector<ReplayFile::BindingsChange> ReadBindings(const nlohmann::ordered_json& body, long steps) {
    return ReadChanges<ReplayFile::BindingsChange>(
        body, "bindings", 2, steps, [](const nlohmann::ordered_json& c, long step) -> ReplayFile::BindingsChange {
            std::string why;
            auto entries = eng::InputBindingOverrides::FromValue(c[1], why);
            // One unusable set of bindings refuses the whole replay: Parse catches this and
            // returns none, with the step and FromValue's reason in its error.
            if (!entries) throw std::invalid_argument("the bindings at step " + std::to_string(step) + ": " + why);
            return {step, std::move(*entries)};
        });
}

nlohmann::ordered_json BindingsJson(const std::vector<ReplayFile::BindingsChange>& changes) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The braces start with a number, so the library builds an array and not an object: [step,
    // value], the two elements ReadBindings asks for.
    for (const auto& c : changes) list.push_back({c.step, eng::InputBindingOverrides::ToValue(c.entries)});
    return list;
}

nlohmann::ordered_json HandlingJson(const std::vector<ReplayFile::HandlingChange>& changes) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& c : changes) list.push_back({c.step, c.handling.rocketToggle, c.handling.handbrakeToggle});
    return list;
}
}  // namespace

// The members from coinsEarned on are written only when there is something to write, and Parse
// takes their absence as none or empty. A run with no ghosts therefore has no "ghosts" member at
// all.
std::string ReplayFile::ToText() const {
    nlohmann::ordered_json body = {{"format", kFormat},
                                   {"version", kVersion},
                                   {"recordedAt", recordedAt},
                                   {"random", randomState},
                                   {"record", startRecord},
                                   {"seconds", seconds},
                                   {"carHash", carHash},
                                   {"models", garageModels ? "garage" : "default"},
                                   {"input", nlohmann::ordered_json(input.ToJson())}};
    if (coinsEarned) body["coinsEarned"] = *coinsEarned;
    if (minigamesWon) body["minigamesWon"] = *minigamesWon;
    // JSON object keys are strings, so the course number is written as text and Parse turns it
    // back with stoi.
    for (const auto& [course, text] : ghosts) body["ghosts"][std::to_string(course)] = text;
    if (!actions.multiplied.empty()) body["multiplied"] = actions.multiplied;
    if (!actions.handling.empty()) body["handling"] = HandlingJson(actions.handling);
    if (!actions.bindings.empty()) body["bindings"] = BindingsJson(actions.bindings);
    return VersionedJson::Seal(std::move(body));
}

std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string& error) {
    auto opened = VersionedJson::Open(text, kFormat, kVersion, "replay", kMaxDepth, error);
    if (!opened) return std::nullopt;
    const nlohmann::ordered_json& body = *opened;
    // A missing member makes at throw, a wrong type get, a key that is no number stoi, and a bad
    // entry the list readers; the one catch covers them. The replay is returned only after the
    // last list is read, so a failure hands out no half-filled one.
    try {
        ReplayFile r;
        r.recordedAt = body.at("recordedAt").get<std::string>();
        r.randomState = body.at("random").get<std::string>();
        r.startRecord = body.at("record");
        r.seconds = body.at("seconds").get<double>();
        r.carHash = body.at("carHash").get<std::string>();
        r.garageModels = body.at("models").get<std::string>() == "garage";
        r.coinsEarned = OptionalCount(body, "coinsEarned");
        r.minigamesWon = OptionalCount(body, "minigamesWon");
        if (!r.startRecord.is_object() || !r.startRecord.contains("progressData")) {
            error = "it holds no player's record to start from";
            return std::nullopt;
        }
        auto input = eng::InputRecording::FromJson(nlohmann::json(body.at("input")), error);
        if (!input) return std::nullopt;
        r.input = std::move(*input);
        if (body.contains("ghosts"))
            for (const auto& [course, text] : body.at("ghosts").items())
                r.ghosts[std::stoi(course)] = text.get<std::string>();
        // r.input must be filled by now, for its step count is the upper bound in all three lists.
        r.actions.multiplied = ReadMultiplied(body, r.input.steps());
        r.actions.handling = ReadHandling(body, r.input.steps());
        r.actions.bindings = ReadBindings(body, r.input.steps());
        return r;
    } catch (const std::exception& e) {
        error = std::string("a member is missing or of the wrong kind (") + e.what() + ")";
        return std::nullopt;
    }
}

std::optional<ReplayFile> ReplayFile::Read(const std::string& path, std::string& error) {
    const eng::RegularFile::Result file = eng::RegularFile::Read(path, kMaxBytes);
    if (file.status != eng::RegularFile::Status::Ok) {
        error = file.error;
        return std::nullopt;
    }
    return Parse(file.text, error);
}

ReplayFile::Earnings ReplayFile::EarnedBy(const ProgressData& end) const {
    std::vector<std::string> mismatches;
    const GameData start = GameData::FromJson(startRecord, mismatches);
    Earnings earned;
    earned.coins = end.softCurrencyAccumulated - start.progressData.softCurrencyAccumulated;
    const std::vector<int>& before = start.progressData.minigameLevelsCompleted;
    // Levels of {2, 0} at the start and {3, 0, 1} at the end give 1 + 0 + 1 = 2 minigames. An
    // entry the start record lacks counts from 0, and a level that went down adds nothing instead
    // of cancelling a gain elsewhere.
    for (std::size_t i = 0; i < end.minigameLevelsCompleted.size(); ++i)
        earned.minigames += std::max(0, end.minigameLevelsCompleted[i] - (i < before.size() ? before[i] : 0));
    return earned;
}

std::string ReplayFile::CoinsLine(const ProgressData& end, bool& same) const {
    const int coins = EarnedBy(end).coins;
    same = !coinsEarned || *coinsEarned == coins;
    std::string line = "Replay banked " + std::to_string(coins) + " coins";
    if (coinsEarned) line += " (the run banked " + std::to_string(*coinsEarned) + ")";
    return line;
}

std::string ReplayFile::ClockText(double seconds) {
    // Cut down before lround, so 59.9 shows as 0:59 and not 1:00, and 125.9 as 2:05. A negative
    // time shows as 0:00, and an hour as 60:00, since minutes are not carried further.
    const long whole = std::lround(std::floor(std::max(seconds, 0.0)));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}
