// A text member that shows a fixed default until it is written.
#include "model/text_with_default.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace qv {
namespace {

struct LongDefault {
    static const std::string& text() {
        static const std::string value = "A DEFAULT LONGER THAN INLINE";
        return value;
    }
};
using Text = TextWithDefault<LongDefault>;

TEST(TextWithDefault, ReadsAsTheDefaultUntilWrittenAndReadsMakeNoCopy) {
    Text text;
    const std::string& shown = text;
    EXPECT_EQ(&shown, &LongDefault::text()); // the default itself, not a copy
    EXPECT_EQ(text, "A DEFAULT LONGER THAN INLINE");
    EXPECT_EQ(&text.str(), &LongDefault::text());
    std::ostringstream out;
    out << text;
    EXPECT_EQ(out.str(), "A DEFAULT LONGER THAN INLINE");
}

TEST(TextWithDefault, WritesGoToTheMembersOwnText) {
    Text assigned;
    assigned = "own";
    EXPECT_EQ(assigned, std::string("own"));
    assigned += std::string(" more");
    EXPECT_EQ(assigned, "own more");

    Text appended;
    appended += "!"; // appends to a copy of the default
    EXPECT_EQ(appended, "A DEFAULT LONGER THAN INLINE!");
    EXPECT_EQ(LongDefault::text(), "A DEFAULT LONGER THAN INLINE");

    const Text built = "built";
    EXPECT_EQ(built, "built");

    Text through_reference;
    std::string& own = through_reference.own();
    EXPECT_EQ(own, "A DEFAULT LONGER THAN INLINE");
    own = "set";
    EXPECT_EQ(through_reference, "set");
}

TEST(TextWithDefault, CopiesHaveTheirOwnText) {
    Text source;
    source = "first";
    Text copy(source);
    source = "second";
    EXPECT_EQ(copy, "first");
    Text target;
    target = copy;
    copy = "third";
    EXPECT_EQ(target, "first");
    Text untouched;
    Text copy_of_default(untouched);
    EXPECT_EQ(&copy_of_default.str(), &LongDefault::text());
}

} // namespace
} // namespace qv
