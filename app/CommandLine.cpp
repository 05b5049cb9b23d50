/*
 * Turns the program's arguments into a LaunchOptions and a list of error texts. Parse walks the
 * arguments once, left to right: plain switches are compared by name, and a flag with a value is
 * looked up in a table whose setter checks the text and stores it. A bad argument adds an error
 * and the walk goes on, so one call can report several mistakes. Conflicts between options are
 * looked for after the walk, when their order no longer matters.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

// Succeeds only when the whole text is one number that fits T: from_chars skips no leading blanks
// and stops at the first character it cannot use, so "" and "12s" both fail. For "12s" it has
// already written 12 to out, so out counts only when the result is true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A span of game clock: finite, not negative and not beyond the longest run.
bool ParseSeconds(const std::string& text, double& out) {
    // from_chars reads "nan" and "inf" as doubles, so text that parses may still be no usable
    // time. Both ends are allowed: 0 and 1000000 pass.
    return ParseNumber(text, out) && std::isfinite(out) && out >= 0.0 && out <= CommandLine::kMaxSeconds;
}

// The probe is a plain web page: only http and https addresses.
bool IsWebAddress(const std::string& text) { return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0; }

// "640x480": two whole numbers within the window sizes the game opens at.
bool ParseWindowSize(const std::string& text, LaunchOptions::Size& out) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // The split is at the first x, so "640x480x2" leaves "480x2" for the height and fails, as does
    // "x480" with its empty width.
    if (!ParseNumber(text.substr(0, x), out.width) || !ParseNumber(text.substr(x + 1), out.height)) return false;
    return out.width >= CommandLine::kMinWindowWidth && out.height >= CommandLine::kMinWindowHeight &&
           out.width <= CommandLine::kMaxWindowSide && out.height <= CommandLine::kMaxWindowSide;
}

using ValueSetter = std::function<bool(LaunchOptions&, const std::string&)>;

// Built on the first call and shared after that, so the find and end iterators Parse compares
// belong to one map. A setter returns false to refuse its value.
const std::map<std::string, ValueSetter>& ValueFlags() {
    static const std::map<std::string, ValueSetter> flags = {
        {"--seconds",
         [](LaunchOptions& o, const std::string& v) {
             double s;
             if (!ParseSeconds(v, s)) return false;
             o.seconds = s;
             return true;
         }},
        {"--data-dir",
         [](LaunchOptions& o, const std::string& v) {
             o.dataDir = v;
             // Empty text is refused because an empty string in LaunchOptions stands for a flag
             // that was not given.
             return !v.empty();
         }},
        {"--scene",
         [](LaunchOptions& o, const std::string& v) {
             int n;
             // A signed parse takes "-1", so the sign needs its own check.
             if (!ParseNumber(v, n) || n < 0) return false;
             o.scene = n;
             return true;
         }},
        {"--input-script",
         [](LaunchOptions& o, const std::string& v) {
             o.inputScript = v;
             return !v.empty();
         }},
        {"--log",
         [](LaunchOptions& o, const std::string& v) {
             o.logFile = v;
             return !v.empty();
         }},
        {"--replay",
         [](LaunchOptions& o, const std::string& v) {
             o.replay = v;
             return !v.empty();
         }},
        {"--assets",
         [](LaunchOptions& o, const std::string& v) {
             o.assetsDir = v;
             return !v.empty();
         }},
        {"--screenshot",
         [](LaunchOptions& o, const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--at",
         [](LaunchOptions& o, const std::string& v) {
             double t;
             if (!ParseSeconds(v, t)) return false;
             o.screenshotAt = t;
             return true;
         }},
        {"--quality",
         [](LaunchOptions& o, const std::string& v) {
             if (v != "low" && v != "high") return false;
             o.quality = v;
             return true;
         }},
        {"--window-size",
         [](LaunchOptions& o, const std::string& v) {
             LaunchOptions::Size size{};
             if (!ParseWindowSize(v, size)) return false;
             o.windowSize = size;
             return true;
         }},
        {"--probe-url",
         [](LaunchOptions& o, const std::string& v) {
             o.probeUrl = v;
             return IsWebAddress(v);
         }},
        {"--cloud",
         [](LaunchOptions& o, const std::string& v) {
             o.cloud = v;
             return !v.empty();
         }},
        {"--frame-time",
         [](LaunchOptions& o, const std::string& v) {
             if (v == "jitter") {
                 // Jitter has a field of its own, and main looks at it before frameTime, so it
                 // wins over a number whichever comes last.
                 o.frameTimeJitter = true;
                 return true;
             }
             float s;
             // Written as a negated range so that nan, which fails both comparisons, is refused;
             // testing for below the least or above the most would let it through.
             if (!ParseNumber(v, s) || !(s >= CommandLine::kMinFrameTime && s <= CommandLine::kMaxFrameTime))
                 return false;
             o.frameTime = s;
             return true;
         }},
        {"--seed",
         [](LaunchOptions& o, const std::string& v) {
             unsigned s;
             if (!ParseNumber(v, s)) return false;
             o.seed = s;
             return true;
         }},
    };
    return flags;
}

}  // namespace

LaunchOptions CommandLine::Parse(const std::vector<std::string>& args, std::vector<std::string>& errors) {
    LaunchOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            // The walk goes on, but main looks at help before the errors, so the usage is printed
            // even beside a bad argument.
            o.help = true;
        } else if (auto it = ValueFlags().find(a); it != ValueFlags().end()) {
            // Checked before ++i, which would otherwise index past the end. Whatever follows is
            // taken as the value, even text that looks like a flag.
            if (i + 1 >= args.size()) {
                errors.push_back(a + " needs a value");
            } else if (!it->second(o, args[++i])) {
                // i already stands on the value, so a refused one is not read again as an unknown
                // option.
                errors.push_back("bad value for " + a + ": " + args[i]);
            }
        } else {
            errors.push_back("unknown option: " + a);
        }
    }
    // Presence is what counts in these checks, not the number: --at 0 satisfies this one, and
    // --scene 0 still clashes with --replay.
    if (!o.screenshot.empty() && !o.screenshotAt) errors.push_back("--screenshot needs --at T");
    // A replay brings its own input, start and length.
    if (!o.replay.empty() && (!o.inputScript.empty() || o.scene || o.seconds))
        errors.push_back("--replay plays the run alone: no --input-script, --scene or --seconds with it");
    return o;
}

// The ranges and defaults are typed out by hand, so a change to CommandLine's limits or to the
// flag table must be repeated here.
std::string CommandLine::Usage() {
    return "usage: boostfield [options]\n"
           "  --headless            no window, no audio device; frames advance by a fixed step\n"
           "  --fullscreen          start in fullscreen (F11 toggles)\n"
           "  --window-size WxH     open the window at W by H pixels (320x240 to 8192x8192; default 1280x720)\n"
           "  --seconds S           stop after S seconds of game clock\n"
           "  --data-dir DIR        persistent data folder (default $XDG_DATA_HOME/boostfield)\n"
           "  --scene N             start at scene N (development)\n"
           "  --input-script FILE   play scripted input\n"
           "  --replay FILE         play a recorded run back (headless: prints its final car hash)\n"
           "  --log FILE            write the log to FILE as well (it always goes to DIR/logs/)\n"
           "  --verbose             information lines on the terminal too, not only warnings and errors\n"
           "  --assets DIR          read the game's assets from DIR (default: beside the program)\n"
           "  --screenshot FILE     save a PNG of the frame at game time T (with --at T), then exit\n"
           "  --at T                game time of the screenshot\n"
           "  --offline             the connectivity probe reports no connection\n"
           "  --probe-url URL       connectivity probe address, http(s) (default: settings key probeUrl)\n"
           "  --cloud DIR_OR_URL    cloud saved games: a folder, an http(s) WebDAV folder, or off\n"
           "                        (default: settings key cloud, else DIR/cloud/)\n"
           "  --seed N              seed for every random draw\n"
           "  --frame-time S|jitter headless: seconds per frame (0.001 to 0.1; default 1/60), or\n"
           "                        frames of varied length drawn from the seed\n"
           "  --quality low|high    render quality (default: settings key quality, else low on a software renderer)\n"
           "Times are seconds from 0 to 1000000.\n";
}
