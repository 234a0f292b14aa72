/*
 * Checks how next_xml_input_name reads the report-name lines that stand after the "--XMLINPUT--"
 * header. Each case writes its bytes as the project file, opens it and collects names until a call
 * returns false. The cases cover a line "Icon" being passed over while "icon" is kept, a CR before
 * the LF being dropped, blanks kept as they are, and an empty line or the end of the file ending
 * the list.
 */
#include "project/project_reader.h"
#include "tests/project/project_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

struct NameListCase {
    const char* label;
    std::string bytes;              ///< what follows "--XMLINPUT--"
    std::vector<std::string> names; ///< what the calls return before the first false
};

using NextXmlInputNameTest = ProjectFolderTest;

TEST_F(NextXmlInputNameTest, ReadsNamesUpToAnEmptyLineOrTheEnd) {
    const std::vector<NameListCase> cases = {
        {"CR LF lines", "a.xml\r\nb.xml\r\n\r\nlater.xml\r\n", {"a.xml", "b.xml"}},
        {"Icon passed over, icon kept", "Icon\nicon\nIcon\nc.xml\n", {"icon", "c.xml"}},
        {"Icon with CR LF passed over", "Icon\r\nd.xml\r\n", {"d.xml"}},
        {"blank line kept whole", "  \n x.xml \n\n", {"  ", " x.xml "}},
        {"last line without LF", "a.xml\nlast.xml", {"a.xml", "last.xml"}},
        {"last line with CR only", "only.xml\r", {"only.xml"}},
        {"empty line first", "\nskipped.xml\n", {}},
        {"end of file at once", "", {}},
        {"Icon as last line", "Icon", {}},
    };
    for (const NameListCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from reset state, so nothing read in the previous case carries into
        // this one.
        reset_project_state();
        write_project(c.bytes);
        open_project_file();
        std::vector<std::string> names;
        std::string name;
        // The cap of ten ends the loop even if a case never returns false.
        while (names.size() < 10 && next_xml_input_name(name))
            names.push_back(name);
        EXPECT_EQ(names, c.names);
        close_project_file();
    }
}

} // namespace
} // namespace qv::test
