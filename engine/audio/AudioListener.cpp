#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace eng {

void AudioListener::SetVolume(float volume) {
    // Written so that NaN fails the test and lands on 0.
    volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace eng
