/*
 * Keeps one fixed table of keys and hands it out both as enum values and as control path strings
 * built from it, so the two forms cannot disagree.
 */
#include "game/vehicle/ReservedKeys.h"

#include "engine/input/Keyboard.h"

namespace {

constexpr eng::Key kKeys[] = {eng::Key::F1,    eng::Key::F2,    eng::Key::F3,  eng::Key::F4,
                              eng::Key::F11,   eng::Key::P,     eng::Key::C,   eng::Key::M,
                              eng::Key::Space, eng::Key::Enter, eng::Key::Tab, eng::Key::Escape};

}  // namespace

// The span views static storage, so callers may keep it.
std::span<const eng::Key> ReservedKeys::Keys() { return kKeys; }

std::vector<std::string> ReservedKeys::Paths() {
    std::vector<std::string> paths;
    for (eng::Key key : kKeys) paths.push_back("<Keyboard>/" + std::string(eng::Keyboard::NameOf(key)));
    return paths;
}
