// Reading tasks on worker threads: their logs reach the console in task order, their deferred
// writes run in task order, tasks of one work item run in order, and a fatal error ends the run
// after the logs of the tasks before it, as a one-thread run would.
#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"
#include "engine/parallel_reading.h"
#include "tests/support/console_capture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv {
namespace {

// Later tasks take less time, so they end before earlier ones (no time is measured).
void take_time(std::size_t task, std::size_t count) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * (count - task)));
}

TEST(ParallelReading, LogsAndDeferredWritesFollowTaskOrderWhateverOrderTasksEndIn) {
    const std::size_t count = 6;
    // Items in the order of their first tasks; tasks 0 and 3, and 2, 4 and 5 share a worker.
    const std::vector<std::vector<std::size_t>> items = {{0, 3}, {1}, {2, 4, 5}};
    std::vector<std::size_t> applied;
    // Writes kept for two owners named to the runner and one that is not.
    std::vector<std::size_t> owner_a;
    std::vector<std::size_t> owner_b;
    std::vector<std::size_t> owner_c;
    const std::vector<const void*> owners = {&owner_a, &owner_b};
    std::mutex started_mutex;
    std::vector<std::size_t> started;
    test::ConsoleCapture capture;
    run_reading_tasks(count, items, owners, 3, [&](std::size_t i) {
        {
            const std::lock_guard<std::mutex> lock(started_mutex);
            started.push_back(i);
        }
        EXPECT_NE(current_task(), nullptr);
        take_time(i, count);
        log_out() << "out " << i << std::endl;
        log_err() << "err " << i << "\n";
        run_shared([&applied, i] { applied.push_back(i); });
        run_shared_in(&owner_b, [&owner_b, i] { owner_b.push_back(i); });
        if (i % 2 == 0)
            run_shared_in(&owner_a, [&owner_a, i] { owner_a.push_back(i); });
        run_shared_in(&owner_c, [&owner_c, i] { owner_c.push_back(i); });
        run_shared_in(&owner_a, [&owner_a, i] { owner_a.push_back(10 + i); });
    });
    EXPECT_EQ(capture.out(), "out 0\nout 1\nout 2\nout 3\nout 4\nout 5\n");
    EXPECT_EQ(capture.err(), "err 0\nerr 1\nerr 2\nerr 3\nerr 4\nerr 5\n");
    const std::vector<std::size_t> in_order = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(applied, in_order);
    EXPECT_EQ(owner_a, (std::vector<std::size_t>{0, 10, 11, 2, 12, 13, 4, 14, 15}));
    EXPECT_EQ(owner_b, in_order);
    EXPECT_EQ(owner_c, in_order);
    // Within an item the tasks ran in their order.
    const auto at = [&](std::size_t task) {
        return std::find(started.begin(), started.end(), task) - started.begin();
    };
    EXPECT_LT(at(0), at(3));
    EXPECT_LT(at(2), at(4));
    EXPECT_LT(at(4), at(5));
}

// Four tasks; the second reports a fatal error, and so would the fourth.
void run_with_a_fatal_second_task() {
    const std::vector<std::vector<std::size_t>> items = {{0}, {1}, {2}, {3}};
    run_reading_tasks(4, items, {}, 4, [](std::size_t i) {
        take_time(i, 4);
        log_err() << "task " << i << "\n";
        if (i == 1)
            report_err_warn(800, "x");
        if (i == 3)
            report_err_warn(801, "y");
    });
}

TEST(ParallelReadingDeathTest, AFatalErrorEndsTheRunAfterTheLogsBeforeIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_with_a_fatal_second_task(), ::testing::ExitedWithCode(1),
                "^task 0\ntask 1\n\n\\*\\*\\* Error 800: unable to open XML file: \"x\" for "
                "input\\.\n$");
}

TEST(ReadingThreadCount, TakesAWholeNumberFromOneUpElseEveryCore) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const struct {
        const char* value;
        int threads;
    } cases[] = {{"1", 1},    {"4", 4},      {"12", 12},    {"0", cores},    {"-2", cores},
                 {"", cores}, {"4x", cores}, {" 4", cores}, {"99999", cores}};
    for (const auto& c : cases) {
        setenv("QUORVANE_THREADS", c.value, 1);
        EXPECT_EQ(reading_thread_count(), c.threads) << '"' << c.value << '"';
    }
    unsetenv("QUORVANE_THREADS");
    EXPECT_EQ(reading_thread_count(), cores);
}

} // namespace
} // namespace qv
