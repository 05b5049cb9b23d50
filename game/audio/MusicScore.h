#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicTrack.h"
#include "engine/platform/JsonText.h"

// A piece of the game's music written down as data (assets/music/*.json):
// a tempo, a number of bars, the chords bar by bar (one or two to a bar),
// and layers, each a list of parts on the instruments of MusicInstruments.
// A part plays the chords in a rhythm, arpeggiates them, walks a bass line
// on their roots, plays a written melody, or plays drum patterns:
//
//   {"tempo": 120, "beatsPerBar": 4, "bars": 8,
//    "loop": true, "chords": ["Am7", "Fmaj7", "C G", "Em7"],   (repeated)
//    "layers": [{"name": "base", "parts": [
//       {"instrument": "pad", "chords": "x...............", "low": "F3", "gain": 0.5},
//       {"instrument": "bass", "bass": "R:1.5 R:0.5 5:1 8:1", "low": "E1"},
//       {"instrument": "lead", "melody": "E5:1 G5:0.5 -:0.5 A5:2 | ...", "gain": 0.6},
//       {"instrument": "pluck", "arp": "0 1 2 3", "step": 0.25, "low": "A4"},
//       {"drums": {"kick": "x...x...x...x...", "hat": "..x...x...x...x."},
//        "fill": {"snare": "....x...x.x.xxxx"}, "fillEvery": 4}]}]}
//
// Patterns are steps of a bar ('X' accented, 'x' played, 'o' a ghost, '.'
// rest); a chord lasts to the next step played. Bass degrees (R 2 3 4 5 6
// 7 8, a ' for an octave up) take the third, fifth and seventh of the
// chord of their moment; melodies and bass lines repeat to fill the bars,
// '-' is a rest and '|' only helps the reader. Render plays every layer
// through the synthesiser into a MusicTrack that loops over all its bars
// (what rings past the end folds onto the start), all layers scaled by
// one factor so that their balance is the score's; RenderSting mixes the
// layers into one clip that plays once and rings out. A score lasts at most
// two minutes and has at most eight layers.
class MusicScore {
public:
    // A note at `beat` held `beats`; drums ignore the pitch.
    struct Note {
        double beat;
        double beats;
        float hz;
        float gain;
    };
    struct Part {
        std::string instrument;
        std::vector<Note> notes;
    };
    struct Layer {
        std::string name;
        std::vector<Part> parts;
    };

    MusicScore(float tempo, int beatsPerBar, int bars, bool loops, std::vector<Layer> layers);

    // Nothing, with `error` saying what is wrong, for a text that is not a
    // score.
    static std::optional<MusicScore> Parse(const eng::JsonText::Json& score, std::string& error);
    static std::optional<MusicScore> Load(const std::string& path, std::string& error);

    std::shared_ptr<const eng::MusicTrack> RenderTrack(const std::string& name, int sampleRate) const;
    std::shared_ptr<const eng::AudioClip> RenderSting(const std::string& name, int sampleRate) const;

    float tempo() const { return tempo_; }
    // A theme loops ("loop": true, the default); a sting plays once.
    bool loops() const { return loops_; }
    std::size_t layerCount() const { return layers_.size(); }
    const std::string& layerName(std::size_t layer) const { return layers_[layer].name; }

private:
    // Folded into a loop of `loopEnd` samples, unless that is 0.
    std::vector<float> RenderNotes(const std::string& instrument, std::span<const Note> notes, int sampleRate,
                                   std::size_t loopEnd) const;
    std::vector<std::vector<float>> RenderLayers(int sampleRate, std::size_t loopEnd) const;
    double totalBeats() const { return static_cast<double>(bars_ * beatsPerBar_); }

    float tempo_;
    int beatsPerBar_;
    int bars_;
    bool loops_;
    std::vector<Layer> layers_;
};
