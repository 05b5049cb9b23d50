/*
 * Ties a world's music player and output device to the listener's settings. Install reuses the
 * world's system or picks a device, the constructor primes that device and attaches the music,
 * EndFrame hands the listener values to both again, and the destructor detaches the stream. Worlds
 * can share one OpenAL device, while a null device reads its own world's clock.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

AudioSystem::AudioSystem(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {
    // The gains go in before the stream is attached, so the first block asked for already meets
    // the right ones.
    device_->SetMasterGain(AudioListener::gain());
    device_->SetStreamGain(AudioListener::playerVolume());
    music_->SetVolume(AudioListener::musicVolume());
    device_->AttachStream(music_);
}

AudioSystem::~AudioSystem() { device_->AttachStream(nullptr); }

AudioSystem& AudioSystem::Install(World& world, bool headless, const std::string& deviceName) {
    if (AudioSystem* existing = world.GetSystem<AudioSystem>()) return *existing;
    std::shared_ptr<AudioDevice> device =
        headless ? std::make_shared<NullAudioDevice>(world.clock()) : OpenOutput(world, deviceName);
    return world.AddSystem<AudioSystem>(std::move(device));
}

std::shared_ptr<AudioDevice> AudioSystem::OpenOutput(World& world, const std::string& deviceName) {
    // Held weakly, so the device closes once its last user lets go, and a later call opens a new
    // one.
    static std::weak_ptr<OpenAlAudioDevice> shared;
    if (auto open = shared.lock()) return open;
    std::string error;
    std::shared_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::Open(deviceName, error);
    if (!device) {
        Log::Warning("No audio output (" + error + "); the game runs without sound");
        return std::make_shared<NullAudioDevice>(world.clock());
    }
    Log::Info("Audio output: " + device->name());
    shared = device;
    return device;
}

bool AudioSystem::isNull() const { return dynamic_cast<const NullAudioDevice*>(device_.get()) != nullptr; }

void AudioSystem::EndFrame(World&) {
    // The fades' volume times the player's, so the settings' master volume
    // counts in every frame, not only in the first.
    device_->SetMasterGain(AudioListener::gain());
    device_->SetStreamGain(AudioListener::playerVolume());
    // volume() reports the ramp's target, not its momentary value, so a ramp under way is not set
    // again in each frame.
    if (music_->volume() != AudioListener::musicVolume()) music_->SetVolume(AudioListener::musicVolume());
    device_->SetPaused(AudioListener::paused());
    device_->Update();
}

}  // namespace eng
