/*
 * Plays voices and a music stream through OpenAL, with a source per voice and a buffer per clip
 * that voices share. Open makes the device and context and hands both to the object, whose
 * destructor releases them. SetClip gets its buffer from BufferFor, and Update frees buffers whose
 * clips are gone. A source's gain is the voice's own times the master's, so both are kept here and
 * multiplied again when either changes.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& deviceName, std::string& error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        error = deviceName.empty() ? "no default output device" : "no output device named \"" + deviceName + "\"";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context may exist and still fail to become current, so it is destroyed if there is one,
    // and before its device is closed.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the output device gave no context";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    const ALCchar* specifier = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    name_ = specifier ? specifier : "OpenAL";
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // Source and buffer calls act on the current context, so this one must stay current until they
    // are done. Sources go before buffers, as OpenAL refuses to delete a buffer still attached to
    // a source, and the context is released before it is destroyed.
    alcMakeContextCurrent(context_);
    stream_.reset();
    for (auto& [id, voice] : voices_)
        if (voice.source) alDeleteSources(1, &voice.source);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

AudioDevice::VoiceId OpenAlAudioDevice::CreateVoice() {
    Voice voice;
    // Clears an error left by an earlier call, which would otherwise be taken for a failure to
    // make this source.
    alGetError();
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
        // Source 0 marks a silent voice. It still gets an id, so its owner need not handle the
        // failure.
        voice.source = 0;
        if (!warnedNoSource_) Log::Warning("Audio device " + name_ + " has no free source; some sounds stay silent");
        warnedNoSource_ = true;
    } else {
        // Every sound is heard as if at the listener: no distance, no panning.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(voice.source, AL_GAIN, masterGain_);
    }
    const VoiceId id = next_++;
    voices_[id] = std::move(voice);
    return id;
}

void OpenAlAudioDevice::DestroyVoice(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.source) {
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
    }
    voices_.erase(it);
}

void OpenAlAudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    if (v.source) {
        // BufferFor must read the clip before it is moved into the voice below. The old clip is
        // let go only then, after its buffer has left the source, so the clean-up does not meet a
        // buffer this voice still uses.
        alSourceStop(v.source);
        // A buffer can only be attached to a source that is stopped.
        alSourcei(v.source, AL_BUFFER, clip ? static_cast<ALint>(BufferFor(clip)) : 0);
    }
    v.clip = std::move(clip);
}

void OpenAlAudioDevice::SetGain(VoiceId voice, float gain) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.gain = gain;
    if (it->second.source) alSourcef(it->second.source, AL_GAIN, gain * masterGain_);
}

void OpenAlAudioDevice::SetPitch(VoiceId voice, float pitch) {
    // OpenAL refuses a pitch of 0; the smallest positive one is as silent.
    if (ALuint s = SourceOf(voice)) alSourcef(s, AL_PITCH, std::max(pitch, 1e-4f));
}

void OpenAlAudioDevice::SetLooping(VoiceId voice, bool loop) {
    if (ALuint s = SourceOf(voice)) alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioDevice::Play(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.source || !it->second.clip || it->second.clip->sampleCount() == 0) return;
    // alSourcePlay on a playing source restarts it from the beginning.
    alSourcePlay(it->second.source);
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    if (ALuint s = SourceOf(voice)) alSourceStop(s);
}

bool OpenAlAudioDevice::IsPlaying(VoiceId voice) const {
    ALuint s = SourceOf(voice);
    if (!s) return false;
    // Stands if the query fails, so a failed query reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlAudioDevice::Position(VoiceId voice) const {
    if (!IsPlaying(voice)) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(SourceOf(voice), AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::SetMasterGain(float gain) {
    // The audio system calls this once a frame, so an unchanged gain skips the walk over the
    // voices. A voice at 0.5 under a master of 0.8 plays at 0.4.
    if (gain == masterGain_) return;
    masterGain_ = gain;
    for (const auto& [id, voice] : voices_)
        if (voice.source) alSourcef(voice.source, AL_GAIN, voice.gain * masterGain_);
}

void OpenAlAudioDevice::AttachStream(std::shared_ptr<AudioStream> stream) {
    stream_.reset();
    if (!stream) return;
    stream_ = OpenAlStream::Start(std::move(stream));
    if (!stream_)
        Log::Warning("Audio device " + name_ + " has no source for the music; it stays silent");
    else
        stream_->SetGain(streamGain_);
}

void OpenAlAudioDevice::SetStreamGain(float gain) {
    if (gain == streamGain_) return;
    // Kept even with no stream attached; AttachStream applies it to one started later.
    streamGain_ = gain;
    if (stream_) stream_->SetGain(gain);
}

void OpenAlAudioDevice::SetPaused(bool paused) {
    // Without the extension the flag is left as it is and sounds play on. With it the whole device
    // halts, so voices and music hold together.
    if (paused == paused_ || !alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) return;
    paused_ = paused;
    using Fn = void(ALC_APIENTRY*)(ALCdevice*);
    auto fn = reinterpret_cast<Fn>(alcGetProcAddress(device_, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (fn) fn(device_);
}

void OpenAlAudioDevice::Update() { ReleaseUnusedBuffers(); }

ALuint OpenAlAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    // The address may belong to a clip that died and a new one that took
    // its place; the weak pointer tells them apart.
    if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
    if (it != buffers_.end()) {
        // The old clip is dead, so no voice holds it and no source has this buffer attached.
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<std::int16_t> pcm = clip->ToInt16();
    // The size is in bytes: 2000 for 1000 samples. OpenAL copies the data, so the converted
    // samples can go when this returns.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->sampleRate());
    buffers_[clip.get()] = Buffer{clip, buffer};
    return buffer;
}

void OpenAlAudioDevice::ReleaseUnusedBuffers() {
    // A voice holds its clip, so an expired clip is attached to no source.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives 0 for an unknown voice as well as for one without a source; callers treat both as nothing
// to do.
ALuint OpenAlAudioDevice::SourceOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.source;
}

}  // namespace eng
