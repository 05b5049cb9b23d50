#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputControl.h"
#include "engine/math/Vector2.h"

namespace eng {

// A recorded or hand-written sequence of input, one event per line:
//
//     0.50 <Keyboard>/n 1          a control takes a value at 0.5 s
//     2.10 <Gamepad>/leftStick 0.0,1.0
//     3.00 click PlayButton        the UI control of that object is pressed
//     # a comment
//
// Times are seconds of game clock. A malformed line is reported with its
// line number and skipped (words quoted in the report are cut short); the
// rest of the script still plays. Events keep file order among equal
// times. Values are written through the control, which keeps them within
// what the real device can report.
class InputScript {
public:
    struct Entry {
        double time = 0.0;
        int line = 0;
        std::optional<InputControl> control;  // none for a click
        Vector2 value;
        std::string click;  // name of the scene object to press
    };

    // A script file is a regular file of at most this size.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr std::size_t kMaxClickName = 128;

    static InputScript Parse(std::string_view text, const std::string& source);
    // None (with the reason in `error`) when the file cannot be read, is
    // not a regular file (a folder, a device, a pipe) or is too large.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<Entry>& entries() const { return entries_; }
    // One message per skipped line: "<source>:<line>: <reason>".
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::optional<Entry> ParseLine(std::string_view line, std::string& reason) const;

    std::vector<Entry> entries_;
    std::vector<std::string> errors_;
};

}  // namespace eng
