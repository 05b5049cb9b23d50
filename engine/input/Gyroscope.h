#pragma once

namespace eng {

// The device's gyroscope switch. Desktop machines have no gyroscope, so it
// is never available; the switch is still kept so that a scene that turns
// it off can be checked.
class Gyroscope {
public:
    static bool available() { return false; }
    static bool enabled();
    static void SetEnabled(bool enabled);
};

}  // namespace eng
