#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputBindingOverrides.h"
#include "engine/input/InputRecording.h"
#include "game/state/AccessibilityOptions.h"
#include "game/state/ProgressData.h"

// One recorded run of the arena, as its file in the replays folder: the
// record the run started from, the random source as it stood when the
// arena was built, and the car's input per physics step. Played from the
// same start, that input drives the same car to the same end, to the bit,
// on any machine that runs the same build.
//
// The file is JSON with a format name, a version and a checksum of
// everything else. A file that is not a regular file or is larger than
// kMaxBytes, is not JSON (cut short), is of another version, does not
// match its checksum or holds no readable record is refused with the
// reason; nothing of it is used.
class ReplayFile {
public:
    static constexpr const char* kFormat = "boostfield-replay";
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

    std::string recordedAt;              // local time with its UTC offset, ISO 8601
    std::string randomState;             // eng::Random::SaveState() before the arena was built
    nlohmann::ordered_json startRecord;  // the save file's record at the start
    double seconds = 0.0;                // game time the run lasted
    std::string carHash;                 // the car at the end (CarStateLog's hash)
    bool garageModels = false;           // the run drove the car and wheels its record selects, from the garage
    // What the run earned, for the list of runs: the coins it added to the
    // record and the minigames it won. Files kept before these were
    // written have neither.
    std::optional<int> coinsEarned;
    std::optional<int> minigamesWon;
    eng::InputRecording input;
    // The race ghosts the run met, by race course, as their files' texts
    // (none for a run that raced none): its replay races them too.
    std::map<int, std::string> ghosts;
    // What the run did in its frames, between two physics steps, that
    // changes how it goes, each kept by the number of steps its input held
    // then, so that its replay does it there too (none of either in a file
    // kept before these were written).
    struct HandlingChange {
        long step;
        AccessibilityOptions::Handling handling;
    };
    struct BindingsChange {
        long step;
        std::vector<eng::InputBindingOverrides::Entry> entries;
    };
    struct FrameActions {
        // When the run took the coin series' multiplier offer, in order.
        std::vector<long> multiplied;
        // The rocket and handbrake toggles at the start (step 0) and at
        // each change, in order.
        std::vector<HandlingChange> handling;
        // The control rebindings over the input asset, as the rebinding
        // file holds them, at the start and at each change, in order. A
        // file without them plays with the watcher's.
        std::vector<BindingsChange> bindings;
    };
    FrameActions actions;

    // What a run that began on startRecord and left `end` earned: the coins
    // it added to the lifetime total (series and minigame rewards) and the
    // minigames it won (a level gained).
    struct Earnings {
        int coins = 0;
        int minigames = 0;
    };
    Earnings EarnedBy(const ProgressData& end) const;
    // A stretch of play as the REPLAYS list and the replay's strip show it,
    // "m:ss" in whole seconds cut down, so the strip's clock ends on the
    // list's length.
    static std::string ClockText(double seconds);
    // "Replay banked N coins (the run banked M)" for its replay that left
    // `end`; `same` says whether the two agree (true for a file kept before
    // the run's coins were written).
    std::string CoinsLine(const ProgressData& end, bool& same) const;

    std::string ToText() const;
    // None, with the reason in `error`.
    static std::optional<ReplayFile> Parse(std::string_view text, std::string& error);
    static std::optional<ReplayFile> Read(const std::string& path, std::string& error);
};
