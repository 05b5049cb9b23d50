#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace eng {

// The bridge to the Android classes of the player's runtime. A desktop
// process has no Android runtime: every call throws AndroidBridgeError
// saying so, exactly as a call through a missing bridge throws on a
// device, so callers keep their own fallback path. Tests may install a
// stand-in runtime to play a device.
class AndroidBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AndroidBridge {
public:
    // Answers hasSystemFeature(feature) for the package manager of the
    // player's current activity.
    using FeatureQuery = std::function<bool(const std::string& feature)>;

    static bool available();
    // The current activity's package manager's hasSystemFeature(feature).
    static bool HasSystemFeature(const std::string& feature);

    // A stand-in runtime (tests); an empty query removes it.
    static void SetRuntime(FeatureQuery query);
};

}  // namespace eng
