/*
 * Checks how CommandLine::Parse turns a list of arguments into LaunchOptions and reports what it
 * refuses through the errors vector. An empty vector means the line was accepted, so the tests
 * compare that with the expected verdict and then look at the options. Most tests walk a table
 * that sets accepted values beside refused ones, often just either side of a limit, and print the
 * value on failure to identify the row.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

// Flags with and without a value are mixed on purpose: --offline is directly followed by --seed,
// so a switch that swallowed the next argument would fail here. Window size, frame time and replay
// have tests of their own below.
TEST(CommandLineParse, ReadsEveryFlag) {
    std::vector<std::string> errors;
    LaunchOptions o = CommandLine::Parse({"--headless",
                                          "--seconds",
                                          "2.5",
                                          "--data-dir",
                                          "/tmp/d",
                                          "--scene",
                                          "2",
                                          "--input-script",
                                          "s.txt",
                                          "--log",
                                          "l.txt",
                                          "--screenshot",
                                          "a.png",
                                          "--at",
                                          "5",
                                          "--offline",
                                          "--seed",
                                          "7",
                                          "--quality",
                                          "low",
                                          "--assets",
                                          "/opt/a",
                                          "--verbose",
                                          "--probe-url",
                                          "https://example.org/",
                                          "--cloud",
                                          "/srv/sync/boostfield"},
                                         errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.scene, 2);
    EXPECT_EQ(o.inputScript, "s.txt");
    EXPECT_EQ(o.logFile, "l.txt");
    // The screenshot path is given together with --at, because a path without a time is an error
    // of its own.
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(*o.screenshotAt, 5.0);
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.quality, "low");
    EXPECT_EQ(o.assetsDir, "/opt/a");
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.probeUrl, "https://example.org/");
    EXPECT_EQ(o.cloud, "/srv/sync/boostfield");
}

// The probe fetches a web page: any other scheme (a local file, another
// protocol) is refused before it reaches the network code.
TEST(CommandLineParse, TheProbeAddressIsAnHttpOrHttpsAddress) {
    for (const char* value : {"https://example.org/", "http://127.0.0.1:8080/ok", "file:///etc/passwd",
                              "ftp://example.org/", "example.org", ""}) {
        std::vector<std::string> errors;
        CommandLine::Parse({"--probe-url", value}, errors);
        const std::string v = value;
        // Searching backwards from position 0 can match only at the very front, so this is a
        // prefix test that covers both http and https.
        EXPECT_EQ(errors.empty(), v.rfind("http", 0) == 0) << value;
    }
}

TEST(CommandLineParse, QualityIsLowOrHigh) {
    // The match is exact and case counts: LOW is refused although low is accepted.
    for (const char* value : {"low", "high", "medium", "LOW", ""}) {
        std::vector<std::string> errors;
        LaunchOptions o = CommandLine::Parse({"--quality", value}, errors);
        const bool known = std::string(value) == "low" || std::string(value) == "high";
        EXPECT_EQ(errors.empty(), known) << value;
        // A refused value must not reach the options either: medium gives an error and is not
        // stored.
        EXPECT_EQ(o.quality, known ? value : "") << value;
    }
}

// Two whole numbers with an x between them, each within the sizes the
// window opens at; anything else is a bad command line.
TEST(CommandLineParse, TheWindowSizeIsWidthByHeightWithinTheWindowSizes) {
    // The rows pin both limits as inclusive: 320x240 and 8192x8192 pass, while 319, 239 and 8193
    // each fail by one. The others break the form, with a missing number, a capital X, a sign, a
    // third number or a fraction.
    struct Case {
        const char* value;
        int width, height;  // 0: refused
    } cases[] = {{"640x480", 640, 480},
                 {"1280x720", 1280, 720},
                 {"320x240", 320, 240},
                 {"8192x8192", 8192, 8192},
                 {"319x240", 0, 0},
                 {"320x239", 0, 0},
                 {"8193x600", 0, 0},
                 {"640", 0, 0},
                 {"640x", 0, 0},
                 {"x480", 0, 0},
                 {"640X480", 0, 0},
                 {"-640x480", 0, 0},
                 {"640x480x24", 0, 0},
                 {"640.5x480", 0, 0},
                 {"", 0, 0}};
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const LaunchOptions o = CommandLine::Parse({"--window-size", c.value}, errors);
        EXPECT_EQ(errors.empty(), c.width != 0) << c.value;
        // A mismatch here ends the whole test, so the rows after it are not run; the EXPECT checks
        // let the loop go on.
        ASSERT_EQ(o.windowSize.has_value(), c.width != 0) << c.value;
        if (o.windowSize) {
            EXPECT_EQ(o.windowSize->width, c.width) << c.value;
            EXPECT_EQ(o.windowSize->height, c.height) << c.value;
        }
    }
}

TEST(CommandLineParse, ReportsEachProblem) {
    std::vector<std::string> errors;
    // Four faults on one line show that parsing goes on after each. The -1 is taken as the value
    // of --scene, not as another option, and --seconds stands last so that nothing is left to be
    // its value.
    CommandLine::Parse({"--frobnicate", "--scene", "-1", "--screenshot", "x.png", "--seconds"}, errors);
    // The count has to stop the test when it is wrong, since the lines below index the vector.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "unknown option: --frobnicate");
    EXPECT_EQ(errors[1], "bad value for --scene: -1");
    EXPECT_EQ(errors[2], "--seconds needs a value");
    // This message comes last although --screenshot stands before --seconds: whether --at is
    // missing is known only once the whole line has been read.
    EXPECT_EQ(errors[3], "--screenshot needs --at T");
}

// A time that is not a number, endless or absurdly long would make a
// headless run never end (or a screenshot never come), so it is refused.
TEST(CommandLineParse, TimeFlagsTakeOnlyFiniteSpansUpToTheLongestRun) {
    struct Case {
        const char* value;
        bool accepted;
    };
    // The upper limit is inclusive: 1000000 passes and 1000000.5 does not. 1e30 is finite but far
    // over the limit, 1e400 is too large for a double, and 5s has text left after the number.
    const Case cases[] = {{"0", true},       {"1000000", true}, {"2.5", true},        {"nan", false},
                          {"NAN", false},    {"inf", false},    {"-inf", false},      {"infinity", false},
                          {"1e30", false},   {"1e400", false},  {"1000000.5", false}, {"-1", false},
                          {"-0.001", false}, {"5s", false}};
    // Both flags keep the same limits. Giving --at without --screenshot is no error, so each flag
    // can be tried alone.
    for (const char* flag : {"--seconds", "--at"}) {
        for (const Case& c : cases) {
            std::vector<std::string> errors;
            LaunchOptions o = CommandLine::Parse({flag, c.value}, errors);
            // Each flag fills its own optional, which must stay unset when the value is refused,
            // so a bad time cannot be mistaken for a given one.
            const bool read = std::string(flag) == "--seconds" ? o.seconds.has_value() : o.screenshotAt.has_value();
            EXPECT_EQ(errors.empty(), c.accepted) << flag << " " << c.value;
            EXPECT_EQ(read, c.accepted) << flag << " " << c.value;
            // The check for an empty vector keeps errors[0] valid when a value that should be
            // refused was accepted; the EXPECT above has already recorded that failure.
            if (!c.accepted && !errors.empty()) {
                EXPECT_EQ(errors[0], std::string("bad value for ") + flag + ": " + c.value);
            }
        }
    }
}

// A frame of a thousandth to a tenth of a second, or "jitter"; anything
// else (no frame at all, one longer than the physics catches up, not a
// number) is a bad command line.
TEST(CommandLineParse, TheFrameTimeIsAShortSpanOrJitter) {
    struct Case {
        const char* value;
        bool ok;
    };
    // Both ends, 0.001 and 0.1, are accepted. A fraction is not worked out, so 1/60 is refused
    // where 0.0166667 passes, and Jitter fails on its capital.
    for (Case c :
         {Case{"0.1", true}, Case{"0.0166667", true}, Case{"0.001", true}, Case{"jitter", true}, Case{"0", false},
          Case{"0.2", false}, Case{"-0.05", false}, Case{"nan", false}, Case{"1/60", false}, Case{"Jitter", false}}) {
        std::vector<std::string> errors;
        const LaunchOptions o = CommandLine::Parse({"--frame-time", c.value}, errors);
        EXPECT_EQ(errors.empty(), c.ok) << c.value;
        // The flag is set only by the word itself; an accepted number leaves it false.
        EXPECT_EQ(o.frameTimeJitter, c.ok && std::string(c.value) == "jitter") << c.value;
    }
    std::vector<std::string> errors;
    // The table checks only acceptance and the jitter flag, so this checks that the number itself
    // arrives. The comparison allows for rounding, as 0.05 has no exact binary form.
    EXPECT_FLOAT_EQ(*CommandLine::Parse({"--frame-time", "0.05"}, errors).frameTime, 0.05f);
}

// A replay brings its own input, start and length.
TEST(CommandLineParse, AReplayPlaysAlone) {
    std::vector<std::string> errors;
    // Headless mode and the frame time may go with a replay, as neither replaces anything the
    // recording brings.
    EXPECT_EQ(CommandLine::Parse({"--headless", "--replay", "run.replay", "--frame-time", "0.1"}, errors).replay,
              "run.replay");
    EXPECT_TRUE(errors.empty());
    // The value 2 can be read as a script name, a scene or a number of seconds, so the single
    // error expected comes from the combination and not from a bad value.
    for (const char* other : {"--input-script", "--scene", "--seconds"}) {
        // The vector is shared by all the calls, so it is emptied to make the count below belong
        // to this flag alone.
        errors.clear();
        CommandLine::Parse({"--replay", "run.replay", other, "2"}, errors);
        EXPECT_EQ(errors.size(), 1u) << other;
    }
}
