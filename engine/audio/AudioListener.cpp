#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace eng {

namespace {

// Written so that NaN fails the test and lands on 0.
float Unit(float volume) { return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; }

}  // namespace

void AudioListener::SetVolume(float volume) { volume_ = Unit(volume); }

void AudioListener::SetPlayerVolume(float volume) { playerVolume_ = Unit(volume); }

void AudioListener::SetMusicVolume(float volume) { musicVolume_ = Unit(volume); }

}  // namespace eng
