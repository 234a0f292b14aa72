// libFuzzer target over the design-report scanner and both reading passes.
//
// Input: see tools/fuzz/report_input.h.
//
// Each input is served from memory as the report (nothing touches the disk), scanned tag by tag
// (read in the usual slices and in slices of a few units), then read by pass 1 and pass 2 as the
// report of a project of two files ("F", whose report it is, and "G"), in small slices for inputs
// of odd length. The numbered fatal errors are designed ends of a run: the fatal-exit hook turns
// them into a normal end of the input (the stack unwinds, so everything the reader held is
// released), while crashes, sanitizer reports, leaks and hangs remain findings.

#include "diagnostics/program_state.h"
#include "tools/fuzz/fuzz_support.h"
#include "tools/fuzz/report_input.h"
#include "xml/entities.h"
#include "xml/tag_reader.h"
#include "xml/text_to_html.h"
#include "xml/wide_char_ref.h"
#include "xml/xml_input_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct ScannedTag {
    qv::TagKind kind;
    std::string name;
    bool operator==(const ScannedTag&) const = default;
};

// The tags of a report as the scanner's contract defines them, taken unit by unit from the bytes:
// the oracle for the scanner's in-place reading.
std::vector<ScannedTag> reference_tags(const std::string& bytes, std::size_t limit) {
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<std::uint16_t>(
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit == 0xFFFF)
            break;
        units.push_back(unit);
    }
    const std::size_t n = units.size();
    std::size_t i = 0;
    auto append = [&](std::uint16_t unit, std::string& name) {
        if (unit < 0x80)
            name += static_cast<char>(unit);
        else if (qv::is_high_surrogate(unit) && i < n && qv::is_low_surrogate(units[i]))
            name += qv::wide_pair_ref(unit, units[i++]);
        else
            name += qv::wide_char_ref(unit);
    };
    std::vector<ScannedTag> tags;
    while (tags.size() < limit) {
        while (i < n && units[i] != '<')
            ++i;
        if (i++ >= n || i >= n)
            break;
        ScannedTag tag{qv::OPEN_TAG, std::string()};
        const std::uint16_t first = units[i++];
        if (first == '/')
            tag.kind = qv::CLOSE_TAG;
        else
            append(first, tag.name);
        bool complete = false;
        while (i < n) {
            const std::uint16_t unit = units[i++];
            if (unit == '>') {
                complete = true;
                break;
            }
            if (unit != '/') {
                append(unit, tag.name);
                continue;
            }
            if (i >= n)
                break;
            const std::uint16_t next = units[i++];
            if (next == '>') {
                tag.kind = qv::EMPTY_TAG;
                complete = true;
                break;
            }
            tag.name += '/';
            append(next, tag.name);
        }
        if (!complete)
            break;
        tags.push_back(std::move(tag));
    }
    return tags;
}

// The scanner alone: every tag and text of the report, and the text conversions on them. The tags
// must be those the unit-by-unit oracle finds.
void scan(const std::string& path, const std::string& bytes) {
    constexpr std::size_t max_tags = 100000;
    const std::vector<ScannedTag> expected = reference_tags(bytes, max_tags);
    std::vector<ScannedTag> tags;
    qv::XmlInputStream stream;
    if (!qv::open_xml_input(stream, path))
        return;
    for (int rounds = 0; rounds < 100000; ++rounds) {
        std::string text;
        bool has_amp = false;
        bool has_wide = false;
        const bool more = qv::read_text(stream, text, has_amp, has_wide);
        (void)qv::text_to_html(text, false);
        (void)qv::text_to_html(text, true);
        (void)qv::unescape_entities(qv::escape_entities(text, qv::EntitySet::markup),
                                    qv::EntitySet::all);
        if (!more)
            break;
        qv::TagKind kind = qv::NO_TAG;
        std::string name;
        if (!qv::read_tag(stream, kind, name))
            break;
        tags.push_back(ScannedTag{kind, name});
    }
    qv::close_xml_input(stream);
    if (tags.size() < max_tags && tags != expected)
        std::abort(); // the scanner disagrees with the unit-by-unit reading
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv::fuzz::prepare_target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv::fuzz;
    const std::string bytes = report_bytes(data, size);
    qv::serve_report_from_memory(report_path, &bytes);
    // Once read in the usual slices and once in slices of a few units, so that tokens, wide units
    // and surrogate pairs also run across the end of a slice.
    const std::size_t small_slice = 2 + 2 * (size % 24);
    for (const std::size_t slice : {std::size_t{0}, small_slice}) {
        qv::set_xml_input_slice_bytes(slice);
        try {
            scan(report_path, bytes);
        } catch (const FatalEnd&) {
        }
    }
    qv::reset_program_state();
    qv::serve_report_from_memory(report_path, &bytes);
    if (size % 2 == 1)
        qv::set_xml_input_slice_bytes(small_slice);
    try {
        set_up_project("/qv-fuzz", input_folder);
        read_both_passes(report_path);
    } catch (const FatalEnd&) {
    }
    qv::reset_program_state(); // also ends the serving of `bytes` and gives the usual slice back
    return 0;
}
