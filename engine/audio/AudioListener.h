#pragma once

namespace eng {

// The ear of the game: the master volume every sound passes through. It is
// a plain value that fades and tweens can set at any time; it is always
// kept in 0..1 (a value that is not a number reads as silence). The audio
// system hands it to the output device once a frame.
class AudioListener {
public:
    static float volume() { return volume_; }
    static void SetVolume(float volume);

private:
    static inline float volume_ = 1.0f;
};

}  // namespace eng
