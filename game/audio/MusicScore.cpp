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

std::vector<float> MusicScore::RenderLayer(const Layer& layer, int sampleRate, std::size_t loopEnd) const {
    eng::Synth synth(sampleRate);
    const float secondsPerBeat = 60.0f / tempo_;
    for (const Part& part : layer.parts)
        for (const Note& n : part.notes)
            MusicInstruments::Play(synth, part.instrument, static_cast<float>(n.beat) * secondsPerBeat,
                                   static_cast<float>(n.beats) * secondsPerBeat, n.hz, n.gain);
    // What rings past the last bar of a loop goes on at its first.
    if (loopEnd > 0) synth.FoldTail(0, loopEnd);
    return synth.samples();
}

std::shared_ptr<const eng::MusicTrack> MusicScore::RenderTrack(const std::string& name, int sampleRate) const {
    const double beatSamples = 60.0 / tempo_ * sampleRate;
    const auto loopEnd = static_cast<std::size_t>(std::lround(totalBeats() * beatSamples));
    // The layers are independent: each on a thread of its own.
    std::vector<std::future<std::vector<float>>> rendering;
    for (const Layer& layer : layers_)
        rendering.push_back(std::async(std::launch::async, [this, &layer, sampleRate, loopEnd] {
            return RenderLayer(layer, sampleRate, loopEnd);
        }));
    std::vector<std::vector<float>> layers;
    for (auto& r : rendering) layers.push_back(r.get());
    if (const float peak = PeakOfSum(layers); peak > 0.0f)
        for (auto& l : layers)
            for (float& s : l) s *= kPeak / peak;
    return std::make_shared<eng::MusicTrack>(name, sampleRate, std::move(layers), 0, loopEnd, beatSamples);
}

std::shared_ptr<const eng::AudioClip> MusicScore::RenderSting(const std::string& name, int sampleRate) const {
    std::vector<float> mix;
    for (const Layer& layer : layers_) {
        const std::vector<float> samples = RenderLayer(layer, sampleRate, 0);
        mix.resize(std::max(mix.size(), samples.size()), 0.0f);
        for (std::size_t i = 0; i < samples.size(); ++i) mix[i] += samples[i];
    }
    float peak = 0.0f;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    if (peak > 0.0f)
        for (float& s : mix) s *= kPeak / peak;
    return std::make_shared<eng::AudioClip>(name, sampleRate, std::move(mix));
}
