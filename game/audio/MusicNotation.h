#pragma once

#include <optional>
#include <string>
#include <vector>

// Note names and chord symbols as the music scores write them. Notes are
// MIDI numbers ("C4" is 60, "F#2" 42, "Bb3" 58); a chord is a root pitch
// class (C 0 to B 11) and the semitones of its tones above the root.
class MusicNotation {
public:
    struct Chord {
        int root = 0;
        std::vector<int> intervals;  // the root's 0 first, rising
    };

    static std::optional<int> Midi(const std::string& name);
    // "A", "Am", "A7", "Amaj7", "Am7", "Asus2", "Asus4", "Adim", "Aadd9",
    // "A6", "Am9", with # or b after the letter.
    static std::optional<Chord> ParseChord(const std::string& symbol);
    // Semitones above the root of a bass degree: R, 2, 3, 4, 5, 6, 7, 8,
    // each ' an octave more; 3, 5 and 7 are the chord's own (a minor
    // third, a flat fifth, a major seventh where the chord has one).
    static std::optional<int> Degree(const std::string& degree, const Chord& chord);
    // The note of pitch class `pitchClass` in [low, low + 12).
    static int Into(int pitchClass, int low);
    static float Hz(int midi);
};
