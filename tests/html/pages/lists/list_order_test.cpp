// The field and relationship list orders: `std::stable_sort` over the "out of order" tests gives,
// for every key and from any starting order, exactly what the exchange sort of the list pages gives
// (passes from the back, neighbours exchanged only when out of order, stop after a quiet pass).

#include "html/pages/lists/field_list.h"
#include "html/pages/lists/relation_list.h"
#include "html/pages/lists/sorted_list_pages.h"
#include "model/fmp_file.h"
#include "model/objects.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// The reference sort takes rows by value, so the caller's vector stays in its shuffled order for
// the in-place sort that follows.
template <class Object>
std::vector<const Object*> exchange_sort(std::vector<const Object*> rows, int key,
                                         ListOutOfOrder<Object> out_of_order) {
    const std::size_t n = rows.size();
    // The test pass + 1 < n also handles an empty vector: n - 1 would wrap around for size_t, but
    // this condition is false when n is 0.
    for (std::size_t pass = 0; pass + 1 < n; ++pass) {
        bool exchanged = false;
        // Each pass walks from the back toward the front, so the row that belongs at position pass
        // moves there. Rows are exchanged only when out of order, so equal rows keep their order.
        for (std::size_t j = n - 1; j > pass; --j) {
            if (out_of_order(*rows[j - 1], *rows[j], key)) {
                std::swap(rows[j - 1], rows[j]);
                exchanged = true;
            }
        }
        // A pass with no exchange means the rows are in order; stopping here does not change the
        // result.
        if (!exchanged)
            break;
    }
    return rows;
}

// Names that tie without case, share prefixes and hold bytes above 127.
const char* const names[] = {"name", "Name", "NAME", "na", "nam_e", "\xe9t\xe9", "b", "B", "a"};

// The fixed seed makes every run draw the same names, counts and shuffles.
class ListOrder : public ::testing::Test {
  protected:
    std::mt19937 random{20261214};
    // Returns a uniform value from 0 to n - 1; for example, below(40) - 20 gives IDs from -20 to
    // 19.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // Shop owns the rows; Stock and archive serve only as related files for the relationship rows.
    FmpFile shop{"Shop", 1};
    FmpFile stock{"Stock", 2};
    FmpFile archive{"archive", 3};
};

// Sixty fields drawn from nine names and forty IDs give many ties on name, ID and counts. Only
// custom_order is unique, numbered 1 to 60.
TEST_F(ListOrder, FieldPagesAreThoseOfTheExchangeSort) {
    std::vector<std::unique_ptr<FieldObject>> fields;
    std::vector<const FieldObject*> rows;
    for (int i = 0; i < 60; ++i) {
        fields.push_back(std::make_unique<FieldObject>(&shop, names[below(9)], below(40) - 20));
        FieldObject& f = *fields.back();
        f.custom_order = i + 1;
        f.ew_books().flags[SCR_ERR] = below(3) == 0;
        f.used_by_count = below(3);
        f.uses_count = below(3);
        f.set_by_count = below(2);
        f.type_number = below(4) * 5;
        rows.push_back(&f);
    }
    // Keys 0 to 10 and -1 are each tried from a fresh shuffle, and both sorts start from the same
    // order.
    for (int key : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1}) {
        std::shuffle(rows.begin(), rows.end(), random);
        const auto want = exchange_sort<FieldObject>(rows, key, field_list_out_of_order);
        // sort_list_rows reorders rows in place; the next key then shuffles these already sorted
        // rows again.
        sort_list_rows<FieldObject>(rows, key, field_list_out_of_order);
        EXPECT_EQ(rows, want) << "key " << key;
    }
}

TEST_F(ListOrder, RelationshipPagesAreThoseOfTheExchangeSort) {
    // The null entry gives some relationships no related file, so that case is part of the order
    // as well.
    FmpFile* related[] = {&stock, &archive, nullptr};
    std::vector<std::unique_ptr<RelationObject>> relations;
    std::vector<const RelationObject*> rows;
    for (int i = 0; i < 60; ++i) {
        relations.push_back(
            std::make_unique<RelationObject>(&shop, names[below(9)], below(40) - 20));
        RelationObject& r = *relations.back();
        r.custom_order = i + 1;
        r.ew_books().flags[SCR_ERR] = below(3) == 0;
        r.used_by_total = below(3);
        r.related_file = related[below(3)];
        rows.push_back(&r);
    }
    // The relationship keys tried are 0, 1, 2, 3, 5, 6, 10 and -1, each from a fresh shuffle.
    for (int key : {0, 1, 2, 5, 6, 10, 3, -1}) {
        std::shuffle(rows.begin(), rows.end(), random);
        const auto want = exchange_sort<RelationObject>(rows, key, relation_list_out_of_order);
        sort_list_rows<RelationObject>(rows, key, relation_list_out_of_order);
        EXPECT_EQ(rows, want) << "key " << key;
    }
}

} // namespace
} // namespace qv::test
