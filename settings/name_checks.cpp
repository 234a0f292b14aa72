/*
 * Two byte tests on object names: a blank at either end, or any period.
 */
#include "settings/name_checks.h"

namespace qv {

bool has_edge_blank(const std::string& text) {
    return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

bool has_period(const std::string& text) {
    return text.find('.') != std::string::npos;
}

} // namespace qv
