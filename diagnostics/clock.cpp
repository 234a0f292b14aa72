/*
 * Keeps one replaceable function pointer that clock_ms calls; it starts at steady_ms, and
 * set_clock_source swaps it, with nullptr restoring steady_ms.
 */
#include "diagnostics/clock.h"

#include <chrono>

namespace qv {
namespace {

std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ClockSource clock_source = steady_ms;

} // namespace

std::int64_t clock_ms() {
    return clock_source();
}

ClockSource set_clock_source(ClockSource source) {
    const ClockSource previous = clock_source;
    clock_source = source != nullptr ? source : steady_ms;
    return previous;
}

} // namespace qv
