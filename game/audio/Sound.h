#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

// One named entry of a sound list: the clip and the volume, pitch and loop
// flag its source starts with. `source` is filled in by the manager that
// owns the list when it creates its sources.
struct Sound {
    std::string name;
    std::shared_ptr<const eng::AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    eng::Handle<eng::AudioSource> source;
};
