/*
 * Reads a score's JSON in one pass and turns each part into notes timed in beats from the start,
 * with pitches in hertz. The Reader constructor takes the numbers first, then the chords, then the
 * layers, because parts fill the bars and look up the chords while they are read. Helpers throw
 * Fault with a bare message, the layer and part loops put the position in front as it passes, and
 * Read turns what arrives into the error text. Chord patterns and drums get their beats from
 * Steps, and bass lines and melodies from Repeat.
 */
#include "game/audio/MusicScoreReader.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "game/audio/MusicInstruments.h"
#include "game/audio/MusicNotation.h"

namespace {

using json = eng::JsonText::Json;

// A score of exactly this length passes: 60 bars of 4 beats at tempo 120 last 240 * 60 / 120 = 120
// seconds.
constexpr double kMaxSeconds = 120.0;
constexpr std::size_t kMaxLayers = 8;
using Chord = MusicNotation::Chord;

// A type of its own, so that the loops over layers and parts can catch it, add a position and
// throw it on without touching the JSON library's exceptions.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The beat counts from the start of the score, not of the bar.
struct TimedChord {
    double beat;
    Chord chord;
};

// A missing key gives the fallback, while a key of the wrong type or range throws instead of
// falling back. Callers that want an int cut the fraction after the range check.
double Number(const json& j, const char* key, double fallback, double low, double high) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw Fault(std::string(key) + " is not a number");
    const double v = j[key].get<double>();
    // Written as a negation so that a NaN, which fails both comparisons, is refused too.
    if (!(v >= low && v <= high)) throw Fault(std::string(key) + " is out of range");
    return v;
}

std::string Text(const json& j, const char* key) {
    if (!j.contains(key) || !j[key].is_string()) throw Fault(std::string(key) + " is missing or not text");
    return j[key].get<std::string>();
}

// Splits at white space. A bar line is dropped only where it stands as a word of its own, and a
// blank text gives an empty list, which callers check for.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        if (w != "|") words.push_back(w);
    return words;
}

int Note(const std::string& name) {
    const std::optional<int> midi = MusicNotation::Midi(name);
    if (!midi) throw Fault("\"" + name + "\" is not a note");
    return *midi;
}

// A rest is 0, which Steps takes as no hit. Any other character throws.
float Velocity(char step) {
    switch (step) {
        case 'X': return 1.0f;
        case 'x': return 0.75f;
        case 'o': return 0.4f;
        case '.': return 0.0f;
        default: throw Fault(std::string("'") + step + "' is not a step");
    }
}

// "NAME:BEATS" words, where the name may be "-" for a rest.
std::pair<std::string, double> Timed(const std::string& word) {
    const auto colon = word.find(':');
    if (colon == std::string::npos) throw Fault("\"" + word + "\" has no length");
    double beats = 0.0;
    // stod throws its own exceptions for a missing or too large number. Read does not catch those
    // types, so they must become a Fault here.
    try {
        beats = std::stod(word.substr(colon + 1));
    } catch (const std::exception&) {
        throw Fault("\"" + word + "\" has no length");
    }
    // Repeat moves forward by this length, so a zero or negative one would keep its loop from
    // ending. The negated test also catches the NaN that stod accepts.
    if (!(beats > 0.0 && beats <= 64.0)) throw Fault("\"" + word + "\" has a length out of range");
    return {word.substr(0, colon), beats};
}

// Constructing it does the whole reading, so a Reader that exists holds a complete score. It keeps
// a reference to the JSON, which must outlive it.
class Reader {
public:
    explicit Reader(const json& j) : j_(j) {
        if (!j.is_object()) throw Fault("a score is an object");
        tempo_ = static_cast<float>(Number(j, "tempo", 120, 40, 240));
        beatsPerBar_ = static_cast<int>(Number(j, "beatsPerBar", 4, 1, 12));
        bars_ = static_cast<int>(Number(j, "bars", 4, 1, 64));
        if (j.contains("loop") && !j["loop"].is_boolean()) throw Fault("loop is not true or false");
        // The type was checked just before, so this meets either a boolean or no key at all.
        loops_ = j.value("loop", true);
        // beats() is right only once the bars and the beats per bar are set, so this check follows
        // them. It also bounds how many notes the parts can make.
        if (beats() * 60.0 / tempo_ > kMaxSeconds) throw Fault("lasts longer than two minutes");
        // Must come before the layers: ChordAt searches this list while the parts are read.
        ReadChords();
        if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) throw Fault("no layers");
        if (j["layers"].size() > kMaxLayers) throw Fault("has more than eight layers");
        for (std::size_t i = 0; i < j["layers"].size(); ++i) {
            try {
                ReadLayer(j["layers"][i]);
            } catch (const Fault& f) {
                throw Fault("layer " + std::to_string(i + 1) + " " + f.what());
            }
        }
    }

    // Moves the layers out, so it can be called once.
    MusicScore Take() { return MusicScore(tempo_, beatsPerBar_, bars_, loops_, std::move(layers_)); }

private:
    double beats() const { return static_cast<double>(bars_ * beatsPerBar_); }
    double bar() const { return beatsPerBar_; }

    // A score without chords is accepted here; ChordAt throws later if a part needs one. A list
    // shorter than the score starts over: with 4 entries, bar index 5 takes entry 1.
    void ReadChords() {
        if (!j_.contains("chords")) return;
        const json& list = j_["chords"];
        if (!list.is_array() || list.empty()) throw Fault("chords is not a list of chords");
        for (int b = 0; b < bars_; ++b) {
            const json& entry = list[static_cast<std::size_t>(b) % list.size()];
            if (!entry.is_string()) throw Fault("chords holds something that is not text");
            const std::vector<std::string> symbols = Words(entry.get<std::string>());
            if (symbols.empty()) throw Fault("an empty bar of chords");
            for (std::size_t k = 0; k < symbols.size(); ++k) {
                const std::optional<Chord> c = MusicNotation::ParseChord(symbols[k]);
                if (!c) throw Fault("\"" + symbols[k] + "\" is not a chord");
                // The symbols share the bar evenly: "C G" in bar index 2 of a 4 beat score puts C
                // at beat 8 and G at 10. Chords are added in rising beat order, which ChordAt
                // relies on.
                chords_.push_back(
                    {b * bar() + bar() * static_cast<double>(k) / static_cast<double>(symbols.size()), *c});
            }
        }
    }

    // Finds the last chord that starts at or before the beat; with chords at 0, 4 and 8, beat 5.5
    // gets the one at 4. The small tolerance is for beats built by adding steps, which can land a
    // hair before the chord they are meant to meet.
    const Chord& ChordAt(double beat) const {
        if (chords_.empty()) throw Fault("plays chords, but the score has none");
        const TimedChord* found = &chords_.front();
        for (const TimedChord& c : chords_)
            if (c.beat <= beat + 1e-9) found = &c;
        return found->chord;
    }

    // The name is optional and becomes empty when missing or not text, but the parts must be a
    // list. The layer is added only after its last part has been read.
    void ReadLayer(const json& layer) {
        if (!layer.is_object()) throw Fault("is not an object");
        MusicScore::Layer out;
        out.name = layer.contains("name") && layer["name"].is_string() ? layer["name"].get<std::string>() : "";
        if (!layer.contains("parts") || !layer["parts"].is_array()) throw Fault("has no parts");
        for (std::size_t p = 0; p < layer["parts"].size(); ++p) {
            try {
                ReadPart(layer["parts"][p], out.parts);
            } catch (const Fault& f) {
                throw Fault("part " + std::to_string(p + 1) + ": " + f.what());
            }
        }
        layers_.push_back(std::move(out));
    }

    // The key that is present decides the kind of part, tested in the order drums, chords, arp,
    // bass, melody; if there are several, the first in that order wins.
    void ReadPart(const json& part, std::vector<MusicScore::Part>& parts) {
        if (!part.is_object()) throw Fault("is not an object");
        const float gain = static_cast<float>(Number(part, "gain", 1.0, 0.0, 4.0));
        // Drums leave before the instrument is asked for, since each lane's name is its instrument
        // and one entry can add several parts.
        if (part.contains("drums")) return ReadDrums(part, gain, parts);
        const std::string instrument = Text(part, "instrument");
        if (!MusicInstruments::Known(instrument)) throw Fault("unknown instrument \"" + instrument + "\"");
        MusicScore::Part out{instrument, {}};
        if (part.contains("chords"))
            ChordPart(Text(part, "chords"), Low(part, "E3"), gain, out.notes);
        else if (part.contains("arp"))
            ArpPart(part, gain, out.notes);
        else if (part.contains("bass"))
            BassPart(Text(part, "bass"), Low(part, "E1"), gain, out.notes);
        else if (part.contains("melody"))
            MelodyPart(Text(part, "melody"), gain, out.notes);
        else
            throw Fault("plays neither chords, arp, bass, melody nor drums");
        parts.push_back(std::move(out));
    }

    int Low(const json& part, const char* fallback) const {
        return Note(part.contains("low") ? Text(part, "low") : std::string(fallback));
    }

    // Each played step of `pattern` in the bars `plays` takes: (beat, velocity).
    template <class Bars>
    std::vector<std::pair<double, float>> Steps(const std::string& pattern, Bars plays) const {
        // Also keeps the division below from dividing by zero.
        if (pattern.empty()) throw Fault("an empty pattern");
        // The length of the pattern sets its grid: over 4 beats, 16 characters are steps of 0.25
        // and 12 are steps of a third. On the 16 grid, character 4 of bar index 1 falls on beat 4
        // + 4 * 0.25 = 5.
        const double step = bar() / static_cast<double>(pattern.size());
        std::vector<std::pair<double, float>> hits;
        for (int b = 0; b < bars_; ++b)
            if (plays(b))
                for (std::size_t s = 0; s < pattern.size(); ++s)
                    if (const float v = Velocity(pattern[s]); v > 0.0f) hits.push_back({b * bar() + s * step, v});
        return hits;
    }

    void ChordPart(const std::string& pattern, int low, float gain, std::vector<MusicScore::Note>& notes) const {
        const auto hits = Steps(pattern, [](int) { return true; });
        for (std::size_t h = 0; h < hits.size(); ++h) {
            const double at = hits[h].first;
            // Each chord is held to the next hit and the last one to the end of the score. This
            // needs the hits in beat order, as Steps makes them.
            const double end = h + 1 < hits.size() ? hits[h + 1].first : beats();
            for (int interval : ChordAt(at).intervals) {
                // The tone is cut down to its place within an octave before Into sets the octave
                // from low: root 9 and interval 7 make 16, so 4.
                const int midi = MusicNotation::Into((ChordAt(at).root + interval) % 12, low);
                notes.push_back({at, end - at, MusicNotation::Hz(midi), gain * hits[h].second});
            }
        }
    }

    void ArpPart(const json& part, float gain, std::vector<MusicScore::Note>& notes) const {
        const double step = Number(part, "step", 0.5, 0.0625, 4.0);
        std::vector<int> order;
        for (const std::string& w : Words(Text(part, "arp"))) {
            // The leading digit rules out signs and keeps stoi from throwing, and two characters
            // at most keep it from overflowing.
            if (w.empty() || !std::isdigit(static_cast<unsigned char>(w[0])) || w.size() > 2)
                throw Fault("\"" + w + "\" is not a chord tone");
            order.push_back(std::stoi(w));
        }
        if (order.empty()) throw Fault("an empty arp");
        const int low = Low(part, "A4");
        std::size_t i = 0;
        // The tolerance stops a rounded sum just short of the end from adding one more note. The
        // count i runs on through bars and chord changes, so the pattern does not restart there.
        for (double at = 0.0; at < beats() - 1e-9; at += step, ++i) {
            const Chord& c = ChordAt(at);
            std::vector<int> tones;
            for (int interval : c.intervals) tones.push_back(MusicNotation::Into((c.root + interval) % 12, low));
            // Into places each tone by itself, so they can come out of order; sorted, index 0 is
            // the lowest.
            std::sort(tones.begin(), tones.end());
            // Numbers past the last tone go on an octave up: with 3 tones, 5 picks tone 5 % 3 = 2
            // and adds 12 * (5 / 3) = 12 semitones.
            const int k = order[i % order.size()];
            const int midi =
                tones[static_cast<std::size_t>(k) % tones.size()] + 12 * (k / static_cast<int>(tones.size()));
            notes.push_back({at, step, MusicNotation::Hz(midi), gain});
        }
    }

    // Words of `line` repeated until the bars are full: (word, beat, beats).
    template <class Each>
    void Repeat(const std::string& line, Each each) const {
        std::vector<std::pair<std::string, double>> words;
        for (const std::string& w : Words(line)) words.push_back(Timed(w));
        if (words.empty()) throw Fault("no notes");
        double at = 0.0;
        for (std::size_t i = 0; at < beats() - 1e-9; ++i) {
            const auto& [name, length] = words[i % words.size()];
            // A rest makes no note but still takes its time below. The last note is cut at the end
            // of the score: "E5:3" over 4 beats plays at 0 for 3 beats and at 3 for 1.
            if (name != "-") each(name, at, std::min(length, beats() - at));
            at += length;
        }
    }

    void BassPart(const std::string& line, int low, float gain, std::vector<MusicScore::Note>& notes) const {
        Repeat(line, [&](const std::string& degree, double at, double length) {
            const Chord& c = ChordAt(at);
            const std::optional<int> semitones = MusicNotation::Degree(degree, c);
            if (!semitones) throw Fault("\"" + degree + "\" is not a degree");
            // Only the root is placed by low; the degree is added on top, so the line keeps its
            // shape above the root.
            const int midi = MusicNotation::Into(c.root, low) + *semitones;
            notes.push_back({at, length, MusicNotation::Hz(midi), gain});
        });
    }

    void MelodyPart(const std::string& line, float gain, std::vector<MusicScore::Note>& notes) const {
        Repeat(line, [&](const std::string& name, double at, double length) {
            notes.push_back({at, length, MusicNotation::Hz(Note(name)), gain});
        });
    }

    void ReadDrums(const json& part, float gain, std::vector<MusicScore::Part>& parts) const {
        const json& lanes = part["drums"];
        // An empty object stands for no fill, so the loops below need no special case.
        const json fill = part.contains("fill") ? part["fill"] : json::object();
        const int every = static_cast<int>(Number(part, "fillEvery", 0, 0, 64));
        if (!lanes.is_object() || !fill.is_object()) throw Fault("drums and fill are objects of patterns");
        // Makes one part per drum from the bars that plays accepts. The length and pitch are
        // fixed, and the step's velocity scales the gain.
        auto lane = [&](const std::string& drum, const json& pattern, auto plays) {
            if (!MusicInstruments::Known(drum)) throw Fault("unknown drum \"" + drum + "\"");
            if (!pattern.is_string()) throw Fault("the " + drum + " pattern is not text");
            MusicScore::Part out{drum, {}};
            for (const auto& [beat, velocity] : Steps(pattern.get<std::string>(), plays))
                out.notes.push_back({beat, 0.25, MusicNotation::Hz(45), gain * velocity});
            parts.push_back(std::move(out));
        };
        // With every at 4, bar indices 3 and 7 are fills; 0 turns fills off, and testing it first
        // avoids a remainder by zero.
        auto fillBar = [every](int b) { return every > 0 && (b + 1) % every == 0; };
        // Bars with a fill play the fill's lanes instead of the pattern's.
        for (const auto& [drum, pattern] : lanes.items())
            lane(drum, pattern, [&, filled = fill.contains(drum)](int b) { return !(filled && fillBar(b)); });
        // A drum in both objects gets two parts that take turns by bar. One without a fill lane
        // plays on through the fill bars.
        for (const auto& [drum, pattern] : fill.items()) lane(drum, pattern, fillBar);
    }

    const json& j_;
    float tempo_ = 120.0f;
    int beatsPerBar_ = 4;
    int bars_ = 4;
    bool loops_ = true;
    std::vector<MusicScore::Layer> layers_;
    std::vector<TimedChord> chords_;
};

}  // namespace

// On failure the Reader and what it had gathered are dropped, and nothing is returned. On success
// error is left as it was.
std::optional<MusicScore> MusicScoreReader::Read(const eng::JsonText::Json& score, std::string& error) {
    try {
        return Reader(score).Take();
    } catch (const Fault& f) {
        error = f.what();
    } catch (const json::exception& e) {
        // Exceptions of the JSON library pass the position loops untouched, so these messages name
        // no layer or part.
        error = e.what();
    }
    return std::nullopt;
}
