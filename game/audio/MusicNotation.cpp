/*
 * Turns the text of a score into numbers: names into MIDI notes, symbols into chords, degrees into
 * semitones, and notes into hertz. Midi and ParseChord both start with Semitones, which reads the
 * letter and its accidentals and leaves the rest to them, as an octave or a quality. Text that
 * does not fit yields nullopt.
 */
#include "game/audio/MusicNotation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string_view>

namespace {

// The semitones of a letter above C with its accidentals (B# is 12, Cb
// is -1); `used` is how many characters they took.
std::optional<int> Semitones(const std::string& text, std::size_t& used) {
    // A letter's index is its semitone, with dots for the black keys: E is 4, F is 5. A dot in the
    // text must be refused below, or it would be found as a note.
    constexpr std::string_view letters = "C.D.EF.G.A.B";
    const std::size_t letter = text.empty() || text[0] == '.' ? std::string_view::npos : letters.find(text[0]);
    if (letter == std::string_view::npos) return std::nullopt;
    int semitones = static_cast<int>(letter);
    used = 1;
    while (used < text.size() && (text[used] == '#' || text[used] == 'b')) semitones += text[used++] == '#' ? 1 : -1;
    return semitones;
}

// The chord's order decides, not that of `choices`: for the third, sus4 gives 5.
int Pick(const std::vector<int>& intervals, std::initializer_list<int> choices, int fallback) {
    for (int i : intervals)
        if (std::find(choices.begin(), choices.end(), i) != choices.end()) return i;
    return fallback;
}

}  // namespace

std::optional<int> MusicNotation::Midi(const std::string& name) {
    std::size_t used = 0;
    const std::optional<int> semitones = Semitones(name, used);
    const std::string octave = semitones ? name.substr(used) : "";
    const bool digits = octave.size() == 1 && std::isdigit(static_cast<unsigned char>(octave[0]));
    if (!digits) return std::nullopt;
    // "C4" gives (4 + 1) * 12 + 0 = 60, and "B#3" gives 48 + 12, the same note. Only a single
    // octave digit gets this far.
    return (octave[0] - '0' + 1) * 12 + *semitones;
}

std::optional<MusicNotation::Chord> MusicNotation::ParseChord(const std::string& symbol) {
    // Never destroyed: scores are read on the threads that render them,
    // which may outlive the program's statics.
    static const auto* qualities = new std::map<std::string, std::vector<int>>{
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}},      {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},   {"sus2", {0, 2, 7}}, {"sus4", {0, 5, 7}},       {"dim", {0, 3, 6}},
        {"add9", {0, 4, 7, 14}}, {"6", {0, 4, 7, 9}}, {"m9", {0, 3, 7, 10, 14}},
    };
    std::size_t used = 0;
    const std::optional<int> root = Semitones(symbol, used);
    if (!root) return std::nullopt;
    auto quality = qualities->find(symbol.substr(used));
    if (quality == qualities->end()) return std::nullopt;
    // The remainder of a negative number is negative in C++, hence the second step: Cb, -1,
    // becomes 11, and B#, 12, becomes 0.
    return Chord{(*root % 12 + 12) % 12, quality->second};
}

std::optional<int> MusicNotation::Degree(const std::string& degree, const Chord& chord) {
    if (degree.empty()) return std::nullopt;
    const int octaves = static_cast<int>(std::count(degree.begin(), degree.end(), '\''));
    // Takes as many characters off the end as there are octave marks, so a mark anywhere else
    // leaves a base that matches no degree.
    const std::string base = degree.substr(0, degree.size() - static_cast<std::size_t>(octaves));
    const std::map<std::string, int> degrees = {
        {"R", 0},
        {"2", 2},
        {"3", Pick(chord.intervals, {3, 4, 5, 2}, 4)},
        {"4", 5},
        {"5", Pick(chord.intervals, {7, 6, 8}, 7)},
        {"6", 9},
        {"7", Pick(chord.intervals, {10, 11}, 10)},
        {"8", 12},
    };
    auto it = degrees.find(base);
    if (it == degrees.end()) return std::nullopt;
    return it->second + 12 * octaves;
}

// For pitch class 0 and low 40, -40 % 12 is -4, which becomes 8 and gives 48.
int MusicNotation::Into(int pitchClass, int low) { return low + ((pitchClass - low) % 12 + 12) % 12; }

// Equal temperament from A4, note 69, at 440 Hz; note 60 comes to about 261.6.
float MusicNotation::Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }
