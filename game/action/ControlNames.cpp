/*
 * Turns an action's bindings into the text that tells a player which controls to use on one
 * device. For walks the bindings, names each path through Of, gathers the direction parts of a
 * composite into one entry and joins the entries with " / ". Translated later splits that same
 * text at the same separator, so the two must agree on it.
 */
#include "game/action/ControlNames.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/core/MessageCatalog.h"
#include "engine/input/ControlName.h"
#include "engine/input/InputAction.h"

namespace {

constexpr std::string_view kKeyboard = "<Keyboard>/";
constexpr std::string_view kGamepad = "<Gamepad>/";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && eng::ControlName::Equal(text.substr(0, prefix.size()), prefix);
}

// Pad controls by their usual face names; the rest of a path reads as
// words ("leftShoulder" is "Left shoulder").
std::string Named(std::string_view control) {
    static const std::array<std::pair<std::string_view, std::string_view>, 12> known{{
        {"buttonSouth", "A"},
        {"buttonEast", "B"},
        {"buttonWest", "X"},
        {"buttonNorth", "Y"},
        {"space", "Space"},
        {"enter", "Enter"},
        {"escape", "Escape"},
        {"dpad", "D-pad"},
        {"dpad/up", "D-pad up"},
        {"dpad/down", "D-pad down"},
        {"dpad/left", "D-pad left"},
        {"dpad/right", "D-pad right"},
    }};
    // Compared with the whole path, so "dpad/up" finds its own entry and not the one for "dpad".
    for (const auto& [path, name] : known)
        if (eng::ControlName::Equal(control, path)) return std::string(name);
    std::string out;
    for (const char c : control) {
        // A slash becomes a space, and a capital starts a new lower-case word: "leftStick/up"
        // becomes "left stick up", and the line after the loop makes it "Left stick up".
        if (c == '/') {
            out += ' ';
        } else if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) {
            out += ' ';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

void Append(std::string& list, const std::string& name, const char* separator) {
    // An empty name adds no separator either, so a composite with no part on this device leaves no
    // trace in the list.
    if (name.empty()) return;
    if (!list.empty()) list += separator;
    list += name;
}

void AppendOnDevice(std::string& list, const std::string& path, std::string_view device) {
    if (StartsWith(path, device)) Append(list, ControlNames::Of(path), " / ");
}

// Inside a composite an arrow key is its arrow, so that a mixed set reads
// as one control ("↑ A ↓ D"), and the four arrows together are the
// "Arrow keys".
std::string CompositePart(const std::string& name) {
    // The words must match what Named builds from the key's path: "upArrow" becomes "Up arrow".
    static const std::array<std::pair<std::string_view, std::string_view>, 4> arrows{{
        {"Up arrow", "\u2191"},
        {"Left arrow", "\u2190"},
        {"Down arrow", "\u2193"},
        {"Right arrow", "\u2192"},
    }};
    for (const auto& [word, arrow] : arrows)
        if (name == word) return std::string(arrow);
    return name;
}

}  // namespace

std::string ControlNames::Of(std::string_view path) {
    if (StartsWith(path, kKeyboard)) return Named(path.substr(kKeyboard.size()));
    if (StartsWith(path, kGamepad)) return Named(path.substr(kGamepad.size()));
    // A path for neither device keeps its device part in the name.
    return Named(path);
}

// A composite's parts read in the order keys are learnt ("W A S D"); the
// pad's four d-pad directions read as one "D-pad".
std::string ControlNames::For(const eng::InputAction& action, Device device) {
    const std::string_view prefix = device == Device::Keyboard ? kKeyboard : kGamepad;
    static const std::array<std::string_view, 4> order{"up", "left", "down", "right"};
    std::string names;
    std::array<std::string, 4> parts;
    // Closes the composite gathered so far and empties the parts for the next one. With no parts
    // gathered it adds nothing, so calling it at each ordinary binding does no harm.
    auto flush = [&] {
        std::string composite, last;
        for (std::string& part : parts) {
            if (part.empty()) continue;
            // The direction is cut off so that the four parts become equal, and the test against
            // `last` then lets only the first through. Only neighbours are compared, so equal
            // names with another between them both stay.
            if (part.rfind("D-pad", 0) == 0) part = "D-pad";
            part = CompositePart(part);
            if (part != last) Append(composite, part, " ");
            last = std::move(part);
            part.clear();
        }
        // This text relies on the up, left, down, right order of `order`; changing that order
        // means changing it here too.
        if (composite == "\u2191 \u2190 \u2193 \u2192") composite = "Arrow keys";
        Append(names, composite, " / ");
    };
    for (const eng::InputBinding& b : action.bindings()) {
        // A binding that isn't a part marks the end of the composite before it, which keeps the
        // entries in binding order.
        if (!b.isPartOfComposite) flush();
        // The composite's own binding only heads the group; the controls are in the parts that
        // follow.
        if (b.isComposite) continue;
        if (!b.isPartOfComposite) {
            AppendOnDevice(names, b.effectivePath(), prefix);
            for (const std::string& added : b.addedPaths) AppendOnDevice(names, added, prefix);
            continue;
        }
        if (!StartsWith(b.effectivePath(), prefix)) continue;
        // Parts are stored by direction, not by arrival, so bindings listed as up, down, left,
        // right still read "W A S D". A part with another name is left out.
        for (std::size_t i = 0; i < order.size(); ++i)
            if (eng::ControlName::Equal(b.name, order[i])) parts[i] = Of(b.effectivePath());
    }
    // A composite at the end of the list has no later binding to close it.
    flush();
    return names;
}

std::string ControlNames::Translated(const std::string& names) {
    static constexpr std::string_view kSeparator = " / ";
    std::string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t to = names.find(kSeparator, from);
        // Each name is looked up by itself, so "Space / Enter" needs entries for "Space" and
        // "Enter" but none for the pair.
        out += eng::MessageCatalog::Tr(names.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) return out;
        out += kSeparator;
        from = to + kSeparator.size();
    }
}
