/*
 * Wraps report text in error/warning category spans. A category code picks a CSS class from
 * ew_css_classes, highlight_ranges copies a text with up to two byte ranges in spans, and ew_entry
 * indents one such highlighted text and ends it with two line breaks. Text pieces pass through
 * html_encode only when encode is set; the span markup is appended as is.
 */
#include "html/markup/snippets.h"

#include "diagnostics/html_encode.h"
#include "html/markup/page_markup.h"
#include "settings/categories.h"

#include <algorithm>

namespace qv {

namespace {

constexpr const char* entry_indent = "&nbsp;&nbsp;&nbsp;";
constexpr const char* entry_end = "<br/>\n<br/>\n";

// The class of a category; a code outside the table has the empty class.
std::string_view category_class(int category) {
    // EW_SIZE bounds the class table, and codes outside it give span_open an empty class.
    if (category < 0 || category >= EW_SIZE)
        return {};
    return ew_css_classes[static_cast<std::size_t>(category)];
}

void append_span_open(std::string& out, int category) {
    out += span_open(category_class(category));
}

// Appends the text, encoded when asked.
void append_text(std::string& out, const std::string& text, bool encode) {
    if (encode) {
        std::string encoded;
        html_encode(encoded, text);
        out += encoded;
    } else {
        out += text;
    }
}

// Appends the bytes [from, to) of text, encoded when asked.
void append_piece(std::string& out, const std::string& text, long long from, long long to,
                  bool encode) {
    // Empty or reversed ranges write nothing; callers keep from and to within the text.
    if (to <= from)
        return;
    append_text(out,
                text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)),
                encode);
}

void append_span(std::string& out, int category, const std::string& text, long long from,
                 long long to, bool encode) {
    append_span_open(out, category);
    append_piece(out, text, from, to, encode);
    out += "</span>";
}

struct Range {
    int category;
    long long position; // negative: absent
    // Clamped to zero on entry, and later cut at the end of the text.
    long long length;
};

} // namespace

std::string ew_span(const std::string& text, int category, bool encode) {
    std::string out;
    append_span_open(out, category);
    append_text(out, text, encode);
    out += "</span>";
    return out;
}

std::string highlight_ranges(const std::string& text, int category_a, int position_a, int length_a,
                             int category_b, int position_b, int length_b, bool encode) {
    const long long n = static_cast<long long>(text.size());
    // No caller passes a negative length or a second range beyond the end; both are clamped so that
    // no piece can reach outside the text.
    Range a{category_a, position_a, std::max(0, length_a)};
    Range b{category_b, position_b, std::max(0, length_b)};
    if (b.position > n)
        b.position = n;

    std::string out;
    const bool b_present = b.position >= 0;
    // After the swap, a is the present range that starts first, or at equal starts the shorter
    // one, so b's span is written after a's cut.
    if (b_present && (a.position < 0 || (a.position == b.position && a.length > b.length) ||
                      a.position > b.position))
        std::swap(a, b);
    if (a.position < 0) {
        append_piece(out, text, 0, n, encode);
        return out;
    }
    // Nothing is written at all, not even the text before the range.
    if (a.position >= n)
        return out;
    const bool second = b.position >= 0;

    append_piece(out, text, 0, a.position, encode);
    if (a.position + a.length > n)
        a.length = n - a.position;
    const long long end_a = a.position + a.length;
    // a's first span stops where b starts if they overlap. Example: text "abcdefghij", a at 2 with
    // length 6, b at 4 with length 2 gives "ab", a span "cd", b span "ef", a span again "gh"
    // (end_b 6 < end_a 8), then "ij".
    const long long visible = (second && end_a > b.position) ? b.position - a.position : a.length;
    append_span(out, a.category, text, a.position, a.position + visible, encode);
    long long e = a.position + visible;
    if (!second) {
        append_piece(out, text, e, n, encode);
        return out;
    }
    if (e < b.position) {
        append_piece(out, text, e, b.position, encode);
        e = b.position;
    }
    if (b.position + b.length > n)
        b.length = n - b.position;
    const long long end_b = b.position + b.length;
    append_span(out, b.category, text, b.position, end_b, encode);
    long long tail = end_b;
    if (end_b < end_a) {
        append_span(out, a.category, text, end_b, end_a, encode);
        tail = end_a;
    }
    if (tail < n)
        append_piece(out, text, tail, n, encode);
    return out;
}

std::string ew_entry(const std::string& text, int category, int position, int length, bool encode) {
    if (text.empty())
        return {};
    std::string entry = entry_indent;
    // Position -1 leaves the second range absent, so only one span is written.
    entry += highlight_ranges(text, category, position, length, NO_ERR, -1, 0, encode);
    entry += entry_end;
    return entry;
}

} // namespace qv
