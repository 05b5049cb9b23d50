/*
 * Keeps a run of input steps as a list of changes and converts it to JSON and back. Add counts
 * each step but stores a state only when the controls differ from the last stored one, and At
 * finds the state in force by binary search. That search relies on rising step numbers, which
 * FromJson checks on reading. StateJson and ReadState mirror each other, so a field added to one
 * must be added to the other.
 */
#include "engine/input/InputRecording.h"

#include <algorithm>

#include "engine/input/InputTimeline.h"

namespace eng {
namespace {

using Json = nlohmann::json;

Json Pair(Vector2 v) { return Json::array({v.x, v.y}); }

Json PadJson(const Gamepad& pad) {
    Json buttons = Json::array();
    // Only the buttons that are down are written, by name, so ReadPad can start from a fresh pad
    // and set just those.
    for (int b = 0; b < static_cast<int>(Gamepad::Button::Count); ++b)
        if (pad.IsDown(static_cast<Gamepad::Button>(b)))
            buttons.push_back(std::string(Gamepad::NameOf(static_cast<Gamepad::Button>(b))));
    return {{"id", pad.instanceId},  {"ls", Pair(pad.leftStick)}, {"rs", Pair(pad.rightStick)},
            {"lt", pad.leftTrigger}, {"rt", pad.rightTrigger},    {"b", buttons}};
}

Json StateJson(const InputState& s) {
    Json keys = Json::array();
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (s.keyboard.IsDown(static_cast<Key>(k))) keys.push_back(std::string(Keyboard::NameOf(static_cast<Key>(k))));
    Json mouse = Json::array();
    // Mouse buttons are stored by position, released ones included, so reordering the enum would
    // change the meaning of saved recordings. The pointer's position is not written.
    for (int b = 0; b < static_cast<int>(Mouse::Button::Count); ++b)
        mouse.push_back(s.mouse.IsDown(static_cast<Mouse::Button>(b)));
    Json pads = Json::array();
    for (const Gamepad& pad : s.gamepads) pads.push_back(PadJson(pad));
    Json touches = Json::array();
    for (const Touchscreen::Touch& t : s.touchscreen.touches())
        touches.push_back({t.fingerId, t.position.x, t.position.y});
    return {{"k", keys},
            {"m", mouse},
            {"p", pads},
            {"t", touches},
            {"a", Json::array({s.acceleration.x, s.acceleration.y, s.acceleration.z})}};
}

// The reads below throw on a value of the wrong kind; FromJson turns that
// into a refusal.
Vector2 ReadPair(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

Gamepad ReadPad(const Json& j) {
    Gamepad pad;
    pad.instanceId = j.at("id").get<int>();
    pad.leftStick = ReadPair(j.at("ls"));
    pad.rightStick = ReadPair(j.at("rs"));
    pad.leftTrigger = j.at("lt").get<float>();
    pad.rightTrigger = j.at("rt").get<float>();
    for (const Json& b : j.at("b")) {
        const auto button = Gamepad::ButtonFromName(b.get<std::string>());
        if (!button) throw std::invalid_argument("unknown pad button " + b.get<std::string>());
        pad.Set(*button, true);
    }
    return pad;
}

InputState ReadState(const Json& j) {
    InputState s;
    for (const Json& k : j.at("k")) {
        const auto key = Keyboard::FromName(k.get<std::string>());
        if (!key) throw std::invalid_argument("unknown key " + k.get<std::string>());
        s.keyboard.Set(*key, true);
    }
    const Json& mouse = j.at("m");
    // A shorter list leaves the remaining buttons as they start in a new state, and entries beyond
    // the known buttons are ignored.
    for (std::size_t b = 0; b < mouse.size() && b < static_cast<std::size_t>(Mouse::Button::Count); ++b)
        s.mouse.Set(static_cast<Mouse::Button>(b), mouse.at(b).get<bool>());
    for (const Json& p : j.at("p")) s.gamepads.push_back(ReadPad(p));
    for (const Json& t : j.at("t"))
        s.touchscreen.Press(t.at(0).get<std::int64_t>(), {t.at(1).get<float>(), t.at(2).get<float>()});
    const Json& a = j.at("a");
    s.acceleration = {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>()};
    return s;
}

}  // namespace

// Steps A, A, B store A at 0 and B at 2, with steps_ at 3. The first step is stored whatever it
// holds, so At has a state from step 0 on.
void InputRecording::Add(const InputState& step) {
    if (changes_.empty() || !InputTimeline::SameControls(changes_.back().state, step))
        changes_.push_back({steps_, step});
    ++steps_;
}

// The search finds the first change after the step, and the one before it is in force: with
// changes at 0 and 2, step 1 reads the change at 0. The reference points into changes_, so a later
// Add can invalidate it.
const InputState& InputRecording::At(long step) const {
    static const InputState kNothing;
    const auto after =
        std::upper_bound(changes_.begin(), changes_.end(), step, [](long s, const Change& c) { return s < c.step; });
    // No change at or before the step, as in an empty recording, reads as a blank state.
    return after == changes_.begin() ? kNothing : std::prev(after)->state;
}

nlohmann::json InputRecording::ToJson() const {
    Json changes = Json::array();
    for (const Change& c : changes_) changes.push_back({{"step", c.step}, {"state", StateJson(c.state)}});
    return {{"steps", steps_}, {"changes", changes}};
}

std::optional<InputRecording> InputRecording::FromJson(const nlohmann::json& json, std::string& error) {
    try {
        InputRecording r;
        r.steps_ = json.at("steps").get<long>();
        for (const Json& c : json.at("changes")) {
            const long step = c.at("step").get<long>();
            // Steps must rise strictly and stay below the length, so a length of 3 allows 0 to 2.
            // The length is read first for this test.
            if (step < 0 || step >= r.steps_ || (!r.changes_.empty() && step <= r.changes_.back().step))
                throw std::invalid_argument("a change at step " + std::to_string(step) + " out of order");
            r.changes_.push_back({step, ReadState(c.at("state"))});
        }
        // Reached with a negative length only when the change list is empty, since any change
        // would already have failed the test above.
        if (r.steps_ < 0) throw std::invalid_argument("a negative length");
        return r;
    } catch (const std::exception& e) {
        error = std::string("the input is damaged (") + e.what() + ")";
        return std::nullopt;
    }
}

}  // namespace eng
