/*
 * Checks how dates, numbers and placeholder texts are written for three cultures, and how dates
 * are read back. Two tables drive parameterised tests for date and fixed-decimal forms, and the
 * other tests cover rejected dates, the choice of culture from locale names and the environment,
 * and composite formats. Cultures are shared instances, so the tests tell them apart by address.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Culture.h"

using namespace eng;
using namespace std::chrono;

namespace {

// Builds a wall-clock moment with no time zone, so the results do not depend on where the test
// runs.
Culture::LocalTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

struct DateCase {
    const Culture* culture;
    Culture::LocalTime moment;
    const char* text;
};

}  // namespace

class GeneralDateTime : public ::testing::TestWithParam<DateCase> {};

TEST_P(GeneralDateTime, WritesTheCulturesFormAndReadsItBack) {
    const DateCase& c = GetParam();
    EXPECT_EQ(c.culture->FormatDateTime(c.moment), c.text);
    EXPECT_EQ(c.culture->ParseDateTime(c.text), c.moment);
}

// English pads neither day nor month and writes midnight and noon as 12 AM and 12 PM. Spanish pads
// day and month but not the hour, as in 03/01/2026 9:05:00, and the invariant form pads all three.
INSTANTIATE_TEST_SUITE_P(
    Cultures, GeneralDateTime,
    ::testing::Values(DateCase{&Culture::EnglishUnitedStates(), At(2026, 12, 23, 15, 4, 5), "12/23/2026 3:04:05 PM"},
                      DateCase{&Culture::EnglishUnitedStates(), At(2026, 1, 3, 0, 0, 9), "1/3/2026 12:00:09 AM"},
                      DateCase{&Culture::EnglishUnitedStates(), At(2026, 7, 4, 12, 30, 0), "7/4/2026 12:30:00 PM"},
                      DateCase{&Culture::SpanishSpain(), At(2026, 12, 23, 15, 4, 5), "23/12/2026 15:04:05"},
                      DateCase{&Culture::SpanishSpain(), At(2026, 1, 3, 9, 5, 0), "03/01/2026 9:05:00"},
                      DateCase{&Culture::SpanishSpain(), At(2028, 2, 29, 0, 0, 0), "29/02/2028 0:00:00"},
                      DateCase{&Culture::Invariant(), At(2026, 12, 23, 15, 4, 5), "12/23/2026 15:04:05"},
                      DateCase{&Culture::Invariant(), At(2026, 1, 3, 9, 5, 0), "01/03/2026 09:05:00"}));

TEST(Culture, EveryMinuteOfADayRoundTripsInEachCulture) {
    for (const Culture* culture : {&Culture::EnglishUnitedStates(), &Culture::SpanishSpain(), &Culture::Invariant()}) {
        // Steps of seven minutes give 206 moments per culture and touch every hour, so both halves
        // of the 12-hour clock are covered.
        for (int minute = 0; minute < 24 * 60; minute += 7) {
            const Culture::LocalTime moment = At(2027, 3, 9, 0, 0, 41) + minutes{minute};
            const std::string text = culture->FormatDateTime(moment);
            ASSERT_EQ(culture->ParseDateTime(text), moment) << culture->name() << " " << text;
        }
    }
}

TEST(Culture, TextThatIsNotAMomentGivesNoValue) {
    const Culture& en = Culture::EnglishUnitedStates();
    const Culture& es = Culture::SpanishSpain();
    // A 12-hour time needs an hour from 1 to 12, so 13 PM and 0 AM both fail. So do a missing
    // time, a two-digit year, a day the month lacks and text left over at the end.
    for (const char* text :
         {"", "garbage", "12/23/2026", "12/23/2026 15:04:05", "12/23/2026 13:04:05 PM", "12/23/2026 0:04:05 AM",
          "13/01/2026 1:00:00 PM", "2/30/2026 1:00:00 PM", "12/23/2026 3:60:00 PM", "12/23/2026 3:04:05 PM extra",
          "12/23/26 3:04:05 PM", "12/23/2026 3:04:05 XM"})
        EXPECT_FALSE(en.ParseDateTime(text)) << "en-US: " << text;
    // 2027 is not a leap year, so its 29 February is refused, while the table above accepts that
    // of 2028. Hour 24 is refused too.
    for (const char* text : {"23/12/2026 3:04:05 PM", "31/04/2026 10:00:00", "23/12/2026 24:00:00",
                             "23-12-2026 15:04:05", "23/13/2026 15:04:05", "29/02/2027 0:00:00"})
        EXPECT_FALSE(es.ParseDateTime(text)) << "es-ES: " << text;
    EXPECT_FALSE(en.ParseDateTime("23/12/2026 15:04:05")) << "a Spanish date read as English";
}

TEST(Culture, LocaleNamesChooseTheCulture) {
    // An encoding or modifier after the region is ignored, and a hyphen serves as well as an
    // underscore.
    EXPECT_EQ(&Culture::FromLocaleName("es_ES.UTF-8"), &Culture::SpanishSpain());
    EXPECT_EQ(&Culture::FromLocaleName("es_ES@euro"), &Culture::SpanishSpain());
    EXPECT_EQ(&Culture::FromLocaleName("en_US"), &Culture::EnglishUnitedStates());
    EXPECT_EQ(&Culture::FromLocaleName("en-US"), &Culture::EnglishUnitedStates());
    // Language and region must both match: es_MX and a bare en fall back to the invariant culture.
    for (const char* other : {"C", "POSIX", "C.UTF-8", "fr_FR.UTF-8", "es_MX", "", "en"})
        EXPECT_EQ(&Culture::FromLocaleName(other), &Culture::Invariant()) << other;
}

TEST(Culture, TheEnvironmentIsReadInPrecedenceOrder) {
    // The flag tells a variable that was unset from one that was set but empty, so each can be put
    // back as it was.
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* old = std::getenv(v);
        // The text is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        saved.push_back({v, old ? old : "", old != nullptr});
    }
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "es_ES.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(&Culture::FromEnvironment(), &Culture::SpanishSpain()) << "an empty LC_ALL is skipped";
    // LC_MESSAGES still says Spanish, so an English result shows that LC_ALL comes first.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(&Culture::FromEnvironment(), &Culture::EnglishUnitedStates());
    // With the two stronger variables gone, LANG alone decides.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C", 1);
    EXPECT_EQ(&Culture::FromEnvironment(), &Culture::Invariant());
    // The checks above are EXPECTs, which do not leave the test on failure, so the environment is
    // still restored. The casts give both branches the same type, void.
    for (const Saved& s : saved) s.set ? (void)setenv(s.name, s.value.c_str(), 1) : (void)unsetenv(s.name);
}

namespace {
struct FixedCase {
    double value;
    int decimals;
    const char* point;
};
}  // namespace

class FixedDecimals : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedDecimals, RoundHalvesAwayFromZeroWithTheCulturesSeparator) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(Culture::EnglishUnitedStates().FormatFixed(c.value, c.decimals), c.point);
    // The Spanish text is derived from the English one, since only the decimal separator should
    // differ.
    std::string comma = c.point;
    for (char& ch : comma)
        if (ch == '.') ch = ',';
    EXPECT_EQ(Culture::SpanishSpain().FormatFixed(c.value, c.decimals), comma);
}

INSTANTIATE_TEST_SUITE_P(Values, FixedDecimals,
                         ::testing::Values(FixedCase{1.5, 2, "1.50"}, FixedCase{12.25, 1, "12.3"},
                                           FixedCase{0.125, 2, "0.13"}, FixedCase{2.675, 2, "2.67"},
                                           FixedCase{9.96, 1, "10.0"}, FixedCase{-1.25, 1, "-1.3"},
                                           FixedCase{-0.04, 1, "0.0"}, FixedCase{0.0, 1, "0.0"},
                                           FixedCase{29.8f, 1, "29.8"}, FixedCase{1234567.0, 0, "1234567"},
                                           FixedCase{2.5, 0, "3"}, FixedCase{0.999, 2, "1.00"}));

TEST(Culture, CompositeFormatsFillPlaceholders) {
    const Culture& es = Culture::SpanishSpain();
    const Culture& en = Culture::EnglishUnitedStates();
    EXPECT_EQ(es.Format("Intensity: {0:F2}", 1.5f), "Intensity: 1,50");
    EXPECT_EQ(en.Format("Intensity: {0:F2}", 1.5f), "Intensity: 1.50");
    // Rounding carries into the whole part: 14.96 to one decimal is 15.0.
    EXPECT_EQ(es.Format("{0:F1}", 14.96f), "15,0");
    EXPECT_EQ(en.Format("{0}/{1}", 3, 10), "3/10");
    EXPECT_EQ(en.Format("x {0}", 12345), "x 12345") << "integers have no group separators";
    EXPECT_EQ(en.Format("0/{0}", 10), "0/10");
    // Widened to double, 0.1f is about 0.10000000149, and those extra digits must not show.
    EXPECT_EQ(es.Format("{0}", 0.1f), "0,1") << "a float's shortest digits, not its double expansion";
    EXPECT_EQ(en.Format("{0} coins", std::string("no")), "no coins");
    EXPECT_EQ(en.Format("{0:F1}", 5), "5.0");
    // Doubled braces become single ones. {1} has no argument, {x} is not an index and the last
    // brace is never closed, so all three are copied as they stand.
    EXPECT_EQ(en.Format("{{0}} {1} {x} {0", 1), "{0} {1} {x} {0") << "escapes and unfilled placeholders stay";
}
