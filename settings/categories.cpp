#include "settings/categories.h"

#include <algorithm>
#include <iterator>

namespace qv {

int ew_occurrence_totals[EW_SIZE] = {};
int ew_object_totals[EW_SIZE] = {};
int ew_file_totals[EW_SIZE] = {};

void reset_ew_totals() {
    std::fill(std::begin(ew_occurrence_totals), std::end(ew_occurrence_totals), 0);
    std::fill(std::begin(ew_object_totals), std::end(ew_object_totals), 0);
    std::fill(std::begin(ew_file_totals), std::end(ew_file_totals), 0);
}

} // namespace qv
