/*
 * Formats numbers and dates, and parses dates, under one set of conventions per culture. Number
 * text is built with '.' and gets the culture's separator as its last step, so the rounding and
 * sign tests look for '.' alone. Patterns are filled through FormatArg, which hands fixed styles
 * to FormatFixed. ParseDateTime eats a view from the front with the Take helpers and gives up at
 * the first mismatch. The current culture is one pointer shared by the whole process and filled on
 * first use.
 */
#include "engine/core/Culture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

using namespace std::chrono;

const Culture* g_current = nullptr;

// Exact decimal digits of |value| far past the requested precision, so that
// a true half (a binary value that is exactly ...5) can be told apart from
// values just above or below it.
std::string ExactDigits(double magnitude, int decimals) {
    // Asking printf for the final precision would round an exact half to even, turning 0.125 into
    // 0.12. With the extra digits RoundDigits sees 0.125000... and gives 0.13, while 2.675, stored
    // as 2.67499999..., still gives 2.67.
    constexpr int kGuardDigits = 25;
    const int precision = decimals + kGuardDigits;
    const int size = std::snprintf(nullptr, 0, "%.*f", precision, magnitude);
    // One character more than the text, for the terminator that snprintf writes; pop_back removes
    // it again.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", precision, magnitude);
    text.pop_back();
    return text;
}

// Cuts "123.4567..." to `decimals` digits, rounding the last kept digit up
// when the first dropped one is 5 or more (halves away from zero).
std::string RoundDigits(std::string text, int decimals) {
    // The text must hold a '.' and at least one digit past the cut, which the guard digits
    // provide. With no decimals the point itself goes too.
    const std::size_t point = text.find('.');
    const std::size_t cut = point + 1 + static_cast<std::size_t>(decimals);
    const bool up = text[cut] >= '5';
    text.resize(decimals > 0 ? cut : point);
    if (!up) return text;
    // Carries from right to left, stepping over the point: "9.96" at one decimal is cut to "9.9",
    // becomes "0.0" as both nines roll over, and leaves the loop to get its leading 1, "10.0".
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] < '9') {
            ++text[i];
            return text;
        }
        text[i] = '0';
    }
    return "1" + text;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Reads between `minDigits` and `maxDigits` decimal digits from the front.
std::optional<int> TakeNumber(std::string_view& s, std::size_t minDigits, std::size_t maxDigits) {
    std::size_t n = 0;
    while (n < s.size() && n < maxDigits && s[n] >= '0' && s[n] <= '9') ++n;
    // Too few digits leave the view untouched. Digits beyond maxDigits stay in it, so a
    // three-digit day fails at the caller's next separator. The callers ask for four digits at
    // most, so the value cannot overflow an int.
    if (n < minDigits) return std::nullopt;
    int value = 0;
    std::from_chars(s.data(), s.data() + n, value);
    s.remove_prefix(n);
    return value;
}

bool TakeChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

// "AM" or "PM" in any case; 0 for AM, 12 for PM.
std::optional<int> TakeDesignator(std::string_view& s) {
    // The designator must be all that is left of the text, so anything after it is refused here.
    if (s.size() != 2 || (s[1] != 'M' && s[1] != 'm')) return std::nullopt;
    const char c = s[0];
    s.remove_prefix(2);
    if (c == 'A' || c == 'a') return 0;
    if (c == 'P' || c == 'p') return 12;
    return std::nullopt;
}

std::string Padded(unsigned value, bool pad) {
    char buf[8];
    std::snprintf(buf, sizeof buf, pad ? "%02u" : "%u", value);
    return buf;
}

}  // namespace

Culture::Culture(Conventions c) : c_(std::move(c)) {}

const Culture& Culture::Invariant() {
    // The flags follow the order of Conventions: dayFirst, padDate, twelveHour, padHour. Here that
    // means month first, padded dates and a padded 24-hour clock. Being a static, the object keeps
    // its address for g_current.
    static const Culture culture({"", '.', false, true, false, true});
    return culture;
}

const Culture& Culture::EnglishUnitedStates() {
    static const Culture culture({"en-US", '.', false, false, true, false});
    return culture;
}

const Culture& Culture::SpanishSpain() {
    static const Culture culture({"es-ES", ',', true, true, false, false});
    return culture;
}

const Culture& Culture::FromLocaleName(std::string_view locale) {
    // "language_REGION.codeset@modifier": only language and region count.
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    if (base == "en_US" || base == "en-US") return EnglishUnitedStates();
    if (base == "es_ES" || base == "es-ES") return SpanishSpain();
    return Invariant();
}

const Culture& Culture::FromEnvironment() {
    // The first variable that is set and not empty decides, even when its locale is unknown:
    // LC_ALL=C gives the invariant culture whatever LANG says.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return FromLocaleName(value);
    }
    return Invariant();
}

const Culture& Culture::Current() {
    if (!g_current) g_current = &FromEnvironment();
    return *g_current;
}

// Keeps only the address, so the culture must outlive its use as the current one.
void Culture::SetCurrent(const Culture& culture) { g_current = &culture; }

// ---- numbers ------------------------------------------------------------

std::string Culture::WithSeparator(std::string text) const {
    std::replace(text.begin(), text.end(), '.', c_.decimalSeparator);
    return text;
}

std::string Culture::FormatFixed(double value, int decimals) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::clamp(decimals, 0, 20);
    std::string digits = RoundDigits(ExactDigits(std::fabs(value), decimals), decimals);
    // A countdown that reaches -0.01 reads "0.0", not "-0.0".
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !zero) digits.insert(digits.begin(), '-');
    return WithSeparator(std::move(digits));
}

std::string Culture::FormatArg(const Arg& arg, std::string_view style) const {
    const bool fixed = !style.empty() && (style[0] == 'F' || style[0] == 'f');
    if (fixed) {
        int decimals = 2;
        // Without a readable number after the F, decimals keeps its 2. Text arguments ignore the
        // fixed style and fall through to their plain form below.
        if (style.size() > 1) std::from_chars(style.data() + 1, style.data() + style.size(), decimals);
        if (const auto* i = std::get_if<long long>(&arg.value)) return FormatFixed(static_cast<double>(*i), decimals);
        if (const auto* f = std::get_if<float>(&arg.value)) return FormatFixed(*f, decimals);
        if (const auto* d = std::get_if<double>(&arg.value)) return FormatFixed(*d, decimals);
    }
    if (const auto* i = std::get_if<long long>(&arg.value)) return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&arg.value)) return *s;
    // The shortest digits that read back as the same float or double.
    std::array<char, 400> buf{};
    std::to_chars_result r{};
    // Converted as a float, not widened first: 0.1f gives 0.1, where its double value would give
    // 0.10000000149011612. The buffer has room for long fixed forms, such as the 326 characters of
    // 5e-324.
    if (const auto* f = std::get_if<float>(&arg.value)) {
        if (!std::isfinite(*f)) return FormatFixed(*f, 0);
        r = std::to_chars(buf.data(), buf.data() + buf.size(), *f, std::chars_format::fixed);
    } else {
        const double d = std::get<double>(arg.value);
        if (!std::isfinite(d)) return FormatFixed(d, 0);
        r = std::to_chars(buf.data(), buf.data() + buf.size(), d, std::chars_format::fixed);
    }
    return WithSeparator(std::string(buf.data(), r.ptr));
}

std::string Culture::FormatArgs(std::string_view pattern, const std::vector<Arg>& args) const {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes
        // no argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        const std::size_t close = c == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += c;
            ++i;
            continue;
        }
        const std::string_view body = pattern.substr(i + 1, close - i - 1);
        const std::string_view indexText = body.substr(0, body.find(':'));
        const std::string_view style = indexText.size() < body.size() ? body.substr(indexText.size() + 1) : "";
        std::size_t index = 0;
        const auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole index text must be a number: "{0x}" parses a 0 but stops short of the end, so
        // it is copied as written, as are "{}" and an index past the arguments.
        const bool valid = !indexText.empty() && parsed.ec == std::errc{} &&
                           parsed.ptr == indexText.data() + indexText.size() && index < args.size();
        out += valid ? FormatArg(args[index], style) : std::string(pattern.substr(i, close - i + 1));
        i = close + 1;
    }
    return out;
}

// ---- date and time ------------------------------------------------------

std::string Culture::FormatDateTime(LocalTime moment) const {
    // floor rounds towards the past, so moments before 1970 also get the right day and a time of
    // day that is not negative.
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{moment - day};
    const unsigned m = static_cast<unsigned>(date.month());
    const unsigned d = static_cast<unsigned>(date.day());
    unsigned h = static_cast<unsigned>(clock.hours().count());
    std::string dayText = Padded(d, c_.padDate);
    std::string monthText = Padded(m, c_.padDate);
    std::string text = (c_.dayFirst ? dayText + "/" + monthText : monthText + "/" + dayText) + "/" +
                       std::to_string(static_cast<int>(date.year())) + " ";
    // Chosen before h is reduced to twelve hours, which would lose the half of the day. Hour 0
    // prints as 12 AM and hour 12 as 12 PM.
    const char* designator = h < 12 ? " AM" : " PM";
    if (c_.twelveHour) h = h % 12 == 0 ? 12 : h % 12;
    text += Padded(h, c_.padHour) + ":" + Padded(static_cast<unsigned>(clock.minutes().count()), true) + ":" +
            Padded(static_cast<unsigned>(clock.seconds().count()), true);
    if (c_.twelveHour) text += designator;
    return text;
}

std::optional<Culture::LocalTime> Culture::ParseDateTime(std::string_view text) const {
    std::string_view s = Trim(text);
    // Day and month are read by position and given their meaning only once dayFirst is applied
    // below. One or two digits are accepted, so padded and unpadded dates both parse in each
    // culture.
    auto a = TakeNumber(s, 1, 2);
    if (!a || !TakeChar(s, '/')) return std::nullopt;
    auto b = TakeNumber(s, 1, 2);
    if (!b || !TakeChar(s, '/')) return std::nullopt;
    auto y = TakeNumber(s, 4, 4);
    if (!y || !TakeChar(s, ' ')) return std::nullopt;
    auto h = TakeNumber(s, 1, 2);
    if (!h || !TakeChar(s, ':')) return std::nullopt;
    auto min = TakeNumber(s, 2, 2);
    if (!min || !TakeChar(s, ':')) return std::nullopt;
    auto sec = TakeNumber(s, 2, 2);
    if (!sec || *min > 59 || *sec > 59) return std::nullopt;
    if (c_.twelveHour) {
        if (!TakeChar(s, ' ')) return std::nullopt;
        auto afternoon = TakeDesignator(s);
        // The modulo below makes 12 count as 0 before the designator adds its hours: 12 AM is 0,
        // 12 PM is 12 and 3 PM is 15.
        if (!afternoon || *h < 1 || *h > 12) return std::nullopt;
        *h = *h % 12 + *afternoon;
    } else if (*h > 23) {
        return std::nullopt;
    }
    if (!s.empty()) return std::nullopt;
    const unsigned d = static_cast<unsigned>(c_.dayFirst ? *a : *b);
    const unsigned m = static_cast<unsigned>(c_.dayFirst ? *b : *a);
    const year_month_day date{year{*y}, month{m}, day{d}};
    // The fields can each be in range and still name no day, such as 31 April or 29 February
    // outside a leap year.
    if (!date.ok()) return std::nullopt;
    return local_days{date} + hours{*h} + minutes{*min} + seconds{*sec};
}

}  // namespace eng
