// The whole-report check itself: each kind of fault it must catch, on a hand-made report tree.
#include "tests/support/report_check.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace qv {
namespace {

TEST(ReportCheck, FindsBrokenLinksMissingAnchorsBareLineFeedsAndParserErrors) {
    if (access("/usr/bin/xmllint", X_OK) != 0)
        GTEST_SKIP() << "xmllint is needed";
    test::TempFolder temp;
    temp.make_folder("static/Details/html");
    temp.write("static/Details/html/blank.html", "<html>\n</html>\n");
    temp.write("root/Details/html/blank.html", "<html>\n</html>\n"); // the front end's: unchecked
    temp.write("root/Details/A/good.html",
               "<html>\r\n<body>\r\n<a name=\"3_S1\"></a>\r\n<a href=\"../html/blank.html\">b</a>"
               "\r\n<a href=\"good.html#3_S1\">s</a>\r\n<a href=\"http://example.com/x\">x</a>"
               "\r\n<p><hr/></p>\r\n</body>\r\n</html>\r\n");
    temp.write("root/Details/A/bad.html",
               "<html>\r\n<body>\r\n<frame src=\"missing.html\">\r\n"
               "<a href=\"good.html#3_S2\">s</a>\n</span></div>\r\n</body>\r\n</html>\r\n");
    // A details panel whose script text links a script without a heading is at fault, also where
    // the cascade was cut short (its cross-reference panel holds a "morecalls" note).
    temp.write("root/Details/B/f1_S1_D.html", "<html>\r\n<a href=\"#1_S9\">x</a>\r\n</html>\r\n");
    temp.write("root/Details/B/f1_S1_X.html",
               "<html>\r\n<em class=\"morecalls\">\r\n(more)</em>\r\n</html>\r\n");
    const test::ReportCheck result =
        test::check_report(temp / "root", temp / "static", {"ignored\\.html$"});
    EXPECT_EQ(result.pages, 4);
    EXPECT_EQ(result.links, 5);
    const std::string bad = temp / "root/Details/A/bad.html";
    std::string all;
    for (const std::string& problem : result.problems)
        all += problem + "\n";
    EXPECT_NE(all.find(bad + ": link to missing missing.html"), std::string::npos) << all;
    EXPECT_NE(all.find(bad + ": no anchor for good.html#3_S2"), std::string::npos) << all;
    EXPECT_NE(all.find(bad + ": a line ends without CR LF"), std::string::npos) << all;
    EXPECT_NE(all.find(bad + ":5: Unexpected end tag : span | </span></div>"), std::string::npos)
        << all;
    EXPECT_NE(all.find("f1_S1_D.html: no anchor for #1_S9"), std::string::npos) << all;
    EXPECT_EQ(all.find("good.html:"), std::string::npos) << all;
    ASSERT_EQ(result.tolerated.size(), 1u);
    EXPECT_NE(result.tolerated[0].find("Unexpected end tag : p | <p><hr/></p>"), std::string::npos);
}

} // namespace
} // namespace qv
