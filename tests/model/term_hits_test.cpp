// What the search terms found in an object, kept for the terms that hit it only.
#include "model/term_hits.h"
#include "settings/project_settings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

std::vector<std::string> lines_of(const HitLines* lines) {
    std::vector<std::string> out;
    if (lines != nullptr)
        for (const std::string& line : *lines)
            out.push_back(line);
    return out;
}

TEST(TermHits, AnObjectNoTermHitReadsAsZeroEverywhere) {
    const TermHits hits;
    for (int t = 0; t < MAX_SEARCH_TERMS; ++t) {
        EXPECT_EQ(hits.find(t), nullptr);
        EXPECT_FALSE(hits.found(t));
        EXPECT_EQ(hits.name_hits(t), 0);
        EXPECT_FALSE(hits.in_calculation(t));
        EXPECT_EQ(hits.statement_hits(t), 0);
        EXPECT_EQ(hits.lines(t), nullptr);
        EXPECT_FALSE(hits.has_lines(t));
    }
    EXPECT_EQ(hits.size(), 0);
}

// Every term hitting one object, in an order that is not ascending, so that the block grows past
// every capacity; each entry keeps its own values and lines while the block moves.
TEST(TermHits, EveryTermKeepsItsOwnValuesWhileTheEntriesGrow) {
    TermHits hits;
    std::vector<int> order;
    for (int t = MAX_SEARCH_TERMS - 1; t >= 0; t -= 2)
        order.push_back(t);
    for (int t = 0; t < MAX_SEARCH_TERMS; t += 2)
        order.push_back(t);
    const HitLines* first_lines = nullptr;
    int first_lines_term = -1;
    for (int t : order) {
        TermHit& hit = hits.entry(t);
        hit.found = true;
        hit.name_hits = t + 1;
        hit.in_calculation = t % 3 == 0;
        if (t % 5 == 0) {
            hit.statement_hits = 2;
            const std::string line = "line " + std::to_string(t);
            const std::string other = "other";
            hits.add_line(t, &line);
            hits.add_line(t, &line); // kept once
            hits.add_line(t, &other);
            if (first_lines == nullptr) {
                first_lines = hits.lines(t);
                first_lines_term = t;
            }
        }
        ++hits.entry(t).name_hits; // found again, not added again
    }
    EXPECT_EQ(hits.size(), MAX_SEARCH_TERMS);
    for (int t = 0; t < MAX_SEARCH_TERMS; ++t) {
        EXPECT_TRUE(hits.found(t)) << t;
        EXPECT_EQ(hits.name_hits(t), t + 2) << t;
        EXPECT_EQ(hits.in_calculation(t), t % 3 == 0) << t;
        EXPECT_EQ(hits.statement_hits(t), t % 5 == 0 ? 2 : 0) << t;
        EXPECT_EQ(hits.has_lines(t), t % 5 == 0) << t;
        if (t % 5 == 0) {
            EXPECT_EQ(lines_of(hits.lines(t)),
                      (std::vector<std::string>{"line " + std::to_string(t), "other"}))
                << t;
        } else {
            EXPECT_EQ(hits.lines(t), nullptr) << t;
        }
    }
    EXPECT_EQ(first_lines, hits.lines(first_lines_term)); // a list never moves
}

TEST(TermHits, ACopyKeepsCountsAndFlagsButNoLines) {
    TermHits hits;
    hits.entry(7).found = true;
    hits.entry(7).statement_hits = 3;
    const std::string line = "Set Field [ x ]";
    hits.add_line(7, &line);
    hits.entry(2).in_calculation = true;
    hits.add_line(3, nullptr); // a line recorded without its text (no page shows it)
    EXPECT_TRUE(hits.has_lines(3));
    EXPECT_EQ(hits.lines(3), nullptr);

    const TermHits copy(hits);
    EXPECT_TRUE(copy.found(7));
    EXPECT_EQ(copy.statement_hits(7), 3);
    EXPECT_EQ(copy.lines(7), nullptr);
    EXPECT_TRUE(copy.has_lines(7));
    EXPECT_TRUE(copy.has_lines(3));
    EXPECT_TRUE(copy.in_calculation(2));
    EXPECT_FALSE(copy.found(2));
    EXPECT_EQ(copy.size(), 3);

    TermHits assigned;
    assigned.entry(1).found = true;
    assigned = hits;
    EXPECT_FALSE(assigned.found(1));
    EXPECT_TRUE(assigned.found(7));
    EXPECT_EQ(lines_of(hits.lines(7)), (std::vector<std::string>{"Set Field [ x ]"}));
}

} // namespace
} // namespace qv
