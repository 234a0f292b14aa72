#include "reader/reference_lookahead.h"

#include "diagnostics/conversions.h"
#include "model/fmp_file.h"
#include "model/object_ref.h"
#include "model/objects.h"
#include "reader/pass2.h"
#include "xml/char_scan.h"
#include "xml/file_names.h"
#include "xml/tag_reader.h"
#include "xml/xml_input_stream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qv {

using namespace std::string_view_literals;

namespace {

constexpr std::string_view reference_start = "<Reference>";
constexpr std::string_view reference_end = "</Reference>";

bool is_letter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

int type_of(std::string_view word) {
    if (word == "FIELD_REF"sv)
        return FIELD_REF;
    if (word == "SCRIPT_REF"sv)
        return SCRIPT_REF;
    if (word == "LAYOUT_REF"sv)
        return LAYOUT_REF;
    return NO_REF;
}

// A run of 1 to 18 decimal digits (any such number fits), else false.
bool read_id(std::string_view text, std::int64_t& id) {
    return !text.empty() && read_short_decimal(text, id) == text.size();
}

// True when chars[pos, size) begin with `word` (a literal: the compare is a few loads).
template <std::size_t N>
bool word_at(const char* chars, std::size_t pos, std::size_t size, const char (&word)[N]) {
    return size - pos >= N - 1 && std::memcmp(chars + pos, word, N - 1) == 0;
}

// A leaf child `open` text `close` at `pos`: true with its text and `pos` moved past it.
template <std::size_t Open, std::size_t Close>
bool leaf_at(const char* chars, std::size_t& pos, std::size_t size, const char (&open)[Open],
             const char (&close)[Close], std::string_view& text) {
    if (!word_at(chars, pos, size, open))
        return false;
    const std::size_t text_at = pos + Open - 1;
    const std::size_t text_end = find_char(chars, text_at, size, '<');
    if (!word_at(chars, text_end, size, close))
        return false;
    text = std::string_view(chars + text_at, text_end - text_at);
    pos = text_end + Close - 1;
    return true;
}

// The children of a reference in their usual order without space between them: Type, Name, ID,
// FileName, maybe RelationshipName, from `at` (just after the start tag) to the end tag. True with
// them read; false for any other shape, which `read_children` then reads.
bool read_usual_children(const char* chars, std::size_t at, std::size_t size,
                         ReferenceAhead& found) {
    std::size_t pos = at;
    std::string_view type;
    std::string_view text;
    if (!leaf_at(chars, pos, size, "<Type>", "</Type>", type) ||
        !leaf_at(chars, pos, size, "<Name>", "</Name>", text) ||
        !leaf_at(chars, pos, size, "<ID>", "</ID>", text))
        return false;
    found.id_read = read_id(text, found.id);
    if (!leaf_at(chars, pos, size, "<FileName>", "</FileName>", found.file_name))
        return false;
    leaf_at(chars, pos, size, "<RelationshipName>", "</RelationshipName>", text);
    if (!word_at(chars, pos, size, "</Reference>"))
        return false;
    found.ref_type = type_of(type);
    found.end = pos + reference_end.size();
    return true;
}

// Reads the children of a reference from `at` (just after its start tag) to its end tag, all
// before `size`: true with the type, ID and file name when every child is a leaf element.
bool read_children(const char* chars, std::size_t at, std::size_t size, ReferenceAhead& found) {
    std::size_t pos = at;
    // A reference has five children at most; a few more are allowed before giving up.
    for (int child = 0; child < 12; ++child) {
        while (pos < size && is_space_char(chars[pos]))
            ++pos;
        if (pos + 1 >= size || chars[pos] != '<')
            return false;
        if (chars[pos + 1] == '/') {
            if (size - pos < reference_end.size() ||
                std::string_view(chars + pos, reference_end.size()) != reference_end)
                return false;
            found.end = pos + reference_end.size();
            return true;
        }
        const std::size_t name_at = pos + 1;
        std::size_t name_end = name_at;
        while (name_end < size && is_letter(chars[name_end]))
            ++name_end;
        if (name_end == name_at || name_end >= size || chars[name_end] != '>')
            return false;
        const std::string_view name(chars + name_at, name_end - name_at);
        const std::size_t text_at = name_end + 1;
        const std::size_t text_end = find_char(chars, text_at, size, '<');
        // The text must end at this child's own end tag: "</" name ">".
        const std::size_t close_end = text_end + 2 + name.size();
        if (close_end >= size || chars[text_end + 1] != '/' ||
            std::string_view(chars + text_end + 2, name.size()) != name || chars[close_end] != '>')
            return false;
        const std::string_view text(chars + text_at, text_end - text_at);
        if (name == "Type"sv) {
            found.ref_type = type_of(text);
        } else if (name == "ID"sv) {
            found.id_read = read_id(text, found.id);
        } else if (name == "FileName"sv) {
            found.file_name = text;
        }
        pos = close_end + 1;
    }
    return false;
}

// How far ahead of the read position the scan may go, in characters: several references' worth
// in the usual reports, and a bound on the work of one scan.
constexpr std::size_t reach = 16384;
// The loads are asked for in batches, so that the page-table walks the processor makes for them
// overlap instead of each holding up the reading on its own. When fewer than `refill_below`
// references are pending (the one being read included), the scan goes on to `refill_to` and asks
// for their index entries; when the object of the next reference has not been asked for, those
// of the references up to `object_window` - 1 ahead are (their entries were asked for at least
// one reference earlier).
constexpr unsigned refill_below = 9;
constexpr unsigned refill_to = 25;
constexpr unsigned object_window = 8;
constexpr unsigned ring_size = 32;
static_assert(object_window < refill_below && refill_to <= ring_size);

// A reference found ahead and the file it names.
struct Pending {
    std::uintptr_t end = 0; ///< address just after the element in the buffer it was found in
    std::int64_t id = 0;
    int ref_type = NO_REF;   ///< NO_REF: nothing to load
    FmpFile* file = nullptr; ///< null: nothing to load
};

struct Lookahead {
    std::uintptr_t scanned = 0; ///< address in the stream's characters where the scan stopped
    std::array<Pending, ring_size> ring;
    unsigned head = 0;
    unsigned count = 0;
    unsigned asked = 0; ///< the first pending references whose objects were asked for
    /// `file_tree_generation` when the files of the ring were looked up.
    unsigned generation = 0;
};

thread_local Lookahead ahead;

void enter_found(Lookahead& state, const ReferenceAhead& found, std::uintptr_t begin,
                 FmpFile* current) {
    Pending& pending = state.ring[(state.head + state.count) % ring_size];
    ++state.count;
    pending.end = begin + found.end;
    pending.ref_type = NO_REF;
    pending.file = nullptr;
    const std::string_view file = found.file_name;
    if (found.ref_type == NO_REF || !found.id_read || file.empty() || !is_plain_file_name(file) ||
        file.find(XmlInputStream::wide_mark) != std::string_view::npos)
        return;
    pending.file = file_named(file, current);
    if (pending.file == nullptr)
        return;
    pending.ref_type = found.ref_type;
    pending.id = found.id;
    prefetch_reference_entry(pending.ref_type, *pending.file, pending.id);
}

void look_ahead(const XmlInputStream& stream, FmpFile* current) {
    Lookahead& state = ahead;
    const std::string_view waiting = stream.waiting_chars();
    const char* const chars = waiting.data();
    const auto begin = reinterpret_cast<std::uintptr_t>(chars);
    // Files looked up before the records changed may be gone; a scan that stopped outside the
    // reach of the read position ran in an earlier buffer.
    if (state.generation != file_tree_generation) {
        state.generation = file_tree_generation;
        state.count = state.asked = 0;
    }
    if (state.scanned < begin || state.scanned - begin > reach) {
        state.scanned = begin;
        state.count = state.asked = 0;
    }
    while (state.count > 0 && state.ring[state.head].end <= begin) {
        state.head = (state.head + 1) % ring_size;
        --state.count;
        if (state.asked > 0)
            --state.asked;
    }
    const std::size_t limit = std::min(waiting.size(), reach);
    std::size_t from = state.scanned - begin;
    if (state.count < refill_below) {
        while (state.count < refill_to && from < limit) {
            ReferenceAhead found;
            if (!next_reference_ahead(chars, from, limit, found)) {
                from = limit;
                break;
            }
            from = found.end;
            enter_found(state, found, begin, current);
        }
        state.scanned = begin + from;
    }
    if (state.asked < 2) {
        const unsigned upto = std::min(state.count, object_window);
        for (unsigned i = state.asked; i < upto; ++i) {
            const Pending& pending = state.ring[(state.head + i) % ring_size];
            if (pending.file != nullptr)
                prefetch_reference_target(pending.ref_type, *pending.file, pending.id);
        }
        state.asked = std::max(state.asked, upto);
    }
}

} // namespace

bool next_reference_ahead(const char* chars, std::size_t from, std::size_t size,
                          ReferenceAhead& found) {
    for (std::size_t pos = from;;) {
        const std::size_t at = find_pair(chars, pos, size, '<', 'R');
        if (size - at < reference_start.size()) {
            found = ReferenceAhead();
            found.end = size;
            return false;
        }
        if (std::string_view(chars + at, reference_start.size()) != reference_start) {
            pos = at + 1;
            continue;
        }
        found = ReferenceAhead();
        if (read_usual_children(chars, at + reference_start.size(), size, found))
            return true;
        found = ReferenceAhead();
        if (!read_children(chars, at + reference_start.size(), size, found)) {
            found = ReferenceAhead();
            found.end = at + reference_start.size();
        }
        return true;
    }
}

void take_reference_member(const XmlInputStream& stream, ObjectRef& ref, const std::string& child,
                           std::string_view text, FmpFile* current) {
    // The first member of a reference starts the look-ahead: its Type, or in a relationship's
    // match field, whose Type is not read, its Name.
    const bool first = ref.ref_type == NO_REF && ref.Name.empty() && ref.FileName.empty();
    set_reference_member(ref, child, text);
    if (first)
        look_ahead(stream, current);
}

void take_current_reference_member(const XmlInputStream& stream, ObjectNode* node,
                                   const std::string& child, std::string_view text) {
    take_reference_member(stream, current_ref, child, text, node != nullptr ? node->file : nullptr);
}

} // namespace qv
