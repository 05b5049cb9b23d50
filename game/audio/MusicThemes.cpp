#include "game/audio/MusicThemes.h"

#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/audio/MusicScore.h"

namespace {

// A score as played: a theme or a sting, or neither when it failed, with
// what the main thread logs about it (the log is the main thread's).
struct Music {
    std::shared_ptr<const eng::MusicTrack> theme;
    std::shared_ptr<const eng::AudioClip> sting;
    std::string error;
    long long milliseconds = 0;
};

Music Make(const std::string& name, const std::string& path) {
    const auto begun = std::chrono::steady_clock::now();
    Music made;
    const std::optional<MusicScore> score = MusicScore::Load(path, made.error);
    if (score && score->loops())
        made.theme = score->RenderTrack(name, MusicThemes::kSampleRate);
    else if (score)
        made.sting = score->RenderSting(name, MusicThemes::kSampleRate);
    made.milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun).count();
    return made;
}

std::mutex mutex;
// Never destroyed, so that the program can exit while a theme is still
// being rendered (destroying its future would wait for it).
std::map<std::string, std::shared_future<Music>>& Made() {
    static auto* made = new std::map<std::string, std::shared_future<Music>>;
    return *made;
}

std::shared_future<Music> Find(const std::string& name, std::launch how) {
    std::lock_guard lock(mutex);
    auto it = Made().find(name);
    if (it == Made().end()) {
        const std::string path = eng::Paths::assetsPath() + "/music/" + name + ".json";
        it = Made().emplace(name, std::async(how, Make, name, path).share()).first;
    }
    return it->second;
}

const Music& Get(const std::string& name) {
    const Music& music = Find(name, std::launch::deferred).get();
    static std::set<std::string> reported;
    if (reported.insert(name).second) {
        if (!music.error.empty())
            eng::Log::Error("The music \"" + name + "\" could not be read: " + music.error + "; it stays silent");
        else
            eng::Log::Info("Music \"" + name + "\" made in " + std::to_string(music.milliseconds) + " ms");
    }
    return music;
}

}  // namespace

std::shared_ptr<const eng::MusicTrack> MusicThemes::Theme(const std::string& name) { return Get(name).theme; }

std::shared_ptr<const eng::AudioClip> MusicThemes::Sting(const std::string& name) { return Get(name).sting; }

void MusicThemes::Prepare(const std::string& name) { Find(name, std::launch::async); }

bool MusicThemes::Pending(const std::string& name) {
    std::lock_guard lock(mutex);
    auto it = Made().find(name);
    return it != Made().end() && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}
