/*
 * Tests the small text helpers. Case-insensitive ordering folds only ASCII letters and compares
 * the bytes as signed chars; it is checked through less_nocase_impl, less_nocase, greater_nocase
 * and compare_nocase. The other tests cover blank marking, the HTML padding placed before counts,
 * stepping a loop variable of enum or int type, and the checks for control characters and blank
 * text.
 */
#include "diagnostics/text_utilities.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

// Letters compare as upper case, which the neighbours show: "abcd" < "abc_" because 'D' (68) < '_'
// (95), and "z" < "^" because 'Z' (90) < 94. Bytes above 127 are negative, so "\x80" (-128) <
// "\xFF" (-1), and "\xE0" (-32) is not below "\xC0" (-64).
TEST(LessNocase, FoldsOnlyLettersAndComparesSignedBytes) {
    const struct {
        std::string a;
        std::string b;
        bool less;
    } cases[] = {
        {"abc", "ABC", false},   {"ABC", "abc", false},
        {"ab", "abc", true},     {"abc", "ab", false},
        {"ABC", "abd", true},    {"abcd", "abc_", true},
        {"abc_", "abcd", false}, {"Z", "[", true},
        {"z", "^", true},        {"9", "a", true},
        {" ", "0", true},        {"\xB7", " ", true}, // byte 183 is negative as a signed byte
        {" ", "\xB7", false},    {"\x80", "\xFF", true},
        {"\xE0", "\xC0", false}, // "a grave" is not folded to "A grave"
        {"", "", false},         {"", "\x80", true},
    };
    // Each case is checked three ways; greater_nocase with its arguments swapped must agree with
    // less.
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + c.a + "\" < \"" + c.b + '"');
        EXPECT_EQ(less_nocase_impl(c.a, c.b), c.less);
        EXPECT_EQ(less_nocase(c.a, c.b), c.less);
        EXPECT_EQ(greater_nocase(c.b, c.a), c.less);
    }
}

TEST(CompareNocase, LongTextsDifferAnywhere) {
    // Heads of 0 to 20 equal bytes (mixed case) before the first difference, which is a case
    // variant (passed over), a letter, a byte beyond ASCII or the end of the shorter text.
    const std::string head_a = "Relationship Name ab";
    // Equal to head_a apart from letter case, so every prefix pair compares as equal before the
    // tail is reached.
    const std::string head_b = "RELATIONSHIP name AB";
    const struct {
        std::string tail_a;
        std::string tail_b;
        int order;
    } tails[] = {
        {"x", "X", 0},
        {"xa", "Xb", -1},
        {"xB", "Xa", 1},
        {"", "a", -1},
        {"a", "", 1},
        {"\xC0", "a", -1},
        {"[", "z", 1},
        {"q12345678", "Q12345679", -1},
        {"Q1234567Z9", "q1234567z9", 0},
        {"a\x80", "A\x7F", -1},
    };
    // Prefix lengths 0 to 20 put the first difference at every position. For example, the tail
    // "\xC0" against "a" orders -1 because -64 < 'A' (65), and "a\x80" against "A\x7F" orders -1
    // because -128 < 127.
    for (std::size_t length = 0; length <= head_a.size(); ++length) {
        for (const auto& t : tails) {
            const std::string a = head_a.substr(0, length) + t.tail_a;
            const std::string b = head_b.substr(0, length) + t.tail_b;
            SCOPED_TRACE('"' + a + "\" ? \"" + b + '"');
            EXPECT_EQ(compare_nocase(a, b), t.order);
            // Swapping the arguments must flip the sign, and equal texts must give 0 both ways.
            EXPECT_EQ(compare_nocase(b, a), -t.order);
            EXPECT_EQ(less_nocase_impl(a, b), t.order < 0);
        }
    }
}

// Equal texts under folding give false from greater_nocase in both argument orders.
TEST(LessNocase, EqualTextsAreNeitherLessNorGreater) {
    EXPECT_FALSE(greater_nocase("abc", "ABC"));
    EXPECT_FALSE(greater_nocase("ABC", "abc"));
}

TEST(MarkBlanks, ReplacesEveryBlankByAMiddleDot) {
    const std::string marked = mark_blanks("  a b ");
    EXPECT_EQ(marked, std::string("\xB7\xB7"
                                  "a"
                                  "\xB7"
                                  "b"
                                  "\xB7"));
    // Only the space byte is replaced: empty text stays empty and a tab is left as it is.
    EXPECT_EQ(mark_blanks(""), "");
    EXPECT_EQ(mark_blanks("a\tb"), "a\tb");
}

// The padding lines counts up to three digits: one-digit counts, including 0 and negatives, get
// three entities, two-digit counts get two, and 100 or more get none.
TEST(PadCount, GivesTheBlanksBeforeACount) {
    const std::string three = "&nbsp;&nbsp;&nbsp;";
    const std::string two = "&nbsp;&nbsp;";
    EXPECT_EQ(pad_count(0), three);
    EXPECT_EQ(pad_count(9), three);
    EXPECT_EQ(pad_count(-5), three);
    EXPECT_EQ(pad_count(10), two);
    EXPECT_EQ(pad_count(99), two);
    EXPECT_EQ(pad_count(100), "");
    EXPECT_EQ(pad_count(12345), "");
}

enum Category { FIRST = 0, SECOND = 1, THIRD = 2 };

// next_category steps its argument in place and returns the new value, for an enum as well as an
// int, so it can serve as the step of a for loop: FIRST to THIRD visits 3 values.
TEST(NextCategory, StepsTheLoopVariable) {
    Category c = FIRST;
    EXPECT_EQ(next_category(c), SECOND);
    EXPECT_EQ(c, SECOND);
    int n = 13;
    EXPECT_EQ(next_category(n), 14);
    int visited = 0;
    for (Category k = FIRST; k <= THIRD; next_category(k))
        ++visited;
    EXPECT_EQ(visited, 3);
}

TEST(ControlCharacters, BytesBelow32AndDelAreControlCharacters) {
    // Bytes above 127 are no control characters.
    using namespace std::string_literals;
    const struct {
        std::string text;
        bool control;
        bool blank;
    } cases[] = {
        {"", false, true},          {"   ", false, true},           {"Orders", false, false},
        {" Orders ", false, false}, {"Caf\xe9 \xa0", false, false}, {"a\0b"s, true, false},
        {"a\rb", true, false},      {"a\nb", true, false},          {"\t", true, false},
        {"\x1f", true, false},      {"\x7f", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(has_control_character(c.text), c.control) << c.text;
        EXPECT_EQ(is_blank(c.text), c.blank) << c.text;
    }
}

} // namespace
} // namespace qv
