#pragma once

#include <string>
#include <string_view>

namespace eng {

// Control and device names in input paths and asset members are compared
// without regard to ASCII case ("<keyboard>/LEFTARROW" is "<Keyboard>/leftArrow").
class ControlName {
public:
    static bool Equal(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (Lower(a[i]) != Lower(b[i])) return false;
        return true;
    }

private:
    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

}  // namespace eng
