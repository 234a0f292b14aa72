#include "xml/wide_char_ref.h"

#include "containers/string_set.h"
#include "diagnostics/conversions.h"
#include "diagnostics/reading_task.h"
#include "settings/program_sets.h"

#include <cstring>

namespace qv {

const CodePair wide_char_remap[16] = {
    {0x00A6, 0x2248}, {0x00AD, 0x0394}, {0x00B2, 0x25CA}, {0x00B3, 0x2044},
    {0x00B9, 0xFB01}, {0x00BC, 0xFB02}, {0x00BE, 0x00B9}, {0x00D0, 0x02D8},
    {0x00D7, 0x02D9}, {0x00DD, 0x02DA}, {0x00DE, 0x2033}, {0x00F0, 0x2202},
    {0x00FD, 0x02DB}, {0x00FE, 0x02C7}, {0x0160, 0x2264}, {0x0161, 0x222B},
};

bool record_wide_char_refs = true;

namespace {

// The remap table is built once for the program's life; lookups never change it.
const CodeMap& remap() {
    static const CodeMap map = [] {
        CodeMap built;
        built.build(wide_char_remap, 16, 0);
        return built;
    }();
    return map;
}

// The codes of the basic plane whose reference this thread has entered into `encodings_used` while
// working for its present task (or, without a task, since the program sets were last emptied). The
// set keeps each text once, so only the first reference to a code is entered: a report in a
// language beyond ASCII would otherwise make a set insert (on a reading thread, a deferred write)
// for every such character it holds. The writes of one task are applied in the order they were
// made, so the first one stands ahead of every later reference it spares.
struct EnteredCodes {
    unsigned task_entries = 0;
    unsigned reset_count = 0;
    bool valid = false;
    std::uint64_t bits[0x10000 / 64];
};
constinit thread_local EnteredCodes entered{};

// True the first time the code is met under the present task: its reference is then to be entered.
bool first_in_task(std::uint32_t code) {
    if (code > 0xFFFF)
        return true;
    EnteredCodes& codes = entered;
    const unsigned task = task_entries();
    const unsigned resets = program_set_resets();
    if (!codes.valid || codes.task_entries != task || codes.reset_count != resets) {
        std::memset(codes.bits, 0, sizeof codes.bits);
        codes.task_entries = task;
        codes.reset_count = resets;
        codes.valid = true;
    }
    std::uint64_t& word = codes.bits[code >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (code & 63);
    if ((word & bit) != 0)
        return false;
    word |= bit;
    return true;
}

// Appends "&#" code ";" to `out`, entering the reference into `encodings_used` when it is wanted.
void append_reference(std::string& out, const std::uint32_t code) {
    const std::size_t start = out.size();
    out += "&#";
    append_decimal(out, code);
    out += ';';
    if (record_wide_char_refs && first_in_task(code))
        run_shared([text = out.substr(start)] { tree_insert_strings(encodings_used, text); });
}

} // namespace

void append_wide_char_ref(std::string& out, std::uint16_t unit) {
    if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
        append_reference(out, 0xFFFD);
        return;
    }
    const std::uint16_t code = remap().lookup(unit);
    append_reference(out, code != 0 ? code : unit);
}

void append_wide_pair_ref(std::string& out, std::uint16_t high, std::uint16_t low) {
    if (!is_high_surrogate(high) || !is_low_surrogate(low)) {
        append_reference(out, 0xFFFD);
        return;
    }
    append_reference(out, 0x10000 + ((static_cast<std::uint32_t>(high) - 0xD800) << 10) +
                              (low - 0xDC00));
}

std::string wide_char_ref(std::uint16_t unit) {
    std::string text;
    append_wide_char_ref(text, unit);
    return text;
}

std::string wide_pair_ref(std::uint16_t high, std::uint16_t low) {
    std::string text;
    append_wide_pair_ref(text, high, low);
    return text;
}

} // namespace qv
