#include "diagnostics/program_state.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qv {

namespace {

using Entry = std::pair<StateLayer, void (*)()>;

// Built on first use, so registrations from the constants of any file, in any order of static
// initialisation, find it ready.
std::vector<Entry>& registered_resets() {
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

bool register_state_reset(StateLayer layer, void (*reset)()) {
    std::vector<Entry>& entries = registered_resets();
    const bool known = std::any_of(entries.begin(), entries.end(),
                                   [reset](const Entry& entry) { return entry.second == reset; });
    if (!known)
        entries.emplace_back(layer, reset);
    return true;
}

void reset_program_state() {
    std::vector<Entry> entries = registered_resets();
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return static_cast<int>(a.first) > static_cast<int>(b.first);
    });
    for (const Entry& entry : entries)
        entry.second();
}

} // namespace qv
