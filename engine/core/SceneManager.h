#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"

namespace eng {

class World;

// Scenes known by build index, each built by code the game registers.
// Loading replaces the current scene: every object not kept across loads is
// destroyed, the builder runs, the new objects wake (Awake, OnEnable), the
// scene-loaded notification goes out, and Start follows before the first
// update. LoadScene takes effect at the end of the current frame.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    void Register(int buildIndex, std::string name, Builder builder);
    bool HasScene(int buildIndex) const { return scenes_.count(buildIndex) > 0; }
    std::string SceneName(int buildIndex) const;

    // Queues a load for the end of this frame; an unknown index is logged
    // as an error and ignored.
    void LoadScene(int buildIndex);
    // Loads at once (start-up and tests).
    void LoadSceneNow(int buildIndex);
    // The build index of the loaded scene, -1 before any load.
    int activeSceneIndex() const { return active_; }
    bool loadPending() const { return pending_ >= 0; }

    // Raised with the build index of each scene once it has woken up.
    Event<int> sceneLoaded;

private:
    friend class World;
    void RunPendingLoad();

    struct Entry {
        std::string name;
        Builder builder;
    };
    World& world_;
    std::map<int, Entry> scenes_;
    int active_ = -1;
    int pending_ = -1;
};

}  // namespace eng
