#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// 16-bit samples of a wave file's first channel, with its rate.
struct Wave {
    int rate = 0;
    std::vector<float> samples;
};

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::optional<Wave> ReadWave(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    Wave w;
    int channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        // The writer leaves the data chunk's size open while it records.
        std::size_t size = Le(b, at + 4, 4);
        if (id == "data") size = std::min(size, b.size() - at - 8);
        if (id == "fmt ") {
            channels = static_cast<int>(Le(b, at + 10, 2));
            w.rate = static_cast<int>(Le(b, at + 12, 4));
            bits = static_cast<int>(Le(b, at + 22, 2));
        } else if (id == "data" && bits == 16 && channels > 0) {
            for (std::size_t i = at + 8; i + 2 <= at + 8 + size; i += 2 * static_cast<std::size_t>(channels))
                w.samples.push_back(static_cast<float>(static_cast<std::int16_t>(Le(b, i, 2))) / 32768.0f);
            return w;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

float Rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

class MusicRecordingTest : public ::testing::Test {
protected:
    // Plays the start-up into the garage in a window under Xvfb, with the
    // effects silenced so that the recording is the music alone, and
    // returns what OpenAL Soft's wave writer heard, second by second.
    std::vector<float> Record(const std::string& name, const std::string& settings, int seconds) {
        const fs::path dir = folder.path() / name;
        fs::create_directories(dir / "config" / "boostfield");
        std::ofstream(dir / "config" / "boostfield" / "settings.json") << settings;
        const fs::path wave = dir / "run.wav";
        std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                                           << "[wave]\nfile=" << wave.string() << "\n";
        const std::string cmd =
            "ALSOFT_CONF=" + (dir / "alsoft.conf").string() + " XDG_CONFIG_HOME=" + (dir / "config").string() +
            " timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(BF_TEST_BINARY_DIR) +
            "/app/boostfield --offline --seconds " + std::to_string(seconds) + " --data-dir " +
            (dir / "data").string() + " --log " + (dir / "run.log").string() + " >/dev/null 2>&1";
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
        const std::optional<Wave> heard = ReadWave(wave);
        if (!heard || heard->rate <= 0) {
            ADD_FAILURE() << "no recording in " << wave;
            return {};
        }
        std::vector<float> levels;
        const auto second = static_cast<std::size_t>(heard->rate);
        for (std::size_t at = 0; at + second <= heard->samples.size(); at += second)
            levels.push_back(Rms(heard->samples, at, second));
        return levels;
    }

    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    }

    TestFolder folder{"bf-music-recording"};
};

}  // namespace

// The start-up plays the garage's theme from its first frame and the
// garage goes on with it: every second of the recording after the first
// (the window and the sound device opening) has music, and no second
// falls far below the others (a gap at a loop point, a layer cut, a
// stall of the stream would). With the music volume at 0 the same run is
// silent.
TEST_F(MusicRecordingTest, TheStartUpAndTheGarageHaveMusicEverySecondAndNoneAtMusicVolumeZero) {
    const std::vector<float> music = Record("music", R"({"effectsVolume": 0})", 12);
    ASSERT_GE(music.size(), 10u);
    float loudest = 0.0f;
    for (float level : music) loudest = std::max(loudest, level);
    EXPECT_GT(loudest, 0.03f);
    for (std::size_t s = 1; s + 1 < music.size(); ++s)
        EXPECT_GT(music[s], 0.25f * loudest) << "second " << s << " of the recording is nearly silent";

    const std::vector<float> off = Record("off", R"({"effectsVolume": 0, "musicVolume": 0})", 6);
    ASSERT_GE(off.size(), 4u);
    for (std::size_t s = 0; s < off.size(); ++s) EXPECT_LT(off[s], 0.001f) << "second " << s;
}
