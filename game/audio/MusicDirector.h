#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class AudioSource;
class MusicPlayer;
}  // namespace eng

// Plays a scene's theme (MusicThemes) on the world's music player and has
// it follow the play. As the scene starts it asks for the theme: one
// already playing (the start-up's, going on into the garage) goes on, any
// other crossfades in over `crossfadeSeconds`; one still being prepared
// (by the start-up, in the background) starts as soon as it is ready, and
// one nobody prepared is made there and then, before the first frame. `layersOn` are on throughout. Each frame
// a speed layer comes in once `speed` (m/s) is above its `onAbove` and
// goes once it has stayed below its `offBelow` for `holdSeconds` of game
// time, so a car hovering about one speed or landing a jump does not
// flick it; the series layer plays while `seriesRunning` says a
// coin series or a minigame runs. The music ducks to the lowest level of
// the scene's sounds that play now and duck it (SceneSoundLists::
// MusicDuck: the jingles, the clocks, the coin and ring chimes), and holds
// while the game clock stands still (the pause). Without an audio system
// (a test world without one) it does nothing.
class MusicDirector : public eng::Component {
public:
    struct SpeedLayer {
        std::size_t layer;
        float onAbove;
        float offBelow;
    };

    std::string theme;
    float crossfadeSeconds = 2.5f;
    std::vector<std::size_t> layersOn;
    std::vector<SpeedLayer> speedLayers;
    float holdSeconds = 2.0f;
    std::optional<std::size_t> seriesLayer;
    std::function<float()> speed;
    std::function<bool()> seriesRunning;
    // The level of the theme under a sting.
    float stingDip = 0.2f;

    void Start() override;
    void Update() override;

    // "won" or "lost": plays that sting over the theme.
    void PlaySting(const std::string& name);

private:
    eng::MusicPlayer* Player();
    void Begin(eng::MusicPlayer& player);
    void FollowPlay(eng::MusicPlayer& player);
    void Duck(eng::MusicPlayer& player);
    void CollectDucks();

    bool started_ = false;
    std::vector<bool> wanted_;
    std::vector<bool> speedOn_;
    std::vector<float> slowFor_;  // seconds below offBelow, by speed layer
    std::vector<std::pair<eng::Handle<eng::AudioSource>, float>> ducks_;
};
