#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/vehicle/CarTuning.h"

// A car model's tuning file, `assets/cars/<model>.json`: one object per
// group of CarTuning ("skills", "drive", "jumps", "flips", "smash",
// "rocket", "nitrous", "upgrades"), keyed by the fields' own names. Numbers
// are JSON numbers, switches true or false, curves
// {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}, the smash
// attitude [x, y, z] in degrees and the nitrous costs [impulse, start] as
// negative amounts.
//
// Nothing in a file can break the car: a missing or unreadable file, or
// text that is not a JSON object, is logged as an error naming the file
// and the fault and the built-in values are used; a field of the wrong
// kind or out of its range is logged as an error naming the file and the
// field, and that field alone keeps its built-in value; an unknown key is
// warned about and ignored; a field the file leaves out keeps its built-in
// value.
class CarTuningFile {
public:
    // The file of the model called `model` in the game's assets: its name
    // in lower case with spaces as dashes ("Rocket Car" -> rocket-car.json).
    static std::string PathOf(const std::string& model);

    // The tuning in `path`, over `builtIn`.
    static CarTuning Load(const std::string& path, const CarTuning& builtIn);
    // The same for text already read; `source` names it in the log.
    static CarTuning FromJson(const std::string& text, const std::string& source, const CarTuning& builtIn);

    // Every field of `tuning`, in the file's shape; reading it back gives
    // `tuning` exactly.
    static nlohmann::ordered_json ToJson(const CarTuning& tuning);
};
