/*
 * Tests a case-blind compare, decimal formatting of int and 64-bit values, and three readers of
 * decimal text that differ in how strict they are. compare_nocase folds only a to z to upper case
 * and orders the other bytes as signed chars. string_to_int64 reads the way an input stream does.
 * is_plain_int64 accepts only one whole in-range integer with white space around it.
 * read_short_decimal takes just a leading run of up to 18 digits. Each table pairs a text with its
 * expected result, and every failure names the text that caused it.
 */
#include "diagnostics/conversions.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace qv {
namespace {

struct CompareCase {
    std::string a;
    std::string b;
    // Only -1, 0 and 1 appear here, so the compare's sign and its exact value are both checked.
    int expected;
};

// Letters are folded to upper case, so '_' (0x5F) and '[' (0x5B) sort after them, and '`' (0x60)
// is left unfolded above 'Z' (0x5A). Bytes are read signed: 0x80 is -128 and 0xFF is -1, so 0x80 <
// 0xFF < ' ' (32). In the same way 0xE9 (-23) sorts after 0xC9 (-55).
TEST(CompareNocase, OrdersSignedBytesFoldingOnlyAToZ) {
    const CompareCase cases[] = {
        {"abc", "ABC", 0},
        {"Invoices", "iNVOICES", 0},
        {"abc", "abcd", -1},
        {"abcd", "abc", 1},
        {"abc_", "abcd", 1}, // "_" sorts after the letters once folded to upper case
        {"abc_", "abcD", 1},
        {"ab[", "abz", 1},
        {"ab`", "abZ", 1},
        {"1", "A", -1}, // digits and the blank before the letters
        {" x", "0", -1},
        {"\xE9t\xE9", "A", -1}, // a byte of 128 or above before every byte below 128
        {"\x80", " ", -1},
        {"\x80", "\xFF", -1}, // among themselves in ascending byte value
        {"\xE9", "\xC9", 1},  // bytes 128-255 are never folded
        {"", "", 0},
        {"", "a", -1},
        {"a", "", 1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(compare_nocase(c.a, c.b), c.expected) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

// The const char* overload gives the same order: "Alpha" folds to a prefix of "alphabet", so the
// result is -1.
TEST(CompareNocase, TakesCharacterTextsToo) {
    const char* a = "Alpha";
    const char* b = "alphabet";
    EXPECT_EQ(compare_nocase(a, b), -1);
}

// The minimum int is included because its magnitude has no positive int to go through.
TEST(IntToString, SignedDecimal) {
    EXPECT_EQ(int_to_string(0), "0");
    EXPECT_EQ(int_to_string(42), "42");
    EXPECT_EQ(int_to_string(-7), "-7");
    EXPECT_EQ(int_to_string(std::numeric_limits<int>::max()), "2147483647");
    EXPECT_EQ(int_to_string(std::numeric_limits<int>::min()), "-2147483648");
}

// -1 must print with its sign, so its text cannot match the text of the maximum.
TEST(Int64ToString, KeepsTheSignSoDifferentIdsGiveDifferentTexts) {
    EXPECT_EQ(int64_to_string(0), "0");
    EXPECT_EQ(int64_to_string(1234567890123LL), "1234567890123");
    EXPECT_EQ(int64_to_string(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(int64_to_string(-1), "-1");
    EXPECT_EQ(int64_to_string(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_NE(int64_to_string(-1), int64_to_string(std::numeric_limits<std::int64_t>::max()));
}

// The appended text is the one int64_to_string gives, after what the text held.
TEST(AppendDecimal, AppendsTheTextOfInt64ToString) {
    for (const std::int64_t value :
         {std::int64_t{0}, std::int64_t{7}, std::int64_t{10}, std::int64_t{-1},
          std::int64_t{1234567890123}, std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()}) {
        std::string text = "f";
        append_decimal(text, value);
        EXPECT_EQ(text, "f" + int64_to_string(value));
    }
}

// White space in front is skipped and reading stops at the first non-digit, so "12abc" gives 12
// and "0x1F" gives 0 (the 0 is read, then x stops it). A text with no number gives 0, and a value
// out of range clamps to the nearer end.
TEST(StringToInt64, ReadsAsAnInputStreamDoes) {
    const struct {
        std::string text;
        std::int64_t expected;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"12", 12},
        {"+12", 12},
        {"-12", -12},
        {"  \t\n42", 42},
        {"12 34", 12},
        {"12abc", 12},
        {"007", 7},
        {"0x1F", 0},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        // Left open by the callers' contract: no number gives 0, out of range the nearest end.
        {"   ", 0},
        {"-", 0},
        {"abc", 0},
        {"9223372036854775808", std::numeric_limits<std::int64_t>::max()},
        {"-99999999999999999999", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(string_to_int64(c.text), c.expected) << '"' << c.text << '"';
    }
}

// For each of 21 offsets, the numbers just below the maximum, just above the minimum and just
// below max / 10 (922337203685477580, one digit shorter) must read back exactly and count as
// plain.
TEST(StringToInt64, ReadsEveryNumberNearBothEndsOfTheRangeExactly) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    for (std::int64_t offset = 0; offset <= 20; ++offset) {
        for (const std::int64_t value : {max - offset, min + offset, max / 10 - offset}) {
            const std::string text = std::to_string(value);
            EXPECT_EQ(string_to_int64(text), value) << text;
            EXPECT_TRUE(is_plain_int64(text)) << text;
        }
    }
}

// Leading zeros are accepted even when the text is longer than 19 digits. A trailing non-space, a
// second number, a lone or doubled sign, a fraction, a hex form or a value outside the range gives
// false.
TEST(IsPlainInt64, OneDecimalIntegerInRangeWithWhiteSpaceAround) {
    const struct {
        const char* text;
        bool plain;
    } cases[] = {
        {"0", true},
        {"12", true},
        {" 12 ", true},
        {"\t12\r\n", true},
        {"+12", true},
        {"-12", true},
        {"007", true},
        {"9223372036854775807", true},
        {"-9223372036854775808", true},
        {"000009223372036854775807", true},
        {"", false},
        {"   ", false},
        {"-", false},
        {"abc", false},
        {" 12x", false},
        {"12 34", false},
        {"0x1F", false},
        {"1.5", false},
        {"--1", false},
        {"9223372036854775808", false},
        {"-9223372036854775809", false},
        {"99999999999999999999", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_plain_int64(c.text), c.plain) << '"' << c.text << '"';
}

// The result is the number of digits consumed, 1 to 18, and the value is written only then.
// Nineteen digits, a sign, a leading blank or no digit gives 0.
TEST(ReadShortDecimal, TakesALeadingRunOfOneToEighteenDigits) {
    const struct {
        const char* text;
        std::size_t length;
        std::int64_t value; // when the length is not 0
    } cases[] = {
        {"0", 1, 0},
        {"42", 2, 42},
        {"42</ID>", 2, 42},
        {"007x", 3, 7},
        {"999999999999999999", 18, 999999999999999999},
        {"999999999999999999<", 18, 999999999999999999},
        {"1000000000000000000", 0, 0}, // 19 digits
        {"", 0, 0},
        {"x1", 0, 0},
        {" 1", 0, 0},
        {"+1", 0, 0},
        {"-1", 0, 0},
    };
    for (const auto& c : cases) {
        // -5 marks an untouched value: when the returned length is 0 the value must still be -5.
        std::int64_t value = -5;
        EXPECT_EQ(read_short_decimal(c.text, value), c.length) << '"' << c.text << '"';
        EXPECT_EQ(value, c.length == 0 ? -5 : c.value) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace qv
