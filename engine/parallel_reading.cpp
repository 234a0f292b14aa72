#include "engine/parallel_reading.h"

#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace qv {

int reading_thread_count() {
    if (const char* text = std::getenv("QUORVANE_THREADS")) {
        const std::string value = text;
        if (!value.empty() && value.size() <= 4 &&
            std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const int threads = std::stoi(value);
            if (threads >= 1)
                return threads;
        }
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

// Runs `work` on `threads` new threads and joins them; `wait` runs on the calling thread meanwhile.
void run_workers(int threads, const std::function<void()>& work,
                 const std::function<void()>& wait) {
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(work);
    wait();
    for (std::thread& worker : workers)
        worker.join();
}

int threads_for(std::size_t count, int threads) {
    return static_cast<int>(
        std::min<std::size_t>(count, static_cast<std::size_t>(std::max(1, threads))));
}

} // namespace

void run_on_threads(std::size_t count, int threads, const std::function<void(std::size_t)>& run) {
    std::atomic<std::size_t> next{0};
    run_workers(
        threads_for(count, threads),
        [&] {
            for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1))
                run(i);
        },
        [] {});
}

void run_reading_tasks(std::size_t task_count, const std::vector<std::vector<std::size_t>>& items,
                       int threads, const std::function<void(std::size_t)>& read) {
    std::vector<std::unique_ptr<ReadingTask>> tasks;
    tasks.reserve(task_count);
    for (std::size_t i = 0; i < task_count; ++i)
        tasks.push_back(std::make_unique<ReadingTask>());
    std::vector<std::exception_ptr> failures(task_count);

    std::mutex mutex;
    std::condition_variable task_ended;
    std::atomic<std::size_t> next_item{0};
    // The lowest task that stopped or failed so far: tasks after it need not run.
    std::atomic<std::size_t> first_stop{task_count};

    auto end_task = [&](std::size_t i) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            tasks[i]->done = true;
        }
        task_ended.notify_all();
    };

    auto work = [&] {
        for (std::size_t k = next_item.fetch_add(1); k < items.size(); k = next_item.fetch_add(1)) {
            bool skip = false;
            for (const std::size_t i : items[k]) {
                if (skip || i > first_stop.load()) {
                    skip = true;
                    end_task(i);
                    continue;
                }
                ReadingTask& task = *tasks[i];
                enter_task(&task);
                try {
                    read(i);
                } catch (const TaskStop&) {
                    task.stopped = true;
                } catch (...) {
                    task.stopped = true;
                    failures[i] = std::current_exception();
                }
                enter_task(nullptr);
                if (task.stopped) {
                    // The rest of this item would never have been read.
                    skip = true;
                    std::size_t seen = first_stop.load();
                    while (i < seen && !first_stop.compare_exchange_weak(seen, i)) {
                    }
                }
                end_task(i);
            }
        }
    };

    std::size_t stopped_at = task_count;
    auto write_logs = [&] {
        for (std::size_t i = 0; i < task_count; ++i) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                task_ended.wait(lock, [&] { return tasks[i]->done; });
            }
            tasks[i]->log.replay(std::cout, std::cerr);
            tasks[i]->log.clear();
            if (tasks[i]->stopped) {
                stopped_at = i;
                return;
            }
            // The deferred writes touch only what no task reads or writes while it reads (used-by
            // sets, dependency counters, program totals and sets), so they can run while later
            // tasks read; run in task order, they give every set its sequential order.
            tasks[i]->writes.run_all();
        }
    };

    run_workers(threads_for(items.size(), threads), work, write_logs);

    if (stopped_at < task_count) {
        if (failures[stopped_at])
            std::rethrow_exception(failures[stopped_at]);
        fatal_error_exit();
    }
}

} // namespace qv
