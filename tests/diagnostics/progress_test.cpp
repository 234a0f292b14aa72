/*
 * Tests the progress lines printed during long walks, with the clock replaced by fake_clock so
 * time moves only when a test adds to fake_now. A tick prints the running count once at least 6000
 * ms have passed since progress_reset or the last printed line. The closing line a caller prints
 * after a walk is left out only when the last printed line already showed the final count. The
 * progress counters are shared globals, so each test starts with progress_reset.
 */
#include "diagnostics/clock.h"
#include "diagnostics/progress.h"
#include "tests/support/console_capture.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace qv {
namespace {

std::int64_t fake_now = 0;
std::int64_t fake_clock() {
    return fake_now;
}

class ProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake_now = 1'000'000;
        // set_clock_source returns the source it replaces; TearDown puts it back so later tests do
        // not read fake_now.
        previous_ = set_clock_source(fake_clock);
    }
    void TearDown() override { set_clock_source(previous_); }

    // The closing line the callers print after a walk.
    static void close_walk(const std::string& kind) {
        // Skips the closing line only when something was counted and the last printed line shows
        // that count; an empty walk still prints its 0.
        if (progress_count != 0 && progress_count == progress_last_count)
            return;
        progress_print(kind);
    }

  private:
    ClockSource previous_ = nullptr;
};

TEST_F(ProgressTest, PrintsAtTheFirstTickSixWholeSecondsAfterTheReset) {
    test::ConsoleCapture console;
    progress_reset();
    fake_now += 5999;
    progress_tick("fields");
    EXPECT_EQ(console.out(), "");
    fake_now += 1;
    progress_tick("fields");
    // Both ticks since the reset are counted even though only the second one printed, so the line
    // says 2.
    EXPECT_EQ(console.out(), "2 fields processed\n");
    EXPECT_EQ(progress_last_count, 2);
    EXPECT_EQ(progress_last_clock, fake_now);
    // The next line needs another six seconds from that line.
    fake_now += 5999;
    progress_tick("fields");
    EXPECT_EQ(console.out(), "2 fields processed\n");
    fake_now += 1;
    progress_tick("fields");
    EXPECT_EQ(console.out(), "2 fields processed\n4 fields processed\n");
}

TEST_F(ProgressTest, QuickWalkPrintsOnlyTheClosingLine) {
    test::ConsoleCapture console;
    progress_reset();
    for (int i = 0; i < 10; ++i) {
        // Ten ticks 90 ms apart span only 900 ms, far below 6000 ms, so none of them prints.
        fake_now += 90;
        progress_tick("scripts");
    }
    close_walk("scripts");
    EXPECT_EQ(console.out(), "10 scripts processed\n");
    EXPECT_EQ(progress_last_count, 0); // the closing line does not change it
}

TEST_F(ProgressTest, EmptyWalkPrintsCountZero) {
    test::ConsoleCapture console;
    progress_reset();
    close_walk("layouts");
    EXPECT_EQ(console.out(), "0 layouts processed\n");
}

TEST_F(ProgressTest, ClosingLineIsLeftOutWhenTheLastTickShowedTheFinalCount) {
    test::ConsoleCapture console;
    progress_reset();
    progress_tick("relationships");
    fake_now += 7000;
    progress_tick("relationships");
    // The tick 7000 ms after the reset printed count 2, which equals the final count, so the
    // closing line is skipped; after one more tick the count is 3 and the closing line prints.
    close_walk("relationships");
    EXPECT_EQ(console.out(), "2 relationships processed\n");

    progress_tick("relationships");
    close_walk("relationships");
    EXPECT_EQ(console.out(), "2 relationships processed\n3 relationships processed\n");
}

TEST_F(ProgressTest, ResetStartsANewCount) {
    test::ConsoleCapture console;
    progress_reset();
    fake_now += 6000;
    progress_tick("fields");
    progress_reset();
    EXPECT_EQ(progress_count, 0);
    EXPECT_EQ(progress_last_count, 0);
    // Reset records the current time as the last print, so the next 6000 ms are measured from the
    // reset.
    EXPECT_EQ(progress_last_clock, fake_now);
}

} // namespace
} // namespace qv
