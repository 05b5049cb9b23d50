#pragma once

#include <string>

// The PC edition of the games platform, as its Android runtime reports it:
// the package manager's system feature below. Any failure of the bridge
// reads as "not PC" after a warning that starts with `warningPrefix`.
class PcFeature {
public:
    static constexpr const char* kFeature = "com.google.android.play.feature.HPE_EXPERIENCE";

    static bool Detect(const std::string& warningPrefix);
};
