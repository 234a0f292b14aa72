#include "engine/parallel_reading.h"

#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"
#include "diagnostics/thread_objects.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>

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
// Each thread's own objects of the readers go with it.
void run_workers(int threads, const std::function<void()>& work,
                 const std::function<void()>& wait) {
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        try {
            workers.emplace_back([&work] {
                work();
                end_thread_objects();
            });
        } catch (const std::system_error&) {
            break; // the system has no more threads to give: the ones made do the work
        }
    }
    if (workers.empty())
        work();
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
                       const std::vector<const void*>& owners, int threads,
                       const std::function<void(std::size_t)>& read) {
    std::vector<std::unique_ptr<ReadingTask>> tasks;
    tasks.reserve(task_count);
    for (std::size_t i = 0; i < task_count; ++i)
        tasks.push_back(std::make_unique<ReadingTask>());
    std::vector<std::exception_ptr> failures(task_count);

    std::mutex mutex;
    std::condition_variable task_ended;
    std::atomic<std::size_t> next_item{0};
    std::atomic<std::size_t> next_owner{0};
    // The lowest task that stopped or failed so far: tasks after it need not run.
    std::atomic<std::size_t> first_stop{task_count};

    auto end_task = [&](std::size_t i) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            tasks[i]->done = true;
        }
        task_ended.notify_all();
    };
    // Waits for task i to end; false when it stopped (nothing from it on is to be used).
    auto wait_for = [&](std::size_t i) {
        std::unique_lock<std::mutex> lock(mutex);
        task_ended.wait(lock, [&] { return tasks[i]->done; });
        return !tasks[i]->stopped;
    };

    auto read_items = [&] {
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
    // The kept writes into one owner's state, task after task as the tasks end. They touch nothing
    // a reading task reads or writes, nor any other owner's state, so they run beside the reading
    // and beside the other owners' writes.
    auto write_owners = [&] {
        for (std::size_t k = next_owner.fetch_add(1); k < owners.size();
             k = next_owner.fetch_add(1)) {
            for (std::size_t i = 0; i < task_count && wait_for(i); ++i) {
                if (DeferredWrites* writes = tasks[i]->find_owner_writes(owners[k]))
                    writes->run_all();
            }
        }
    };
    auto work = [&] {
        read_items();
        write_owners();
    };

    // The main thread writes the logs and runs the program-wide writes, in task order.
    std::size_t stopped_at = task_count;
    auto write_logs = [&] {
        for (std::size_t i = 0; i < task_count; ++i) {
            const bool ran = wait_for(i);
            tasks[i]->log.replay(std::cout, std::cerr);
            tasks[i]->log.clear();
            if (!ran) {
                stopped_at = i;
                return;
            }
            tasks[i]->writes.run_all();
        }
    };

    const std::size_t jobs = std::max(items.size(), owners.size());
    run_workers(threads_for(jobs, threads), work, write_logs);

    if (stopped_at < task_count) {
        if (failures[stopped_at])
            std::rethrow_exception(failures[stopped_at]);
        fatal_error_exit();
    }
    // Writes kept for an owner not named beforehand, in task order.
    const std::unordered_set<const void*> named(owners.begin(), owners.end());
    for (const std::unique_ptr<ReadingTask>& task : tasks) {
        for (const void* owner : task->owners()) {
            if (named.count(owner) == 0)
                task->find_owner_writes(owner)->run_all();
        }
    }
}

} // namespace qv
