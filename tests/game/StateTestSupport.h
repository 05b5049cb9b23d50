/*
 * Gives a test a private data folder, points the save system at it and offers small helpers to
 * look into it. Construct it before anything saves or loads, and keep it alive until the last user
 * is gone.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "game/state/SaveSystem.h"

// A fresh data folder for one test: the save system writes into it, and it
// is removed afterwards.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/bf-state-XXXXXX";
        // mkdtemp writes the final name over the X's, so it needs a writable buffer with a closing
        // zero.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        path_ = mkdtemp(name.data());
        eng::Paths::Configure("boostfield", path_);
        SaveSystem::ResetSavePath();
    }
    ~TempDataDir() {
        // Waiting saves are finished first, or one could still be writing while the folder is
        // removed.
        SaveSystem::Flush();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time.
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string savefile() const { return file("savefile.json"); }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        return names;
    }

    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::string path_;
};
