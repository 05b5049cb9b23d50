#pragma once

#include <string>

namespace eng {
class Synth;
}

// The instruments the game's music is played on, made of synthesiser
// voices in the palette of the effects: "pad" (soft detuned saws behind a
// low-pass), "keys" (an electric piano), "pluck" (a short bright arpeggio
// voice), "bass" (a round saw with a sine under it), "lead" (a singing
// square with vibrato), "bell" (a glassy chime); drums "kick", "snare",
// "clap", "hat", "openhat", "shaker", "rim" and "tom" (whose pitch is the
// note's). A note starts `seconds` in and is held `length` seconds; drums
// ring as they do whatever the length.
class MusicInstruments {
public:
    static bool Known(const std::string& instrument);
    static void Play(eng::Synth& synth, const std::string& instrument, float seconds, float length, float hz,
                     float gain);
};
