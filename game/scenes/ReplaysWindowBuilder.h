#pragma once

class GarageUiKit;
class NewSceneLoad;
namespace eng {
class GameObject;
class Selectable;
}  // namespace eng

// The garage's REPLAYS window: the kept runs, newest first, one row each
// (when, how long, the coins earned, the minigames won; a dash where an
// older file does not say), each a button that plays the run; a damaged
// file shows as such and cannot be chosen. Rows are named `PlayReplay<n>`
// from 0, the newest. Returns the first row to focus, or null when no run
// can be played.
class ReplaysWindowBuilder {
public:
    static eng::Selectable* Build(GarageUiKit& kit, eng::GameObject& window, NewSceneLoad& loader);
};
