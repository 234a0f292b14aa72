// The memory guard: an allocation that cannot be satisfied, on the main thread or on reading
// threads, ends the run with "*** Insufficient Memory" once on the error stream, the fatal notice
// and exit status 1; also in a real run whose address space is too small for its reports.
#include "diagnostics/reading_task.h"
#include "diagnostics/thread_objects.h"
#include "engine/memory_guard.h"
#include "tests/support/console_texts.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <new>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qv::test {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QV_SANITIZED_ALLOCATOR 1
#endif
#endif

#ifndef QV_SANITIZED_ALLOCATOR

// More than any machine can give: the allocation fails without touching any limit.
constexpr std::size_t too_much = std::size_t{1} << 46;
void* volatile kept = nullptr;

void allocate_too_much() {
    kept = ::operator new(too_much);
}

// One reading task's work that runs out of memory.
void run_out_in_task() {
    ReadingTask task;
    enter_task(&task);
    log_out() << "kept in the task's log" << std::endl;
    allocate_too_much();
}

// The address space the process has mapped now, read without allocating.
rlim_t mapped_now() {
    char text[64] = {};
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::read(fd, text, sizeof text - 1) <= 0)
        std::_Exit(4);
    ::close(fd);
    return std::strtoull(text, nullptr, 10) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

constinit thread_local std::string* first_object_slot = nullptr;

// A reading thread that first needs an object of its own once memory is gone: no mapping can be
// added and the heap is used up.
void run_out_before_a_threads_first_object() {
    std::thread([] {
        const rlimit none_more{mapped_now(), mapped_now()};
        ::setrlimit(RLIMIT_AS, &none_more);
        for (void* block = std::malloc(64); block != nullptr; block = std::malloc(64))
            kept = block;
        thread_object(first_object_slot);
    }).join();
}

// `threads` reading threads that run out of memory at the same moment.
void run_out_on_threads(int threads) {
    std::atomic<int> ready{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            ReadingTask task;
            enter_task(&task);
            ready.fetch_add(1);
            while (ready.load() < threads) {
            }
            allocate_too_much();
        });
    }
    for (std::thread& worker : workers)
        worker.join();
}

// In a death-test child: both console streams into files of `folder`, the guard installed, the
// run log begun, then `body`.
void run_with_guard(const TempFolder& folder, const std::function<void()>& body) {
    const int out = ::open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open((folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
        std::_Exit(3);
    install_memory_guard();
    std::cout << "Reading Quorvane \"dat\" file." << std::endl << "still buffered\n";
    body();
    std::_Exit(0);
}

#endif

TEST(MemoryGuardDeathTest, OnAnyThreadOneMessageTheFatalNoticeAndStatusOne) {
#ifdef QV_SANITIZED_ALLOCATOR
    GTEST_SKIP() << "the sanitizers' allocators end the process on a request this large instead "
                    "of calling the new-handler";
#else
    struct Case {
        const char* label;
        std::function<void()> body;
    };
    const Case cases[] = {
        {"the main thread", allocate_too_much},
        {"the main thread working for a reading task", run_out_in_task},
        {"one reading thread", [] { run_out_on_threads(1); }},
        {"four reading threads at once", [] { run_out_on_threads(4); }},
        {"a reading thread's first object of its own", run_out_before_a_threads_first_object},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        EXPECT_EXIT(run_with_guard(folder, c.body), ::testing::ExitedWithCode(1), "");
        EXPECT_EQ(folder.read("err"), "*** Insufficient Memory\n");
        // What the run log held comes first; a task's log, never written, is lost.
        EXPECT_EQ(folder.read("out"),
                  "Reading Quorvane \"dat\" file.\nstill buffered\n" + fatal_notice);
    }
#endif
}

// A generated project of 4 files x 4,000 objects per kind needs some 64 MiB of address space to
// be read on one thread; the engine itself starts in about 10 MiB.
constexpr std::uint64_t small_address_space = std::uint64_t{32} << 20;

TEST(MemoryGuardRun, ReportsTooLargeForTheAddressSpaceEndTheRunThroughTheGuard) {
#ifdef QV_SANITIZED_ALLOCATOR
    GTEST_SKIP() << "the sanitizers reserve far more address space than the limit allows";
#elif !defined(QV_ENGINE_EXE) || !defined(QV_GENERATE_PROJECT_EXE)
    GTEST_SKIP() << "needs the engine and the project generator";
#else
    TempFolder temp;
    const std::string project = temp / "project";
    const ProgramRun generated =
        run_program(QV_GENERATE_PROJECT_EXE, temp.path(),
                    {"--out", project, "--files", "4", "--objects", "4000"});
    ASSERT_EQ(generated.exit_status, 0) << generated.out << generated.err;
    std::filesystem::create_symlink(QV_ENGINE_EXE, project + "/quorvane_engine");

    for (const char* threads : {"1", "4"}) {
        SCOPED_TRACE(std::string("QUORVANE_THREADS=") + threads);
        ChildSettings settings;
        settings.address_space_limit = small_address_space;
        settings.environment = {{"QUORVANE_THREADS", threads}};
        const ProgramRun run = run_program(project + "/quorvane_engine", project, settings);
        EXPECT_EQ(run.exit_status, 1) << run.out << run.err;
        EXPECT_EQ(run.err, "*** Insufficient Memory\n");
        // The engine started and read its project file before memory ran out.
        EXPECT_NE(run.out.find("\nReading Quorvane \"dat\" file.\n"), std::string::npos) << run.out;
        EXPECT_TRUE(ends_with(run.out, fatal_notice)) << run.out;
        if (std::string(threads) == "1") {
            EXPECT_NE(run.out.find("\nReading file: Gen_1.xml\n"), std::string::npos) << run.out;
        }
    }
#endif
}

} // namespace
} // namespace qv::test
