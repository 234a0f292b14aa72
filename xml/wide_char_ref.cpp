#include "xml/wide_char_ref.h"

#include "containers/string_set.h"
#include "diagnostics/reading_task.h"
#include "settings/program_sets.h"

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

std::string reference_text(std::uint32_t code) {
    std::string text = "&#";
    text += std::to_string(code);
    text += ';';
    if (record_wide_char_refs)
        run_shared([text] { tree_insert_strings(encodings_used, text); });
    return text;
}

} // namespace

std::string wide_char_ref(std::uint16_t unit) {
    if (is_high_surrogate(unit) || is_low_surrogate(unit))
        return reference_text(0xFFFD);
    std::uint16_t code = remap().lookup(unit);
    return reference_text(code != 0 ? code : unit);
}

std::string wide_pair_ref(std::uint16_t high, std::uint16_t low) {
    if (!is_high_surrogate(high) || !is_low_surrogate(low))
        return reference_text(0xFFFD);
    return reference_text(0x10000 + ((static_cast<std::uint32_t>(high) - 0xD800) << 10) +
                          (low - 0xDC00));
}

} // namespace qv
