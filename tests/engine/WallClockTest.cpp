/*
 * Checks how local clock readings, UTC instants and ISO date-time text turn into one another. The
 * text cases carry their own offset, so they run without the fixture; the WallClock cases run
 * under a fixed zone rule that the fixture installs before a test and withdraws after it, since
 * zone and pinned moment are static state. Expected values are built as sys_seconds or
 * local_seconds, distinct chrono types, so an instant compared with a local reading does not
 * compile.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/IsoDateTime.h"
#include "engine/core/WallClock.h"

using namespace eng;
using namespace std::chrono;

namespace {

sys_seconds Utc(int y, unsigned mo, unsigned d, int h, int mi) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi};
}
local_seconds Local(int y, unsigned mo, unsigned d, int h, int mi, int s = 0) {
    return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// Central European time in 2027: UTC+1, UTC+2 from 28 March 01:00 UTC to
// 31 October 01:00 UTC.
seconds Madrid(sys_seconds t) {
    // The summer span is half open: at exactly 01:00 UTC on 28 March the offset is already two
    // hours, and at exactly 01:00 UTC on 31 October it is one hour again.
    return t >= Utc(2027, 3, 28, 1, 0) && t < Utc(2027, 10, 31, 1, 0) ? hours{2} : hours{1};
}

class WallClockTest : public ::testing::Test {
protected:
    void SetUp() override { WallClock::SetZoneForTesting(Madrid); }
    void TearDown() override {
        // Both settings are static and would outlast the fixture, so a later test would otherwise
        // inherit this zone or a pinned moment.
        WallClock::SetZoneForTesting({});
        WallClock::SetForTesting(std::nullopt);
    }
};

}  // namespace

TEST(IsoDateTime, WritesLocalTimeWithItsOffsetAndReadsTheInstant) {
    struct Case {
        local_seconds local;
        seconds offset;
        const char* text;
        sys_seconds instant;
    };
    const Case cases[] = {
        {Local(2027, 1, 3, 16, 45), hours{1}, "2027-01-03T16:45:00+01:00", Utc(2027, 1, 3, 15, 45)},
        {Local(2026, 12, 31, 23, 30, 9), -hours{5}, "2026-12-31T23:30:09-05:00", Utc(2027, 1, 1, 4, 30) + seconds{9}},
        {Local(2027, 7, 1, 0, 0), hours{5} + minutes{30}, "2027-07-01T00:00:00+05:30", Utc(2027, 6, 30, 18, 30)},
        {Local(2028, 2, 29, 9, 5), seconds{0}, "2028-02-29T09:05:00+00:00", Utc(2028, 2, 29, 9, 5)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsoDateTime::Format(c.local, c.offset), c.text);
        // The instant is the local reading minus the offset: 23:30:09 at -05:00 is 04:30:09 UTC on
        // the next day, which here is also the next year.
        EXPECT_EQ(IsoDateTime::Parse(c.text), c.instant) << c.text;
    }
    EXPECT_EQ(IsoDateTime::Parse("2027-01-03T15:45:00Z"), Utc(2027, 1, 3, 15, 45));
}

TEST(IsoDateTime, TextThatIsNotExactlyTheFormGivesNoValue) {
    for (const char* text :
         {"", "2027-01-03", "2027-01-03T16:45:00", "2027-01-03 16:45:00+01:00", "2027-13-03T16:45:00+01:00",
          "2027-02-29T16:45:00+01:00", "2027-01-03T24:00:00+01:00", "2027-01-03T16:60:00+01:00",
          "2027-01-03T16:45:00+19:00", "2027-01-03T16:45:00+0100", "2027-01-03T16:45:00+01:00 ", "01/03/2027 16:45:00",
          "2027-01-03T16:45:00+01:0x", "+027-01-03T16:45:00+01:00"})
        EXPECT_FALSE(IsoDateTime::Parse(text)) << text;
}

TEST_F(WallClockTest, LocalReadingsAroundTheClockChangesMeanOneInstant) {
    struct Case {
        local_seconds local;
        sys_seconds instant;
    };
    const Case cases[] = {
        {Local(2027, 1, 3, 16, 45), Utc(2027, 1, 3, 15, 45)},
        {Local(2027, 7, 3, 16, 45), Utc(2027, 7, 3, 14, 45)},
        // 02:30 on 28 March is skipped: read as if the clocks had not
        // changed yet, which is 03:30 of the new time.
        {Local(2027, 3, 28, 2, 30), Utc(2027, 3, 28, 1, 30)},
        // 02:30 on 31 October is shown twice: the first pass.
        {Local(2027, 10, 31, 2, 30), Utc(2027, 10, 31, 0, 30)},
        {Local(2027, 10, 31, 3, 30), Utc(2027, 10, 31, 2, 30)},
    };
    for (const Case& c : cases) EXPECT_EQ(WallClock::ToUtc(c.local), c.instant);
    // 01:30 UTC falls after the change, so one hour is added and the clock shows 02:30 again;
    // ToUtc of that reading gives 00:30 UTC, so the round trip loses an hour here.
    EXPECT_EQ(WallClock::ToLocal(Utc(2027, 10, 31, 1, 30)), Local(2027, 10, 31, 2, 30)) << "the second pass";
    EXPECT_EQ(WallClock::OffsetAt(Utc(2027, 10, 31, 0, 59)), hours{2});
}

TEST_F(WallClockTest, APinnedMomentIsReadBothWays) {
    WallClock::SetForTesting(Local(2027, 1, 3, 16, 45));
    EXPECT_EQ(WallClock::NowUtc(), Utc(2027, 1, 3, 15, 45));
    // Pinning by instant can name the second 02:30 of that night, which a pinned local reading
    // cannot, as it resolves to the first.
    WallClock::SetUtcForTesting(Utc(2027, 10, 31, 1, 30));
    EXPECT_EQ(WallClock::Now(), Local(2027, 10, 31, 2, 30));
}
