#pragma once

namespace eng {

// The ear of the game: the master volume every sound passes through, and a
// pause for the whole output (a window that loses focus, say). The volume
// is a plain value that fades and tweens can set at any time; the player's
// own volume setting is a second factor beside it, so a fade never undoes
// the setting. The music passes through the player's volume and a music
// volume of its own, not through the fades' (it crossfades by itself).
// All are kept in 0..1 (a value that is not a number reads as silence).
// While paused, sounds hold where they are and no clip time passes. The
// audio system hands them to the output device once a frame.
class AudioListener {
public:
    static float volume() { return volume_; }
    static void SetVolume(float volume);
    static float playerVolume() { return playerVolume_; }
    static void SetPlayerVolume(float volume);
    // What reaches the device: the volume times the player's volume.
    static float gain() { return volume_ * playerVolume_; }
    // The player's music volume, a factor on the music only.
    static float musicVolume() { return musicVolume_; }
    static void SetMusicVolume(float volume);
    static bool paused() { return paused_; }
    static void SetPaused(bool paused) { paused_ = paused; }

private:
    static inline float volume_ = 1.0f;
    static inline float playerVolume_ = 1.0f;
    static inline float musicVolume_ = 1.0f;
    static inline bool paused_ = false;
};

}  // namespace eng
