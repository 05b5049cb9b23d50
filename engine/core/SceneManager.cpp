/*
 * Keeps scene builders by index and replaces the world's scene with what a builder makes.
 * LoadScene only records the index, and RunPendingLoad later passes it to LoadSceneNow, so the
 * calling object is not destroyed under its own feet. A second request before then replaces the
 * first.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

std::string SceneManager::SceneName(int buildIndex) const {
    auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? std::string() : it->second.name;
}

void SceneManager::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    pending_ = buildIndex;
}

void SceneManager::LoadSceneNow(int buildIndex) {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // Cleared before the work, so a LoadScene call made while unloading or building stays queued.
    pending_ = -1;
    world_.UnloadScene();
    active_ = buildIndex;
    world_.BeginBatch();
    it->second.builder(world_);
    world_.EndBatch();
    sceneLoaded.Invoke(buildIndex);
}

void SceneManager::RunPendingLoad() {
    if (pending_ >= 0) LoadSceneNow(pending_);
}

}  // namespace eng
