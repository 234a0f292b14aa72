#include "containers/search_tree.h"

namespace qv {

void report_class_code_mismatch(std::int32_t expected, std::int32_t found) {
    report_err_warn(713, int_to_string(expected), int_to_string(found), std::string());
    fatal_error_exit(); // 713 is fatal in the reporter; this only keeps a damaged tree from being
                        // used
}

void report_bad_direction(int direction) {
    report_err_warn(717, int_to_string(direction), std::string(), std::string());
    fatal_error_exit(); // 717 is fatal in the reporter
}

} // namespace qv
