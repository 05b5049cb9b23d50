#pragma once

#include <optional>
#include <string>
#include <vector>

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
    std::string interactions;  // see InputInteraction
    std::string processors;    // see InputProcessor
    bool isComposite = false;
    bool isPartOfComposite = false;
    // The player's rebinding, which replaces `path` while set.
    std::optional<std::string> overridePath;
    // Controls the player added to a plain binding or a composite's part,
    // which it answers to as well as to its path.
    std::vector<std::string> addedPaths;

    const std::string& effectivePath() const { return overridePath ? *overridePath : path; }
};

}  // namespace eng
