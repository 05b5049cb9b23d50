#pragma once

#include <functional>
#include <string_view>

namespace eng {

// The text form of processors and interactions in an action asset: a ';'
// list of names, each with optional parameters in brackets,
// "scale(factor=2);invert". Names and keys are matched without regard to
// case.
class NamedParameters {
public:
    using Visitor = std::function<void(std::string_view name, std::string_view params)>;
    static void ForEach(std::string_view list, const Visitor& visit);
    // The number after "key=" in "k=v,k=v"; true and false read as 1 and
    // 0; `fallback` when absent or not a finite number.
    static float Get(std::string_view params, std::string_view key, float fallback);
};

}  // namespace eng
