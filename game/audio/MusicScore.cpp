#include "game/audio/MusicScore.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "engine/audio/Synth.h"
#include "engine/platform/RegularFile.h"
#include "game/audio/MusicInstruments.h"
#include "game/audio/MusicScoreReader.h"

namespace {

// The loudest moment of all layers together peaks here: the effects peak
// at 0.9, and the music sits well under them so that they stay clear and
// a pile of both does not clip.
constexpr float kPeak = 0.5f;

// A score is a page or two of text, three levels deep.
constexpr std::size_t kMaxBytes = 256 * 1024;
constexpr int kMaxDepth = 8;

constexpr std::size_t kNotesPerThread = 48;

float PeakOfSum(const std::vector<std::vector<float>>& layers) {
    float peak = 0.0f;
    const std::size_t n = layers.empty() ? 0 : layers.front().size();
    for (std::size_t i = 0; i < n; ++i) {
        float sum = 0.0f;
        for (const auto& l : layers) sum += l[i];
        peak = std::max(peak, std::fabs(sum));
    }
    return peak;
}

// Adds `more` onto `mix`, which grows to fit it.
void AddInto(std::vector<float>& mix, const std::vector<float>& more) {
    mix.resize(std::max(mix.size(), more.size()), 0.0f);
    for (std::size_t i = 0; i < more.size(); ++i) mix[i] += more[i];
}

}  // namespace

MusicScore::MusicScore(float tempo, int beatsPerBar, int bars, bool loops, std::vector<Layer> layers)
    : tempo_(tempo), beatsPerBar_(beatsPerBar), bars_(bars), loops_(loops), layers_(std::move(layers)) {}

std::optional<MusicScore> MusicScore::Parse(const eng::JsonText::Json& score, std::string& error) {
    return MusicScoreReader::Read(score, error);
}

std::optional<MusicScore> MusicScore::Load(const std::string& path, std::string& error) {
    const eng::RegularFile::Result file = eng::RegularFile::Read(path, kMaxBytes);
    std::optional<eng::JsonText::Json> score;
    error = file.error;
    if (file.status == eng::RegularFile::Status::Ok) score = eng::JsonText::Parse(file.text, kMaxDepth, error);
    std::optional<MusicScore> read = score ? Parse(*score, error) : std::nullopt;
    if (!read) error = path + ": " + error;
    return read;
}

std::vector<float> MusicScore::RenderNotes(const std::string& instrument, std::span<const Note> notes, int sampleRate,
                                           std::size_t loopEnd) const {
    eng::Synth synth(sampleRate);
    const float secondsPerBeat = 60.0f / tempo_;
    for (const Note& n : notes)
        MusicInstruments::Play(synth, instrument, static_cast<float>(n.beat) * secondsPerBeat,
                               static_cast<float>(n.beats) * secondsPerBeat, n.hz, n.gain);
    // What rings past the last bar of a loop goes on at its first.
    if (loopEnd > 0) synth.FoldTail(0, loopEnd);
    return synth.samples();
}

std::vector<std::vector<float>> MusicScore::RenderLayers(int sampleRate, std::size_t loopEnd) const {
    // Notes are independent: a few dozen at a time on threads of their
    // own, so that the garage's theme is ready soon after the game starts.
    std::vector<std::vector<std::future<std::vector<float>>>> parts(layers_.size());
    for (std::size_t l = 0; l < layers_.size(); ++l)
        for (const Part& part : layers_[l].parts)
            for (std::size_t at = 0; at < part.notes.size(); at += kNotesPerThread) {
                const auto notes = std::span<const Note>(part.notes)
                                       .subspan(at)
                                       .first(std::min(kNotesPerThread, part.notes.size() - at));
                parts[l].push_back(std::async(std::launch::async, [this, &part, notes, sampleRate, loopEnd] {
                    return RenderNotes(part.instrument, notes, sampleRate, loopEnd);
                }));
            }
    std::vector<std::vector<float>> layers(layers_.size(), std::vector<float>(loopEnd, 0.0f));
    for (std::size_t l = 0; l < layers_.size(); ++l)
        for (auto& part : parts[l]) AddInto(layers[l], part.get());
    return layers;
}

std::shared_ptr<const eng::MusicTrack> MusicScore::RenderTrack(const std::string& name, int sampleRate) const {
    const double beatSamples = 60.0 / tempo_ * sampleRate;
    const auto loopEnd = static_cast<std::size_t>(std::lround(totalBeats() * beatSamples));
    std::vector<std::vector<float>> layers = RenderLayers(sampleRate, loopEnd);
    if (const float peak = PeakOfSum(layers); peak > 0.0f)
        for (auto& l : layers)
            for (float& s : l) s *= kPeak / peak;
    return std::make_shared<eng::MusicTrack>(name, sampleRate, std::move(layers), 0, loopEnd, beatSamples);
}

std::shared_ptr<const eng::AudioClip> MusicScore::RenderSting(const std::string& name, int sampleRate) const {
    std::vector<float> mix;
    for (std::vector<float>& layer : RenderLayers(sampleRate, 0)) AddInto(mix, std::move(layer));
    float peak = 0.0f;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    if (peak > 0.0f)
        for (float& s : mix) s *= kPeak / peak;
    return std::make_shared<eng::AudioClip>(name, sampleRate, std::move(mix));
}
