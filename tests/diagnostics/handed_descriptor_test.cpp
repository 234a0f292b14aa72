#include "diagnostics/handed_descriptor.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

constexpr const char* variable = "QUORVANE_TEST_HANDED_FD";

// A handed descriptor is named by its decimal number alone, every digit counting; any other value
// is a handover that failed (-1), never a number read from part of it.
TEST(HandedDescriptor, TheDecimalNumberAloneNamesTheDescriptor) {
    struct Case {
        const char* value;
        int descriptor;
    };
    const Case cases[] = {
        {"0", 0},           {"3", 3},
        {"9", 9},           {"19", 19},
        {"90", 90},         {"1234567890", 1234567890},
        {"0099", 99},       {"2147483647", 2147483647},
        {"2147483648", -1}, {"99999999999999999999", -1},
        {"", -1},           {"x", -1},
        {"9x", -1},         {" 9", -1},
        {"9 ", -1},         {"+9", -1},
        {"-1", -1},         {"0x9", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(variable) + "=\"" + c.value + "\"");
        ASSERT_EQ(setenv(variable, c.value, 1), 0);
        const HandedDescriptor handed = handed_descriptor(variable);
        EXPECT_TRUE(handed.handed);
        EXPECT_EQ(handed.descriptor, c.descriptor);
    }
    unsetenv(variable);
}

TEST(HandedDescriptor, AnUnsetVariableHandsNothing) {
    unsetenv(variable);
    const HandedDescriptor handed = handed_descriptor(variable);
    EXPECT_FALSE(handed.handed);
    EXPECT_EQ(handed.descriptor, -1);
}

} // namespace
} // namespace qv
