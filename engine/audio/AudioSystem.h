#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class World;

// The world's sound output. Every AudioSource of the world plays on this
// system's device, and the world's music player streams on it. Once a
// frame, at the end, the system hands the master volume (the fades' volume
// times the player's), the player's volume for the music stream, the
// music volume and the pause (AudioListener) to the device and the music
// player, and lets the device tidy up. Headless runs
// use the null device; windowed runs use OpenAL and fall back to the null
// device, with one warning, when no output device opens, so a machine
// without sound still runs the game with its sounds' playing state intact.
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(std::shared_ptr<AudioDevice> device);
    ~AudioSystem() override;

    // Adds the audio system to `world` (or returns the one it has): the
    // null device when `headless`, otherwise OpenAL on `deviceName` (empty:
    // the system default). While an OpenAL device is open it serves every
    // world of the process, whatever name is asked for, since OpenAL has a
    // single current context. Install it before the first scene loads: a
    // source binds to its device when it first plays and keeps it.
    static AudioSystem& Install(World& world, bool headless, const std::string& deviceName = {});

    AudioDevice& device() { return *device_; }
    const std::shared_ptr<AudioDevice>& sharedDevice() const { return device_; }
    // True when sounds go nowhere (headless, or no output device opened).
    bool isNull() const;
    // The world's music, on the device's stream from the start.
    MusicPlayer& music() { return *music_; }

    void EndFrame(World& world) override;

private:
    static std::shared_ptr<AudioDevice> OpenOutput(World& world, const std::string& deviceName);

    std::shared_ptr<AudioDevice> device_;
    std::shared_ptr<MusicPlayer> music_ = std::make_shared<MusicPlayer>();
};

}  // namespace eng
