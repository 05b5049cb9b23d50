#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

// Reads a per-level table. A level past the end reads the last entry (the
// hardest level is replayed) and a negative one the first; an empty table
// is a scene set-up mistake, logged, and reads as zero.
class LevelTable {
public:
    template <class T>
    static T At(const std::vector<T>& table, int level, const char* tableName) {
        if (table.empty()) {
            eng::Log::Error(std::string("LevelTable: ") + tableName + " is empty");
            return T{};
        }
        if (level < 0) return table.front();
        if (static_cast<std::size_t>(level) >= table.size()) return table.back();
        return table[static_cast<std::size_t>(level)];
    }
};
