/*
 * Converts between text in fixed columns and clock readings with an offset. Format splits the
 * local time into date and time of day and appends the offset. Parse reads the digit fields by
 * position, then checks the separators and ranges, and leaves the rest of the text to the offset
 * reader. Subtracting that offset gives UTC.
 */
#include "engine/core/IsoDateTime.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

using namespace std::chrono;

// The number of `width` digits at `at`, or -1 when any is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t width) {
    // Text that ends early gives -1 here, so Parse can ask for every column without first checking
    // the length.
    if (at + width > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool Is(std::string_view text, std::size_t at, char c) { return at < text.size() && text[at] == c; }

// "+01:00", "-05:30" or "Z" from `at` to the end of the text.
std::optional<minutes> Offset(std::string_view text, std::size_t at) {
    // substr throws when `at` is past the end; Parse has already found digits in columns 17 and
    // 18, so 19 is at most the text's length.
    if (text.substr(at) == "Z") return minutes{0};
    if (text.size() != at + 6 || !(Is(text, at, '+') || Is(text, at, '-')) || !Is(text, at + 3, ':'))
        return std::nullopt;
    const int h = Digits(text, at + 1, 2), m = Digits(text, at + 4, 2);
    // "+18:00" passes, "+18:01" does not.
    if (h < 0 || m < 0 || h > 18 || m > 59 || (h == 18 && m > 0)) return std::nullopt;
    const minutes offset{h * 60 + m};
    return text[at] == '-' ? -offset : offset;
}

}  // namespace

std::string IsoDateTime::Format(LocalTime local, seconds offset) {
    // floor rounds down even before 1970, which keeps the time of day non-negative: one second
    // before the epoch is 23:59:59 of the previous day.
    const local_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{local - day};
    const int offsetMinutes = static_cast<int>(duration_cast<minutes>(offset).count());
    // The sign is written separately, so the division works on the magnitude: -330 minutes gives
    // '-', 5 and 30, "-05:30".
    const int absMinutes = std::abs(offsetMinutes);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                  offsetMinutes < 0 ? '-' : '+', absMinutes / 60 % 100, absMinutes % 60);
    return text;
}

std::optional<IsoDateTime::UtcTime> IsoDateTime::Parse(std::string_view text) {
    const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    if (!Is(text, 4, '-') || !Is(text, 7, '-') || !Is(text, 10, 'T') || !Is(text, 13, ':') || !Is(text, 16, ':'))
        return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() knows month lengths and leap years, so 30 February is refused; so is a leap second
    // written as 60.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const auto offset = Offset(text, 19);
    if (!offset) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s} - *offset;
}

}  // namespace eng
