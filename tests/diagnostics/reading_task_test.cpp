/*
 * Tests how a reading task holds back its output and shared effects until the main code replays
 * them. TaskLog records text in segments per stream, together with the flushes that were made, and
 * replays it onto real streams. DeferredWrites queues actions and runs each one once, in the order
 * added. While a task is entered with enter_task, log_out, log_err and run_shared go to that task
 * instead of the console, and a fatal report throws TaskStop instead of ending the process.
 * TraceBuffer and Traced turn a replay into one string that shows both the text and the flush
 * points, in order.
 */
#include "diagnostics/deferred_writes.h"
#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"
#include "diagnostics/task_log.h"

#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace qv {
namespace {

// A stream buffer that writes into a shared trace: its text as it comes, and "<name>" where its
// stream is flushed.
class TraceBuffer : public std::streambuf {
  public:
    // trace_ refers to a string owned by the caller, which must outlive the buffer; Traced keeps
    // them together.
    TraceBuffer(std::string& trace, std::string name) : trace_(trace), name_(std::move(name)) {}

  protected:
    // Single characters arrive here; eof adds no text, and not_eof reports success in both cases.
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            trace_ += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    // Multi-character writes arrive whole and are appended as written.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        trace_.append(s, static_cast<std::size_t>(n));
        return n;
    }
    // std::endl and std::flush reach sync, so the trace marks the point where each stream was
    // flushed.
    int sync() override {
        trace_ += "<" + name_ + ">";
        return 0;
    }

  private:
    std::string& trace_;
    std::string name_;
};

struct Traced {
    // trace is declared before the buffers and the buffers before the streams, so each member
    // already exists when the next one uses it.
    std::string trace;
    TraceBuffer out_buffer{trace, "out flushed"};
    TraceBuffer err_buffer{trace, "err flushed"};
    std::ostream out{&out_buffer};
    std::ostream err{&err_buffer};
};

TEST(TaskLog, KeepsSegmentsByStreamWithTheirFlushes) {
    TaskLog log;
    EXPECT_TRUE(log.empty());
    log.out() << "Reading " << 1 << std::endl;
    log.out() << "more";
    // A new segment starts when the stream changes or after a flush; the two err writes share one
    // segment because nothing flushed between them.
    log.err() << "\n*** Error " << 800 << ": ";
    log.err() << "text" << std::endl;
    log.out() << "tail";

    const std::vector<TaskLog::Segment>& segments = log.segments();
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].stream, LogStream::out);
    EXPECT_EQ(segments[0].text, "Reading 1\n");
    EXPECT_TRUE(segments[0].flush_after);
    EXPECT_EQ(segments[1].stream, LogStream::out);
    EXPECT_EQ(segments[1].text, "more");
    EXPECT_FALSE(segments[1].flush_after);
    EXPECT_EQ(segments[2].stream, LogStream::err);
    EXPECT_EQ(segments[2].text, "\n*** Error 800: text\n");
    EXPECT_TRUE(segments[2].flush_after);
    EXPECT_EQ(segments[3].text, "tail");
    EXPECT_FALSE(segments[3].flush_after);
}

TEST(TaskLog, ReplayWritesEachStreamInOrderAndFlushesWhereRecorded) {
    TaskLog log;
    log.out() << "a" << std::endl;
    log.err() << "E" << std::flush;
    log.out() << "b";
    log.out().flush();
    log.out().flush(); // a second flush with nothing between flushes nothing more
    log.err() << "F";
    log.out() << "c";
    log.err().flush(); // a flush of the stream not written last still flushes that stream

    Traced traced;
    log.replay(traced.out, traced.err);
    // Segments replay in the order recorded across both streams, and each flush replays at the
    // point it was made, even after the other stream's text, as Fc<err flushed> shows.
    EXPECT_EQ(traced.trace, "a\n<out flushed>E<err flushed>b<out flushed>Fc<err flushed>");

    log.clear();
    EXPECT_TRUE(log.empty());
}

TEST(DeferredWrites, RunsEveryActionOnceInTheOrderAdded) {
    std::vector<std::string> done;
    DeferredWrites writes;
    int* counter = new int(0);
    // The unique_ptr owns the int, while the lambdas copy only the raw pointer, which stays valid
    // until the test ends.
    const std::unique_ptr<int> owned(counter);
    for (int i = 0; i < 3; ++i) {
        writes.add([&done, i] { done.push_back("small " + std::to_string(i)); });
        // A capture that cannot be copied bytewise goes to the heap, in the same order.
        writes.add([&done, text = std::string(40, 'x') + std::to_string(i)] {
            done.push_back(text.substr(40));
        });
        writes.add([counter] { ++*counter; });
    }
    // Three actions in each of three passes make 9 queued actions, and none of them has run yet.
    EXPECT_EQ(writes.size(), 9u);
    EXPECT_TRUE(done.empty());
    writes.run_all();
    EXPECT_EQ(done, (std::vector<std::string>{"small 0", "0", "small 1", "1", "small 2", "2"}));
    EXPECT_EQ(*counter, 3);
    EXPECT_EQ(writes.size(), 0u);
    writes.run_all(); // emptied: nothing runs twice
    EXPECT_EQ(*counter, 3);
}

TEST(DeferredWrites, KeepsTheOrderOverManyActionsOfMixedSizes) {
    // Enough actions to fill many chunks, with actions of several sizes (and some on the heap)
    // falling on the chunk ends.
    std::vector<long> done;
    DeferredWrites writes;
    // Every seventh action captures five values, and every thousandth that is not a multiple of 7
    // captures a string; each one pushes its own index, since i + a + b - c - d equals i.
    constexpr long count = 100000;
    for (long i = 0; i < count; ++i) {
        if (i % 7 == 0) {
            writes.add(
                [&done, i, a = i, b = i, c = i, d = i] { done.push_back(i + a + b - c - d); });
        } else if (i % 1000 == 999) {
            writes.add([&done, i, text = std::to_string(i)] { done.push_back(std::stol(text)); });
        } else {
            writes.add([&done, i] { done.push_back(i); });
        }
    }
    EXPECT_EQ(writes.size(), static_cast<std::size_t>(count));
    writes.run_all();
    ASSERT_EQ(done.size(), static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i)
        ASSERT_EQ(done[static_cast<std::size_t>(i)], i);
}

TEST(DeferredWrites, ClearDropsActionsUnrun) {
    int runs = 0;
    DeferredWrites writes;
    writes.add([&runs] { ++runs; });
    // The action holding a 100-character string is dropped together with the small one; neither
    // runs after clear.
    writes.add([&runs, text = std::string(100, 'y')] { runs += static_cast<int>(text.size()); });
    writes.clear();
    writes.run_all();
    EXPECT_EQ(runs, 0);
}

TEST(ReadingTask, WithoutATaskTheStreamsAreTheConsoleAndSharedWritesRunAtOnce) {
    // These checks expect that no earlier test left a task entered.
    ASSERT_EQ(current_task(), nullptr);
    EXPECT_EQ(&log_out(), &std::cout);
    EXPECT_EQ(&log_err(), &std::cerr);
    int runs = 0;
    // With no task entered, run_shared runs the action before it returns.
    run_shared([&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(ReadingTask, InATaskTextGoesToItsLogAndSharedWritesWait) {
    ReadingTask task;
    int runs = 0;
    enter_task(&task);
    log_out() << "out" << std::endl;
    log_err() << "err";
    // The digits record the order of the runs: 1 then 2 gives 12, while the reverse order would
    // give 21.
    run_shared([&runs] { runs = runs * 10 + 1; });
    run_shared([&runs] { runs = runs * 10 + 2; });
    enter_task(nullptr);
    EXPECT_EQ(&log_out(), &std::cout);
    // Leaving the task does not run its deferred writes; they run only when task.writes.run_all is
    // called.
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(task.log.segments().size(), 2u);
    EXPECT_EQ(task.log.segments()[0].text, "out\n");
    EXPECT_EQ(task.log.segments()[1].text, "err");
    task.writes.run_all();
    EXPECT_EQ(runs, 12);
}

TEST(ReadingTask, AFatalErrorInATaskStopsTheTaskInsteadOfTheProcess) {
    // The count is compared before and after instead of to a fixed number, because earlier tests
    // may have reported errors.
    const int errors_before = error_count;
    ReadingTask task;
    enter_task(&task);
    bool stopped = false;
    try {
        report_err_warn(800, "Parts.xml");
    } catch (const TaskStop&) {
        stopped = true;
    }
    enter_task(nullptr);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(task.stopped);
    // The message is in the log; the fatal notice is the main thread's to write.
    ASSERT_EQ(task.log.segments().size(), 1u);
    EXPECT_EQ(task.log.segments()[0].stream, LogStream::err);
    EXPECT_EQ(task.log.segments()[0].text.rfind("\n*** Error 800: ", 0), 0u);
    EXPECT_EQ(task.log.segments()[0].text.find("A fatal error"), std::string::npos);
    // Counting the error is itself a deferred write: error_count is unchanged after the throw and
    // one higher after run_all.
    EXPECT_EQ(error_count, errors_before);
    task.writes.run_all();
    EXPECT_EQ(error_count, errors_before + 1);
}

} // namespace
} // namespace qv
