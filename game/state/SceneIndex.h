#pragma once

// The game's scenes by build index. Components compare the active scene's
// index with these where a step belongs to one scene (the data controller's
// refreshes, the scene loader's preparations).
struct SceneIndex {
    static constexpr int kStartup = 0;
    static constexpr int kGarage = 1;
    static constexpr int kActionPhase = 2;
};
