#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

const std::string kGame = std::string(BF_TEST_BINARY_DIR) + "/app/boostfield";

int Shell(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pixels are stored row by row from the top left, three bytes each, without padding. Load must
// succeed before the other methods are used, and they do not check their coordinates.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool Load(const std::string& path) {
        int channels = 0;
        // The last argument asks for three channels whatever the PNG holds; the file's own channel
        // count goes into channels and is not used.
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        // The cast makes the product a size_t before it can overflow an int. The pixels are copied
        // so that the decoder's buffer can be freed at once.
        rgb.assign(data, data + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    // In a picture 1280 wide, pixel (10, 2) starts at byte (2 * 1280 + 10) * 3 = 7710.
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }

    // Colours told apart at 4 bits per channel, inside a rectangle.
    std::size_t DistinctColours(int x0, int y0, int x1, int y1) const {
        std::set<int> seen;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = At(x, y);
                // The top four bits of each channel are packed into one 12-bit key, so faint noise
                // seldom counts as a new colour. For example (255, 128, 16) becomes 15, 8 and 1,
                // which is 3969.
                seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        return seen.size();
    }
    // Average of one channel, 0 red, 1 green, 2 blue, on the 0 to 255 scale. The right and bottom
    // edges are excluded, and the rectangle must not be empty, as the sum is divided by its area.
    double Mean(int channel, int x0, int y0, int x1, int y1) const {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += At(x, y)[channel];
        return sum / ((x1 - x0) * (y1 - y0));
    }
    // Mean of the squares minus the square of the mean, over weighted brightness. A frame of one
    // colour gives about 0, while one that is half black and half white gives 32512.5 - 16256.25 =
    // 16256.25.
    double LumaVariance() const {
        double sum = 0, sq = 0;
        const std::size_t n = rgb.size() / 3;
        for (std::size_t i = 0; i < n; ++i) {
            const double l = 0.3 * rgb[i * 3] + 0.59 * rgb[i * 3 + 1] + 0.11 * rgb[i * 3 + 2];
            sum += l;
            sq += l * l;
        }
        const double mean = sum / n;
        return sq / n - mean * mean;
    }
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The arena's first frames as a player sees them: the car from behind on
// the floor, its shadow beside it, coins ahead, the back button at the
// bottom left, the sky above.
void ExpectTheArenaReadsWell(const Picture& pic, const std::string& quality) {
    ASSERT_EQ(pic.width, 1280) << quality;
    ASSERT_EQ(pic.height, 720) << quality;
    EXPECT_GT(pic.Mean(0, 580, 410, 700, 440), pic.Mean(2, 580, 410, 700, 440) + 100) << quality << ": orange paint";
    EXPECT_LT(pic.Mean(1, 580, 360, 700, 395), 60) << quality << ": dark glass";
    EXPECT_LT(pic.Mean(1, 735, 470, 755, 490), pic.Mean(1, 900, 540, 960, 580) - 30) << quality << ": the car's shadow";
    EXPECT_GT(pic.Mean(0, 632, 262, 646, 286), pic.Mean(2, 632, 262, 646, 286) + 120)
        << quality << ": a gold coin ahead";
    EXPECT_LT(pic.Mean(1, 30, 650, 45, 680), pic.Mean(1, 120, 650, 160, 680) - 60) << quality << ": the back button";
    EXPECT_GT(pic.Mean(2, 500, 0, 780, 40), pic.Mean(0, 500, 0, 780, 40) + 60) << quality << ": blue sky";
}

// Gives an empty folder of the test's own; the process id separates parallel runs. The caller
// deletes it at the end.
fs::path TempDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / (std::string("boostfield-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(ScreenshotShowcase, TheFrameShowsSkyCarAndPanel) {
    if (Shell("command -v xvfb-run") != 0) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    const fs::path dir = TempDir("shot");
    const std::string png = (dir / "showcase.png").string();
    // A data folder of its own: one game at a time holds a data folder, and
    // the tests run side by side.
    const std::string data = " --data-dir " + (dir / "data").string();
    ASSERT_EQ(
        Shell("xvfb-run -a -s '-screen 0 1280x720x24' " + kGame + " --scene 9 --screenshot " + png + " --at 3" + data),
        0);

    Picture pic;
    ASSERT_TRUE(pic.Load(png)) << "the screenshot is a readable PNG";
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);
    EXPECT_GT(pic.LumaVariance(), 200.0) << "not a blank frame";

    // The sky between the panel and the ring: a gradient, blue overhead.
    EXPECT_GE(pic.DistinctColours(400, 0, 780, 200), 3u);
    EXPECT_GT(pic.Mean(2, 400, 0, 780, 60), pic.Mean(0, 400, 0, 780, 60) + 20) << "blue sky";
    // The car in the lower middle: red paint, dark glass, glowing lights.
    EXPECT_GE(pic.DistinctColours(340, 300, 660, 520), 12u);
    EXPECT_GT(pic.Mean(0, 380, 400, 620, 480), pic.Mean(2, 380, 400, 620, 480) + 40) << "red paint";
    // The panel at the top left: text, coin, bars and a blue button on a
    // dark backing that the 3D scene shows through.
    EXPECT_GE(pic.DistinctColours(30, 30, 370, 290), 10u);
    EXPECT_LT(pic.Mean(1, 300, 60, 360, 90), pic.Mean(1, 400, 60, 460, 90) - 40) << "dark panel over the sky";
    EXPECT_GT(pic.Mean(2, 70, 240, 330, 265), pic.Mean(0, 70, 240, 330, 265) + 60) << "blue button";
    fs::remove_all(dir);
}

TEST(ScreenshotShowcase, WithoutADisplayTheGameSaysSoAndWritesNothing) {
    const fs::path dir = TempDir("nodisplay");
    const std::string png = (dir / "none.png").string();
    const std::string data = " --data-dir " + (dir / "data").string();
    EXPECT_EQ(Shell(kGame + " --headless --scene 9 --screenshot " + png + " --at 1" + data), 3);
    EXPECT_EQ(Shell("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + kGame + " --scene 9 --screenshot " +
                    png + " --at 1" + data),
              3);
    EXPECT_FALSE(fs::exists(png));
    fs::remove_all(dir);
}

// Xvfb draws with Mesa's llvmpipe, so left to itself the game picks low;
// the settings key and then the command line override it.
TEST(ScreenshotArena, BothQualitiesReadWellAndTheChoiceIsLogged) {
    if (Shell("command -v xvfb-run") != 0) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    const fs::path dir = TempDir("quality");
    const fs::path config = dir / "config";
    fs::create_directories(config / "boostfield");
    // Each run gets its own data folder and log but shares the config folder, so settings written
    // between two calls affect the later ones.
    auto run = [&](const std::string& name, const std::string& args) {
        // A returning player: the first start's controls card would cover the car.
        const fs::path data = dir / ("data-" + name);
        fs::create_directories(data);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game starts.
        std::ofstream(data / "first-run.json") << R"({"controlsCardSeen": true, "hasDriven": true})";
        const std::string env = "XDG_CONFIG_HOME=" + config.string() + " ";
        const std::string log = (dir / (name + ".log")).string();
        const int status = Shell(env + "xvfb-run -a -s '-screen 0 1280x720x24' " + kGame + " --scene 2 --data-dir " +
                                 data.string() + " --log " + log + " " + args);
        EXPECT_EQ(status, 0) << name;
        return ReadFile(log);
    };

    // The config folder is still empty here, so the choice comes from the renderer alone.
    const std::string automatic = run("low", "--screenshot " + (dir / "low.png").string() + " --at 5");
    EXPECT_NE(automatic.find("Render quality: low (software renderer llvmpipe"), std::string::npos) << automatic;
    std::ofstream(config / "boostfield" / "settings.json") << R"({"quality": "high"})";
    const std::string stored = run("high", "--screenshot " + (dir / "high.png").string() + " --at 5");
    EXPECT_NE(stored.find("Render quality: high (settings key quality)"), std::string::npos) << stored;
    // The stored setting still says high, so a logged low can only come from the flag. No picture
    // is needed, hence the short headless run.
    const std::string flagged = run("flag", "--headless --seconds 0.1 --quality low");
    EXPECT_NE(flagged.find("Render quality: low (--quality)"), std::string::npos) << flagged;

    Picture low, high;
    ASSERT_TRUE(low.Load((dir / "low.png").string()));
    ASSERT_TRUE(high.Load((dir / "high.png").string()));
    ExpectTheArenaReadsWell(low, "low");
    ExpectTheArenaReadsWell(high, "high");
    std::size_t differing = 0;
    // Counts differing channel bytes, not pixels, so one pixel can add up to three.
    for (std::size_t i = 0; i < low.rgb.size(); ++i) differing += low.rgb[i] != high.rgb[i];
    EXPECT_GT(differing, 1000u) << "the two qualities draw differently";
    fs::remove_all(dir);
}

namespace {

// Plays the game in real time on its own X server with the input `script`
// and captures the screen from the server (as a player's screen shows it)
// two seconds after the script's last line, a click on nothing that the
// log reports: on a loaded machine the game clock runs behind the wall
// clock, so the wait is for the game's time, not the test's, up to one and
// a half times the run's `seconds` of wall clock.
bool CaptureRealTimeWindow(const fs::path& dir, const std::string& name, std::string script, int seconds = 120) {
    const fs::path data = dir / ("data-" + name);
    fs::create_directories(data);
    std::ofstream(data / "first-run.json") << R"({"controlsCardSeen": true, "hasDriven": true})";
    const std::string log = (dir / (name + ".log")).string();
    const std::string png = (dir / (name + ".png")).string();
    const fs::path input = dir / (name + ".input");
    std::ofstream(input) << script;
    // One render scale for both pictures, whatever the machine's load.
    const fs::path config = dir / ("config-" + name);
    fs::create_directories(config / "boostfield");
    std::ofstream(config / "boostfield" / "settings.json") << R"({"dynamicResolution": false})";
    const fs::path shell = dir / (name + ".sh");
    std::ofstream(shell) << "XDG_CONFIG_HOME=" << config.string() << " " << kGame << " --scene 1 --seconds " << seconds
                         << " --data-dir " << data.string() << " --log " << log << " --input-script " << input.string()
                         << " &\ngame=$!\n"
                         << "for i in $(seq " << seconds * 15 << "); do grep -q 'CaptureNow' " << log
                         << " 2>/dev/null && break; sleep 0.1; done\n"
                         << "sleep 2\nimport -window root " << png << "\nkill $game\nwait $game\ntest -s " << png
                         << "\n";
    return Shell("xvfb-run -a -s '-screen 0 1280x720x24' sh " + shell.string()) == 0;
}

// The showroom captured after `trip` against a fresh one, both at the
// settings key's fixed render scale.
void ExpectLooksLikeAFreshGarage(const fs::path& dir, const std::string& tripScript, int seconds) {
    ASSERT_TRUE(CaptureRealTimeWindow(dir, "fresh", "5.00 click CaptureNow\n"));
    ASSERT_TRUE(CaptureRealTimeWindow(dir, "trip", tripScript, seconds));
    for (const char* run : {"fresh", "trip"}) {
        const std::string log = ReadFile(dir / (std::string(run) + ".log"));
        EXPECT_EQ(log.find("Render scale"), std::string::npos) << "the settings key holds the scale still\n" << log;
    }
    Picture fresh, trip;
    ASSERT_TRUE(fresh.Load((dir / "fresh.png").string()));
    ASSERT_TRUE(trip.Load((dir / "trip.png").string()));
    ASSERT_EQ(fresh.width, trip.width);
    ASSERT_EQ(fresh.height, trip.height);
    // The car turns on its platform and the PLAY button pulses with the
    // real clock: both are left out.
    // The rest is compared in blocks of 8x8 pixels, where a left-over glow
    // or wall shows and a pixel's flicker at an edge does not.
    constexpr int kBlock = 8;
    std::size_t compared = 0, differing = 0;
    double sum = 0;
    for (int by = 0; by + kBlock <= fresh.height; by += kBlock)
        for (int bx = 0; bx + kBlock <= fresh.width; bx += kBlock) {
            const auto inside = [&](int x0, int y0, int x1, int y1) {
                return bx + kBlock > x0 && bx < x1 && by + kBlock > y0 && by < y1;
            };
            if (inside(320, 190, 960, 560) || inside(470, 570, 810, 710)) continue;
            double worst = 0;
            for (int c = 0; c < 3; ++c) {
                const double d = std::abs(fresh.Mean(c, bx, by, bx + kBlock, by + kBlock) -
                                          trip.Mean(c, bx, by, bx + kBlock, by + kBlock));
                worst = std::max(worst, d);
                sum += d;
            }
            ++compared;
            differing += worst > 20.0;
        }
    EXPECT_LT(static_cast<double>(differing), 0.01 * static_cast<double>(compared))
        << differing << " of " << compared << " blocks far from a fresh garage's";
    EXPECT_LT(sum / (3.0 * static_cast<double>(compared)), 3.0) << "mean difference from a fresh garage, in levels";
}

// A drive in the arena (PLAY, the rocket for three seconds, back), then
// `rounds` trips through each of the garage's windows, one click every
// 0.4 s; the capture follows two seconds after the last.
std::string TripScript(int rounds) {
    std::ostringstream script;
    script << "1.00 click PlayButton\n3.00 <Keyboard>/n 1\n6.00 <Keyboard>/n 0\n"
              "7.00 <Keyboard>/escape 1\n7.10 <Keyboard>/escape 0\n";
    double t = 10.0;
    for (int round = 0; round < rounds; ++round)
        for (int window : {1, 2, 3, 4, 5, 6, 0}) script << (t += 0.4) << " click Window" << window << "\n";
    script << t + 2.0 << " click CaptureNow\n";
    return script.str();
}

}  // namespace

// A real-time window draws every frame, so whatever one frame leaves in the
// renderer's off-screen targets can show in the next (a --screenshot draws
// only the frame it saves and never sees it). After a drive in the arena and
// many trips through the garage's windows, the showroom must look as it does
// on a fresh start: no glow, wall or light of the arena left blended into it.
TEST(RealTimeGarage, AfterTheArenaAndItsWindowsItLooksLikeAFreshStart) {
    if (Shell("command -v xvfb-run") != 0 || Shell("command -v import") != 0)
        GTEST_SKIP() << "xvfb-run or ImageMagick's import is not installed (scripts/setup installs them)";
    const fs::path dir = TempDir("realtime");
    ExpectLooksLikeAFreshGarage(dir, TripScript(3), 120);
    fs::remove_all(dir);
}

// The same after about ten minutes of the garage's windows opening and
// closing: what builds up slowly over many frames (a smear, a target that
// drifts) has had time to show. Long, so only with BF_LONG_TESTS=1.
TEST(RealTimeGarage, TenMinutesOfItsWindowsLeaveNoTrace) {
    if (!std::getenv("BF_LONG_TESTS") || std::string(std::getenv("BF_LONG_TESTS")) != "1")
        GTEST_SKIP() << "a ten-minute run: set BF_LONG_TESTS=1";
    if (Shell("command -v xvfb-run") != 0 || Shell("command -v import") != 0)
        GTEST_SKIP() << "xvfb-run or ImageMagick's import is not installed (scripts/setup installs them)";
    const fs::path dir = TempDir("realtime-long");
    constexpr int kRounds = 215;  // 7 windows a round, 0.4 s each: 602 s
    ExpectLooksLikeAFreshGarage(dir, TripScript(kRounds), 700);
    fs::remove_all(dir);
}

// The garage in each language, as a player sees it: the words on the PLAY
// button are the language's own ("PLAY", "JUGAR"), the picture around them
// the same.
TEST(ScreenshotGarage, EachLanguageShowsItsOwnWords) {
    if (Shell("command -v xvfb-run") != 0) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    const fs::path dir = TempDir("languages");
    Picture shots[2];
    const char* const languages[] = {"en", "es"};
    for (int i = 0; i < 2; ++i) {
        const fs::path config = dir / languages[i] / "config";
        const fs::path data = dir / languages[i] / "data";
        fs::create_directories(config / "boostfield");
        fs::create_directories(data);
        std::ofstream(config / "boostfield" / "settings.json") << R"({"language": ")" << languages[i] << R"("})";
        const fs::path png = dir / (std::string(languages[i]) + ".png");
        ASSERT_EQ(Shell("XDG_CONFIG_HOME=" + config.string() + " xvfb-run -a -s '-screen 0 1280x720x24' " + kGame +
                        " --scene 1 --offline --quality low --seed 1 --data-dir " + data.string() + " --screenshot " +
                        png.string() + " --at 2"),
                  0)
            << languages[i];
        ASSERT_TRUE(shots[i].Load(png.string())) << languages[i];
        ASSERT_EQ(shots[i].width, 1280);
    }
    // The PLAY button's caption, then a stretch of the showroom's wall above the car.
    auto differing = [&](int x0, int y0, int x1, int y1) {
        std::size_t n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c) n += std::abs(shots[0].At(x, y)[c] - shots[1].At(x, y)[c]) > 40;
        return n;
    };
    EXPECT_GT(differing(520, 610, 760, 670), 500u) << "the caption changes with the language";
    EXPECT_LT(differing(0, 300, 120, 440), 50u) << "the scene beside it does not";
    fs::remove_all(dir);
}

// The garage and the arena in each language, in the window's first size
// and in a small 4:3 one opened with --window-size: each picture is the
// window's size, and the words change with the language where the PLAY
// button and the first start's controls card stand, while the scene beside
// them does not.
TEST(ScreenshotLanguages, TheGarageAndTheArenaInEachLanguageAtTwoWindowSizes) {
    if (Shell("command -v xvfb-run") != 0) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    const fs::path dir = TempDir("sizes");
    struct Shot {
        int scene;
        const char* size;
        int width, height;
    };
    const Shot shots[] = {
        {1, "1280x720", 1280, 720}, {1, "640x480", 640, 480}, {2, "1280x720", 1280, 720}, {2, "640x480", 640, 480}};
    const char* const languages[] = {"en", "es"};
    for (const Shot& shot : shots) {
        Picture pictures[2];
        for (int i = 0; i < 2; ++i) {
            const std::string name = std::to_string(shot.scene) + "-" + shot.size + "-" + languages[i];
            const fs::path config = dir / name / "config";
            const fs::path data = dir / name / "data";
            fs::create_directories(config / "boostfield");
            fs::create_directories(data);
            std::ofstream(config / "boostfield" / "settings.json") << R"({"language": ")" << languages[i] << R"("})";
            const fs::path png = dir / (name + ".png");
            ASSERT_EQ(Shell("XDG_CONFIG_HOME=" + config.string() + " xvfb-run -a -s '-screen 0 1280x720x24' " + kGame +
                            " --scene " + std::to_string(shot.scene) + " --window-size " + shot.size +
                            " --offline --quality low --seed 1 --data-dir " + data.string() + " --screenshot " +
                            png.string() + " --at 2"),
                      0)
                << name;
            ASSERT_TRUE(pictures[i].Load(png.string())) << name;
            ASSERT_EQ(pictures[i].width, shot.width) << name;
            ASSERT_EQ(pictures[i].height, shot.height) << name;
            EXPECT_GT(pictures[i].LumaVariance(), 200.0) << name << ": not a blank frame";
        }
        // Pixels far apart in the two languages inside a box given in
        // fractions of the window.
        const auto differing = [&](double x0, double y0, double x1, double y1) {
            std::size_t n = 0;
            for (int y = static_cast<int>(y0 * shot.height); y < static_cast<int>(y1 * shot.height); ++y)
                for (int x = static_cast<int>(x0 * shot.width); x < static_cast<int>(x1 * shot.width); ++x)
                    for (int c = 0; c < 3; ++c) n += std::abs(pictures[0].At(x, y)[c] - pictures[1].At(x, y)[c]) > 40;
            return static_cast<double>(n) / (shot.width * shot.height);
        };
        const std::string what = std::string(shot.scene == 1 ? "garage " : "arena ") + shot.size;
        // The garage's PLAY button at the bottom centre, the arena's card in the middle.
        const double words = shot.scene == 1 ? differing(0.4, 0.82, 0.6, 0.95) : differing(0.3, 0.3, 0.7, 0.7);
        EXPECT_GT(words, 0.001) << what << ": the words change with the language";
        EXPECT_LT(differing(0.0, 0.42, 0.09, 0.61), 0.0001) << what << ": the scene beside them does not";
    }
    fs::remove_all(dir);
}
