#pragma once

#include <optional>
#include <string>

#include "engine/platform/JsonText.h"
#include "game/audio/MusicScore.h"

// Turns the JSON of a music score into its notes (MusicScore describes the
// format). Every fault is reported by what and where it is ("layer 2 part
// 1: unknown instrument \"tuba\""), never half-read.
class MusicScoreReader {
public:
    static std::optional<MusicScore> Read(const eng::JsonText::Json& score, std::string& error);
};
