#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng {

// The text conventions of a language and region: the decimal separator of
// formatted numbers and the general date-and-time form ("G": short date, a
// blank, long time) in which restore moments are saved and read back.
// Three cultures exist: English (United States), Spanish (Spain) and the
// invariant one, which stands in for every other locale. The current
// culture is chosen once from the process locale (LC_ALL, then
// LC_MESSAGES, then LANG).
//
//   en-US      12/23/2026 3:04:05 PM    1.5 -> "1.50"
//   es-ES      23/12/2026 15:04:05      1.5 -> "1,50"
//   invariant  12/23/2026 15:04:05      1.5 -> "1.50"
class Culture {
public:
    // A local wall-clock moment, without a time zone.
    using LocalTime = std::chrono::local_seconds;

    // One value for Format: integers, floats, doubles and text.
    struct Arg {
        using Value = std::variant<long long, float, double, std::string>;
        Value value;
        template <class T>
        Arg(const T& v) : value(ValueOf(v)) {}  // NOLINT: implicit so that Format takes plain values

    private:
        // Made in place rather than assigned over a default, which GCC 12
        // takes for a read of an uninitialised string.
        template <class T>
        static Value ValueOf(const T& v) {
            if constexpr (std::is_integral_v<T>)
                return Value(std::in_place_type<long long>, v);
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return Value(v);
            else
                return Value(std::in_place_type<std::string>, v);
        }
    };

    static const Culture& Invariant();
    static const Culture& EnglishUnitedStates();
    static const Culture& SpanishSpain();
    // "es_ES.UTF-8", "es-ES", "en_US" ... ; anything unknown (including "C"
    // and "POSIX") is the invariant culture.
    static const Culture& FromLocaleName(std::string_view locale);
    // The culture of the process locale variables.
    static const Culture& FromEnvironment();
    // The culture formatting uses; FromEnvironment until set.
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);

    // "en-US", "es-ES", or "" for the invariant culture.
    const std::string& name() const { return c_.name; }
    char decimalSeparator() const { return c_.decimalSeparator; }

    // `value` with exactly `decimals` digits after the separator, halves
    // rounded away from zero; a value that rounds to zero has no sign.
    std::string FormatFixed(double value, int decimals) const;
    // Composite formatting: "{0}" is the argument's plain text (integers
    // without group separators, floats in their shortest exact form),
    // "{0:F1}" fixed decimals, "{{" and "}}" literal braces. A placeholder
    // without a matching argument stays as written.
    template <class... Args>
    std::string Format(std::string_view pattern, const Args&... args) const {
        return FormatArgs(pattern, {Arg(args)...});
    }
    std::string FormatArgs(std::string_view pattern, const std::vector<Arg>& args) const;

    std::string FormatDateTime(LocalTime moment) const;
    // Reads text in this culture's general date-and-time form; no value
    // when the text is not a valid moment in it.
    std::optional<LocalTime> ParseDateTime(std::string_view text) const;

private:
    struct Conventions {
        std::string name;
        char decimalSeparator;
        bool dayFirst;    // 23/12 rather than 12/23
        bool padDate;     // 03/01 rather than 3/1
        bool twelveHour;  // 3:04:05 PM rather than 15:04:05
        bool padHour;     // 09:04:05 rather than 9:04:05
    };
    explicit Culture(Conventions c);

    std::string FormatArg(const Arg& arg, std::string_view style) const;
    std::string WithSeparator(std::string text) const;

    Conventions c_;
};

}  // namespace eng
