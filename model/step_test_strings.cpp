// The step-table half of the test strings: it reads the model's built-in step table, so it lives
// with the project reader (the XML utility links the tables without the model).

#include "model/step_table.h"
#include "settings/test_strings.h"

#include <vector>

namespace qv {

void init_ew_test_strings(int row_count) {
    std::vector<EwStepName> steps;
    steps.reserve(static_cast<std::size_t>(row_count));
    for (int i = 0; i < row_count; ++i)
        steps.push_back({step_lookup.rows[i].name, step_lookup.rows[i].category});
    fill_ew_test_strings(steps);
}

} // namespace qv
