// "Search_List.html": one line per search term with its number of hits and a link to the term's
// result page, then a note on writing terms in HTML encoding.
#include "diagnostics/conversions.h"
#include "diagnostics/text_utilities.h"
#include "html/framework/page_streams.h"
#include "html/pages/project/page_frames.h"
#include "html/pages/project/project_pages.h"
#include "html/pages/search/search_page.h"
#include "model/search_counts.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

namespace qv {

namespace {

// The link opens the encodings page in the "Search_detail" frame, the same frame that each term's
// result link targets.
constexpr std::string_view encoding_note =
    "<p>Note: in order to search for strings containing non-ASCII characters (8-bits or wider), "
    "as well as the special ASCII characters: ( &amp; &lt; &gt; &quot; ), the HTML encoding must "
    "be used.  Please refer to the <a href=\"HTMLencodings.html\" target=\"Search_detail\">\n"
    "HTML Encodings Panel</a>\n</p>\n";

} // namespace

// `search_page_name(term)` builds the link, "SearchString_<term>.html", so the link index matches
// the index the result page was written under. The padded count comes first. For example, a term
// with 12 hits shows its padding, "12", a non-breaking space, and then the encoded term as the
// link text.
std::string search_summary_line(int term) {
    const int hits = search_total_hits[term];
    return pad_count(hits) + int_to_string(hits) + std::string(nbsp_string) +
           std::string(href_open) + search_page_name(term) + "\" target=\"Search_detail\">\n" +
           displayed_search_term(term) + std::string(anchor_end_string);
}

void write_search_list_page() {
    const std::string path = open_summary_page(search_list_page, "Search Results");
    begin_summary_body();
    // When `search_count` is below 1, no term lines are written. The rule and the encoding note
    // below are still written in both cases.
    if (search_count < 1) {
        dashboard_stream << "No Search Strings Specified for: " << project_title << span_end_string
                         << br_string << '\n';
    } else {
        write_summary_heading("Search Results for:");
        // Terms are listed in ascending index, from 0 to `search_count - 1`, which is the order
        // the term pages are written.
        for (int term = 0; term < search_count; ++term)
            dashboard_stream << search_summary_line(term) << br_string << '\n';
    }
    dashboard_stream << br_newline_string << hr_string << '\n';
    dashboard_stream << encoding_note << '\n';
    end_summary_page(path);
}

} // namespace qv
