/*
 * Checks the text forms of run timing: elapsed_time_text from a start and end in milliseconds, and
 * run_date_text_for from a LocalDateTime.
 */
#include "settings/run_timing.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct SpanCase {
    std::int64_t milliseconds;
    const char* text;
};

TEST(ElapsedTimeText, FormsMinutesSecondsAndHours) {
    const SpanCase cases[] = {
        {0, " 0 min,   0.0 sec."},
        {1'250, " 0 min,   1.2 sec."}, // 1.25 rounds to even in the one-decimal form
        {59'960, " 0 min,  60.0 sec."},
        {61'000, " 1 min,   1.0 sec."},
        {3'599'999, "59 min,  60.0 sec."},
        {3'600'000, " 1 hrs,  0 min,   0.0 sec."},
        {100LL * 3'600'000 + 61'500, "100 hrs,  1 min,   1.5 sec."},
    };
    // Each case starts at 1000, so only the difference counts. 59,960 ms gives 59.96 s, which
    // prints as 60.0 sec in the 0 min form without carrying into a minute.
    for (const SpanCase& c : cases)
        EXPECT_EQ(elapsed_time_text(1000, 1000 + c.milliseconds), c.text) << c.milliseconds;
}

TEST(ElapsedTimeText, HasEighteenCharactersWithoutHoursAndTwentySixWithThem) {
    EXPECT_EQ(elapsed_time_text(0, 12'345).size(), 18u);
    // 18 characters without hours and 26 with them.
    EXPECT_EQ(elapsed_time_text(0, 5 * 3'600'000 + 1).size(), 26u);
}

TEST(RunDateText, UsesTheFixedEnglishLayout) {
    LocalDateTime when;
    when.year = 2026;
    when.month = 12;
    when.day = 4;
    when.hour = 9;
    when.minute = 5;
    when.second = 7;
    when.weekday = 5;
    // weekday 5 prints as Fri, and a one-digit day is padded with a space. The text ends in a
    // newline, for 25 characters in all.
    EXPECT_EQ(run_date_text_for(when), "Fri Dec  4 09:05:07 2026\n");
    when.day = 24;
    when.month = 1;
    when.weekday = 0;
    EXPECT_EQ(run_date_text_for(when), "Sun Jan 24 09:05:07 2026\n");
    EXPECT_EQ(run_date_text_for(when).size(), 25u);
}

} // namespace
} // namespace qv
