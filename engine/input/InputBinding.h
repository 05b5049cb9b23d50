#pragma once

#include <string>

namespace eng {

// One binding of an action asset as written in the file. A composite is a
// binding with `isComposite` (its path names the composite kind, such as
// "2DVector") followed by consecutive bindings with `isPartOfComposite`
// whose names say which part they are ("up", "down", "left", "right").
struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string action;
    std::string groups;        // binding groups separated by ';'
    std::string interactions;  // read and kept; this engine applies none
    std::string processors;    // read and kept; this engine applies none
    bool isComposite = false;
    bool isPartOfComposite = false;
};

}  // namespace eng
