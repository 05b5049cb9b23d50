/*
 * Turns what the play is doing into calls on the world's music player. Start gathers the sounds
 * that duck the music and begins the theme if it is ready; otherwise Update tries again each frame
 * and does nothing else until it has begun. From then on each frame settles the layers, then the
 * duck level, then the pause, comparing with the player's own state so that a setting already in
 * force is not sent again.
 */
#include "game/audio/MusicDirector.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioManagerMainMenu.h"
#include "game/audio/AudioManagerStatic.h"
#include "game/audio/MusicThemes.h"
#include "game/audio/SceneSoundLists.h"

eng::MusicPlayer* MusicDirector::Player() {
    eng::AudioSystem* audio = world().GetSystem<eng::AudioSystem>();
    return audio ? &audio->music() : nullptr;
}

void MusicDirector::Start() {
    CollectDucks();
    if (eng::MusicPlayer* player = Player(); player && !MusicThemes::Pending(theme)) Begin(*player);
}

void MusicDirector::Update() {
    eng::MusicPlayer* player = Player();
    if (!player) return;
    if (!started_ && !MusicThemes::Pending(theme)) Begin(*player);
    if (!started_) return;
    FollowPlay(*player);
    Duck(*player);
    // Against the player's own state, not this scene's last wish: a scene
    // left while paused or ducked hands the next one a held music.
    const bool paused = eng::Time::timeScale() == 0.0f;
    if (paused != player->paused()) player->SetPaused(paused);
}

void MusicDirector::Begin(eng::MusicPlayer& player) {
    started_ = true;
    const auto track = MusicThemes::Theme(theme);
    if (!track) return;
    eng::Log::Info("Music: " + theme);
    player.Play(track, crossfadeSeconds);
    wanted_.assign(track->layerCount(), false);
    speedOn_.assign(speedLayers.size(), false);
    slowFor_.assign(speedLayers.size(), 0.0f);
    // A theme met again keeps the layers it had; the first frame sets them.
    for (std::size_t l = 0; l < wanted_.size(); ++l) wanted_[l] = player.layerOn(l);
    FollowPlay(player);
}

void MusicDirector::FollowPlay(eng::MusicPlayer& player) {
    std::vector<bool> next(wanted_.size(), false);
    for (std::size_t l : layersOn)
        if (l < next.size()) next[l] = true;
    const float now = speed ? speed() : 0.0f;
    for (std::size_t i = 0; i < speedLayers.size(); ++i) {
        const SpeedLayer& s = speedLayers[i];
        slowFor_[i] = now < s.offBelow ? slowFor_[i] + eng::Time::deltaTime() : 0.0f;
        // The two thresholds give hysteresis. With onAbove 20, offBelow 15 and a hold of 2, 21 m/s
        // turns the layer on, 1.5 s at 14 keeps it, and one frame at 16 sets the count back to
        // zero.
        speedOn_[i] = speedOn_[i] ? slowFor_[i] < holdSeconds : now > s.onAbove;
        if (speedOn_[i] && s.layer < next.size()) next[s.layer] = true;
    }
    if (seriesLayer && *seriesLayer < next.size() && seriesRunning && seriesRunning()) next[*seriesLayer] = true;
    for (std::size_t l = 0; l < next.size(); ++l) {
        // Both tests are needed: the player can disagree with an unchanged wish, and then it is
        // set again, but only a changed wish is logged below.
        if (next[l] == wanted_[l] && next[l] == player.layerOn(l)) continue;
        player.SetLayer(l, next[l]);
        if (next[l] != wanted_[l])
            eng::Log::Info("Music " + theme + ": layer " + std::to_string(l) + (next[l] ? " in" : " out"));
    }
    wanted_ = std::move(next);
}

void MusicDirector::Duck(eng::MusicPlayer& player) {
    // Starts from full level, so the music comes back once no ducking sound plays. Levels are not
    // multiplied: 0.5 and 0.3 together give 0.3.
    float level = 1.0f;
    for (const auto& [source, duck] : ducks_)
        if (const eng::AudioSource* s = source.get(); s && s->isPlaying()) level = std::min(level, duck);
    if (level != player.duck()) player.SetDuck(level);
}

void MusicDirector::PlaySting(const std::string& name) {
    eng::MusicPlayer* player = Player();
    const auto sting = player ? MusicThemes::Sting(name) : nullptr;
    if (!sting) return;
    eng::Log::Info("Music sting: " + name);
    player->PlaySting(sting, stingDip);
}

// Runs once, from Start, and copies the source handles, so the lists must have made their sources
// by then; a sound added later does not duck.
void MusicDirector::CollectDucks() {
    auto collect = [this](std::vector<Sound>& sounds) {
        for (const Sound& s : sounds)
            if (const std::optional<float> level = SceneSoundLists::MusicDuck(s.name))
                ducks_.push_back({s.source, *level});
    };
    if (AudioManager* m = world().FindFirst<AudioManager>()) collect(m->sounds);
    if (AudioManagerMainMenu* m = world().FindFirst<AudioManagerMainMenu>()) collect(m->sounds);
    // Reads the recorded instance directly, because Instance() would log an error in a scene that
    // has none.
    if (AudioManagerStatic* m = AudioManagerStatic::instance) collect(m->sounds);
}
