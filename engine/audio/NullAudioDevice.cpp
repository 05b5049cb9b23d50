#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioDevice::VoiceId NullAudioDevice::CreateVoice() {
    const VoiceId id = next_++;
    voices_[id] = Voice{};
    return id;
}

void NullAudioDevice::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

void NullAudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (Voice* v = Find(voice)) {
        v->clip = std::move(clip);
        v->playing = false;
    }
}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) {
        Rebase(*v);
        v->pitch = std::max(pitch, 0.0f);
    }
}

void NullAudioDevice::SetLooping(VoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    Rebase(*v);
    // A loop that is switched off plays out its current pass, as on a
    // real device.
    if (v->loop && !loop && v->clip && v->clip->length() > 0.0f) v->played = std::fmod(v->played, v->clip->length());
    v->loop = loop;
}

void NullAudioDevice::Play(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->playing = v->clip && v->clip->length() > 0.0f;
    v->played = 0.0;
    v->since = Now();
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) v->playing = false;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || !v->playing) return false;
    return v->loop || Played(*v) < v->clip->length();
}

float NullAudioDevice::Position(VoiceId voice) const {
    if (!IsPlaying(voice)) return 0.0f;
    const Voice& v = *Find(voice);
    return static_cast<float>(std::fmod(Played(v), static_cast<double>(v.clip->length())));
}

void NullAudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Pausing folds in the progress so far; resuming restarts the count
    // from now, so the paused stretch is skipped.
    for (auto& [id, v] : voices_) Rebase(v);
    paused_ = paused;
}

double NullAudioDevice::Played(const Voice& v) const {
    return paused_ ? v.played : v.played + (Now() - v.since) * v.pitch;
}

void NullAudioDevice::Rebase(Voice& v) {
    // A voice that has played out must not come back to life when its
    // loop flag or pitch changes afterwards.
    if (v.playing && !v.loop && Played(v) >= v.clip->length()) v.playing = false;
    v.played = Played(v);
    v.since = Now();
}

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace eng
