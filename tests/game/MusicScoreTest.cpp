#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/MusicPlayer.h"
#include "engine/core/Log.h"
#include "game/audio/MusicNotation.h"
#include "game/audio/MusicScore.h"
#include "game/audio/MusicThemes.h"
#include "game/audio/SceneSoundLists.h"
#include "game/audio/SoundPalette.h"

namespace {

float Rms(std::span<const float> s) {
    double sum = 0.0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Every layer of `theme` on, played from the start through `samples`.
std::vector<float> PlayAll(const std::shared_ptr<const eng::MusicTrack>& theme, std::size_t samples) {
    eng::MusicPlayer player(MusicThemes::kSampleRate);
    player.Play(theme, 0.0f);
    for (std::size_t l = 0; l < theme->layerCount(); ++l) player.SetLayer(l, true);
    std::vector<float> out(samples);
    for (std::size_t at = 0; at < samples; at += 1024)
        player.Render(std::span<float>(out).subspan(at, std::min<std::size_t>(1024, samples - at)));
    return out;
}

// The pitch of a held tone: the shortest lag, 40 to 400 Hz, at which it
// matches itself nearly as well as at its best (a tone matches itself at
// every whole number of periods).
double Pitch(std::span<const float> s, int rate) {
    std::vector<double> match;
    for (int lag = rate / 400; lag <= rate / 40; ++lag) {
        double c = 0.0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < s.size(); ++i) c += s[i] * s[i + lag];
        match.push_back(c / static_cast<double>(s.size() - static_cast<std::size_t>(lag)));
    }
    const double best = *std::max_element(match.begin(), match.end());
    // The peak of the first lobe that comes near the best.
    std::size_t i = 0;
    while (match[i] < 0.9 * best) ++i;
    while (i + 1 < match.size() && match[i + 1] > match[i]) ++i;
    return static_cast<double>(rate) / static_cast<double>(rate / 400 + static_cast<int>(i));
}

// 10 ms windows of `s`, by RMS.
std::vector<float> Windows(std::span<const float> s) {
    std::vector<float> rms;
    for (std::size_t at = 0; at + 441 <= s.size(); at += 441) rms.push_back(Rms(s.subspan(at, 441)));
    return rms;
}

}  // namespace

// The shipped themes loop over whole bars, and their seam is not heard:
// across it the music is as loud as anywhere (no gap of silence while a
// note is cut short or waits for the repeat) and no sample jumps further
// than the music's own sharpest edges.
TEST(MusicScore, TheShippedThemesLoopOverWholeBarsWithoutAGapAtTheSeam) {
    const struct {
        const char* name;
        std::size_t layers;
        double bars;
        double tempo;
    } themes[] = {{"garage", 2, 8, 84}, {"arena", 4, 8, 124}};
    for (const auto& t : themes) {
        SCOPED_TRACE(t.name);
        const auto theme = MusicThemes::Theme(t.name);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->layerCount(), t.layers);
        EXPECT_EQ(theme->loopStart(), 0u);
        EXPECT_NEAR(static_cast<double>(theme->loopEnd()), t.bars * 4 * 60 / t.tempo * 44100, 1.0);
        EXPECT_NEAR(theme->beatSamples(), 60 / t.tempo * 44100, 1e-6);

        const std::size_t end = theme->loopEnd();
        const std::vector<float> heard = PlayAll(theme, end + end / 8);
        std::vector<float> windows = Windows(std::span<const float>(heard).first(end));
        std::vector<float> sorted = windows;
        std::sort(sorted.begin(), sorted.end());
        const float median = sorted[sorted.size() / 2];
        EXPECT_GT(median, 0.02f) << "the theme is audible";
        const std::span<const float> seam = std::span<const float>(heard).subspan(end - 2205, 4410);
        for (float w : Windows(seam)) EXPECT_GT(w, 0.3f * median) << "a gap by the seam";

        std::vector<float> jumps;
        for (std::size_t i = 1; i < end; ++i) jumps.push_back(std::fabs(heard[i] - heard[i - 1]));
        const float sharpest = *std::max_element(jumps.begin(), jumps.end());
        EXPECT_LE(std::fabs(heard[end] - heard[end - 1]), sharpest) << "a click at the seam";
        EXPECT_FLOAT_EQ(heard[end], heard[0]) << "the repeat is the loop's own start";
    }
}

// The music sits under the coin and ring chimes even at full music
// volume and before any duck: a chime is louder than the busiest moment of
// the arena's theme with every layer on.
TEST(MusicScore, TheArenasThemeStaysUnderTheCoinAndRingChimes) {
    const auto theme = MusicThemes::Theme("arena");
    ASSERT_NE(theme, nullptr);
    const std::vector<float> heard = PlayAll(theme, theme->loopEnd());
    std::vector<float> windows = Windows(heard);
    const float loudest = *std::max_element(windows.begin(), windows.end());
    for (const Sound& s : SceneSoundLists::ActionPhase()) {
        if (s.name != "Soft Currency Collected" && s.name != "ScFarmingInit") continue;
        const std::vector<float> chime = Windows(s.clip->samples());
        const float chimeLevel = *std::max_element(chime.begin(), chime.end()) * s.volume;
        const float ducked = loudest * SceneSoundLists::MusicDuck(s.name).value();
        EXPECT_GT(chimeLevel, 2.0f * ducked) << s.name << ": 6 dB above the ducked music";
        EXPECT_GT(chimeLevel, loudest) << s.name << ": above the music even unducked";
    }
}

TEST(MusicScore, TheStingsPlayOnceAndAreShort) {
    for (const char* name : {"won", "lost"}) {
        SCOPED_TRACE(name);
        const auto sting = MusicThemes::Sting(name);
        ASSERT_NE(sting, nullptr);
        EXPECT_EQ(sting->sampleRate(), MusicThemes::kSampleRate);
        EXPECT_GT(sting->length(), 1.5f);
        EXPECT_LT(sting->length(), 4.0f);
        EXPECT_NEAR(sting->Peak(), 0.5f, 1e-3f);
        EXPECT_EQ(MusicThemes::Theme(name), nullptr) << "a sting is no theme";
    }
}

TEST(MusicScore, ABrokenScoreIsRefusedSayingWhereAndAMissingOneIsSilent) {
    const struct {
        const char* json;
        const char* says;
    } broken[] = {
        {R"([1, 2])", "a score is an object"},
        {R"({"tempo": 500, "layers": []})", "tempo is out of range"},
        {R"({"layers": []})", "no layers"},
        {R"({"layers": [{"parts": [{"instrument": "tuba", "melody": "C4:1"}]}]})",
         "layer 1 part 1: unknown instrument \"tuba\""},
        {R"({"chords": ["Cx"], "layers": [{"parts": []}]})", "\"Cx\" is not a chord"},
        {R"({"layers": [{"parts": [{"instrument": "bass", "bass": "R:1"}]}]})", "plays chords, but the score has none"},
        {R"({"layers": [{"parts": [{"instrument": "lead", "melody": "H4:1"}]}]})", "\"H4\" is not a note"},
        {R"({"layers": [{"parts": [{"instrument": "lead", "melody": "C4"}]}]})", "\"C4\" has no length"},
        {R"({"layers": [{"parts": [{"instrument": "lead", "melody": "C4:0"}]}]})", "length out of range"},
        {R"({"layers": [{"parts": [{"drums": {"kick": "x.?."}}]}]})", "'?' is not a step"},
        {R"({"layers": [{"parts": [{"drums": {"cowbell": "x..."}}]}]})", "unknown drum \"cowbell\""},
        {R"({"loop": "yes", "layers": [{"parts": []}]})", "loop is not true or false"},
        {R"({"tempo": 40, "bars": 64, "layers": [{"parts": []}]})", "lasts longer than two minutes"},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.json);
        std::string error;
        EXPECT_FALSE(MusicScore::Parse(nlohmann::ordered_json::parse(b.json), error).has_value());
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
    eng::LogCapture log;
    EXPECT_EQ(MusicThemes::Theme("no such theme"), nullptr);
    EXPECT_EQ(log.CountContaining("The music \"no such theme\" could not be read"), 1);
}

// A score's chords, bass and melody come out as the notes a musician would
// read: the bass walks on the chord of its moment.
TEST(MusicScore, NotesChordsAndBassDegreesAreReadAsWritten) {
    EXPECT_EQ(MusicNotation::Midi("C4"), 60);
    EXPECT_EQ(MusicNotation::Midi("F#2"), 42);
    EXPECT_EQ(MusicNotation::Midi("Bb3"), 58);
    EXPECT_EQ(MusicNotation::Midi("C"), std::nullopt);
    const auto am7 = MusicNotation::ParseChord("Am7");
    ASSERT_TRUE(am7.has_value());
    EXPECT_EQ(am7->root, 9);
    EXPECT_EQ(am7->intervals, (std::vector<int>{0, 3, 7, 10}));
    EXPECT_EQ(MusicNotation::Degree("3", *am7), 3) << "a minor chord's third";
    EXPECT_EQ(MusicNotation::Degree("3", *MusicNotation::ParseChord("E")), 4);
    EXPECT_EQ(MusicNotation::Degree("5'", *am7), 19);
    EXPECT_EQ(MusicNotation::Degree("9", *am7), std::nullopt);
    EXPECT_EQ(MusicNotation::Into(9, 28), 33) << "A above E1 is A1";
    EXPECT_NEAR(MusicNotation::Hz(69), 440.0f, 1e-3f);

    std::string error;
    const auto score = MusicScore::Parse(nlohmann::ordered_json::parse(R"({
        "tempo": 60, "beatsPerBar": 2, "bars": 2, "chords": ["C", "G"],
        "layers": [{"name": "bass", "parts": [{"instrument": "bass", "bass": "R:1 5:1", "low": "C2"}]}]})"),
                                         error);
    ASSERT_TRUE(score.has_value()) << error;
    EXPECT_EQ(score->layerName(0), "bass");
    const auto track = score->RenderTrack("walk", 8000);
    ASSERT_EQ(track->loopEnd(), 4u * 8000u) << "two bars of two beats at 60";
    // C2, G2, then G2 and D3 over the G: each beat's pitch by the period
    // the tone repeats at.
    const double expected[] = {65.41, 98.00, 98.00, 146.83};
    for (int beat = 0; beat < 4; ++beat)
        EXPECT_NEAR(Pitch(track->layer(0).subspan(static_cast<std::size_t>(beat) * 8000 + 1000, 4000), 8000),
                    expected[beat], expected[beat] * 0.03)
            << "beat " << beat;
}
