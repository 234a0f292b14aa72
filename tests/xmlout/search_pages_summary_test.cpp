// The search result pages and "Summary.xml" report the same counts of every search term: the
// occurrences and the files, over the two-file project of tests/support/reader/extras_fixture.h.

#include "html/pages/search/search_page.h"
#include "tests/support/reader/extras_fixture.h"
#include "xmlout/summary_xml.h"

#include <cstddef>
#include <string>

namespace qv::test {
namespace {

class SearchPagesAndSummary : public ExtrasProject {};

// The text between `open` and the next `close` at or after `from`; empty when absent.
std::string between(const std::string& text, const std::string& open, const std::string& close,
                    std::size_t from = 0) {
    const std::size_t at = text.find(open, from);
    if (at == std::string::npos)
        return "";
    const std::size_t end = text.find(close, at + open.size());
    return text.substr(at + open.size(), end - at - open.size());
}

TEST_F(SearchPagesAndSummary, CountsAgree) {
    build_shop_and_archive();
    for (int term = 0; term < search_count; ++term)
        write_search_term_page(term);
    write_summary_xml();
    const std::string summary = folder.read("Summary.xml");
    for (int t = 0; t < search_count; ++t) {
        const std::string block =
            between(summary, "<search>", "</search>", t == 0 ? 0 : summary.find("</search>") + 1);
        const std::string page_text = page("SearchString_" + std::to_string(t) + ".html");
        const std::string count = between(block, "<count>", "</count>");
        if (count == "0") {
            EXPECT_NE(page_text.find("- No occurrence of"), std::string::npos) << t;
            continue;
        }
        EXPECT_EQ(between(page_text, "titletext\">\r\n", " occurrences in "), count) << t;
        EXPECT_EQ(between(page_text, "<br/>\r\nin ", " files."),
                  std::to_string(count_of(block, "<file name=")))
            << t;
    }
}

} // namespace
} // namespace qv::test
