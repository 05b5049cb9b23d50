#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicTrack.h"

// The game's music: the scores of assets/music rendered once each and
// shared from then on. Themes loop ("garage", "arena"); stings play once
// ("won", "lost"). Rendering takes a moment, so a theme can be prepared on
// a thread of its own well before a scene needs it; asking for one that
// is still being made waits for it. A score that cannot be read or played
// is logged as an error once and its music is silent (null): the game
// goes on without it.
class MusicThemes {
public:
    static constexpr int kSampleRate = 44100;

    static std::shared_ptr<const eng::MusicTrack> Theme(const std::string& name);
    static std::shared_ptr<const eng::AudioClip> Sting(const std::string& name);
    // Starts rendering a theme or sting in the background.
    static void Prepare(const std::string& name);
    // Whether it is still being prepared, so that asking for it now would
    // wait; one never prepared nor asked for is not (asking makes it then).
    static bool Pending(const std::string& name);
};
