// Benchmark of the checked search tree shaped like an object tree: ascending 64-bit IDs (the order
// in which design reports list their objects), a payload of a few hundred bytes held in each node,
// one insert, one look-up and one walk per object; 1,000,000 and then 10,000,000 objects.
//
// Each size first makes and frees the same nodes without a tree, which measures what fresh memory
// costs (page faults dominate it); the tree's inserts then reuse that memory, so the insert,
// look-up and walk figures are the tree's own cost.
//
// The stack limit is lowered to 256 KiB before the work starts, and the stack size is read before
// and after: a descent or walk that recursed once per level would overflow it long before the end.
//
// Usage: bench_tree [small_count [large_count]]

#include "containers/search_tree.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <time.h>

namespace {

/// Stands in for a model object: identity, names, category and search arrays, set and list
/// pointers.
struct BenchObject {
    std::int64_t id = 0;
    std::string name;
    std::string display_name;
    int custom_order = 0;
    void* file = nullptr;
    std::array<int, 15> ew_counts{};
    std::array<bool, 15> ew_flags{};
    std::array<bool, 100> search_hits{};
    std::array<int, 20> counters{};
    std::array<void*, 10> sets_and_lists{};

    explicit BenchObject(std::int64_t object_id) : id(object_id) {}
};

struct BenchTraits {
    using Payload = BenchObject;
    static constexpr std::int32_t class_code = 222;
    static bool equal(const BenchObject& key, const BenchObject& stored) {
        return key.id == stored.id;
    }
    static bool less(const BenchObject& key, const BenchObject& stored) {
        return key.id < stored.id;
    }
};
using BenchTree = qv::SearchTree<BenchTraits>;

/// A wall-clock and a process CPU-time reading (the CPU time is the steadier figure on a busy
/// machine).
struct Stamp {
    std::chrono::steady_clock::time_point wall;
    double cpu;
};

Stamp now() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return {std::chrono::steady_clock::now(), static_cast<double>(cpu.tv_sec) + cpu.tv_nsec * 1e-9};
}

struct Phase {
    double wall = 0;
    double cpu = 0;
};

Phase since(const Stamp& start) {
    const Stamp end = now();
    return {std::chrono::duration<double>(end.wall - start.wall).count(), end.cpu - start.cpu};
}

struct Timing {
    Phase allocate; // the same nodes made and chained without a tree: memory cost alone
    Phase insert;
    Phase lookup;
    Phase walk;
    Phase total() const {
        return {insert.wall + lookup.wall + walk.wall, insert.cpu + lookup.cpu + walk.cpu};
    }
};

struct Job {
    std::int64_t count;
    Timing timing;
    bool ok = true;
};

/// Makes `count` nodes filled like the inserts below, chained through their left links, and frees
/// them; returns the time of the making.
Phase allocate_only(std::int64_t count, std::int64_t base) {
    const Stamp start = now();
    qv::SearchTreeNode* chain = nullptr;
    for (std::int64_t i = 0; i < count; ++i) {
        BenchObject key(base + i);
        key.name = "Field " + std::to_string(i % 100000);
        auto* node = new BenchTree::Node(std::move(key));
        node->left = chain;
        chain = node;
    }
    const Phase made = since(start);
    while (chain != nullptr) {
        qv::SearchTreeNode* next = chain->left;
        delete static_cast<BenchTree::Node*>(chain);
        chain = next;
    }
    return made;
}

void run(Job& job) {
    const std::int64_t base = 1000000000000LL; // IDs beyond 32 bits
    job.timing.allocate = allocate_only(job.count, base);
    BenchTree tree;

    Stamp start = now();
    for (std::int64_t i = 0; i < job.count; ++i) {
        BenchObject key(base + i);
        key.name = "Field " + std::to_string(i % 100000);
        BenchTree::Result result = tree.insert(std::move(key));
        result.node->payload.custom_order = result.node->serial;
        job.ok = job.ok && result.status == qv::ADDED;
    }
    job.timing.insert = since(start);

    start = now();
    for (std::int64_t i = 0; i < job.count; ++i) {
        BenchTree::Result result = tree.find(BenchObject(base + i));
        job.ok = job.ok && result.status == qv::FOUND && result.node->serial == i + 1;
    }
    job.timing.lookup = since(start);

    start = now();
    std::int64_t expected = base;
    tree.walk([&](BenchTree::Node* node) {
        job.ok = job.ok && node->payload.id == expected;
        ++expected;
    });
    job.ok = job.ok && expected == base + job.count;
    job.timing.walk = since(start);
    // The tree is freed here, outside the timings.
}

/// The "VmStk" line of /proc/self/status: the size of the main thread's stack mapping.
std::string stack_size_text() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmStk:", 0) == 0)
            return line.substr(6);
    }
    return " unknown";
}

/// Lowers the stack limit of this process to 256 KiB.
bool limit_stack() {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0)
        return false;
    limit.rlim_cur = 256 * 1024;
    return setrlimit(RLIMIT_STACK, &limit) == 0;
}

void print(const Job& job) {
    const Timing& t = job.timing;
    std::printf("%10lld objects (wall / cpu s): insert %7.3f / %7.3f, look-up %7.3f / %7.3f, "
                "walk %6.3f / %6.3f, total %7.3f / %7.3f%s\n",
                static_cast<long long>(job.count), t.insert.wall, t.insert.cpu, t.lookup.wall,
                t.lookup.cpu, t.walk.wall, t.walk.cpu, t.total().wall, t.total().cpu,
                job.ok ? "" : "  (RESULTS WRONG)");
    std::printf("%10s first making (and freeing) the same nodes on fresh memory, no tree: "
                "%7.3f / %7.3f\n",
                "", t.allocate.wall, t.allocate.cpu);
}

double ratio(const Phase& large, const Phase& small, bool cpu) {
    return cpu ? large.cpu / small.cpu : large.wall / small.wall;
}

} // namespace

int main(int argc, char** argv) {
    const std::int64_t small = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const std::int64_t large = argc > 2 ? std::atoll(argv[2]) : 10 * small;
    if (!limit_stack()) {
        std::cerr << "cannot lower the stack limit\n";
        return 1;
    }
    std::printf("node size %zu bytes (payload %zu); stack limit 256 KiB; stack before:%s\n",
                sizeof(BenchTree::Node), sizeof(BenchObject), stack_size_text().c_str());

    Job first{small, {}};
    run(first);
    print(first);
    Job second{large, {}};
    run(second);
    print(second);
    std::printf("stack after:%s\n", stack_size_text().c_str());
    const double keys = static_cast<double>(large) / static_cast<double>(small);
    const Timing& a = first.timing;
    const Timing& b = second.timing;
    for (bool cpu : {false, true}) {
        std::printf("%.0fx the objects took %.2fx the %s time (insert %.2fx, look-up %.2fx, "
                    "walk %.2fx)\n",
                    keys, ratio(b.total(), a.total(), cpu), cpu ? "CPU" : "wall",
                    ratio(b.insert, a.insert, cpu), ratio(b.lookup, a.lookup, cpu),
                    ratio(b.walk, a.walk, cpu));
    }
    std::printf("making the nodes on fresh memory: %.2fx the wall time, %.2fx the CPU time\n",
                ratio(b.allocate, a.allocate, false), ratio(b.allocate, a.allocate, true));
    return first.ok && second.ok ? 0 : 1;
}
