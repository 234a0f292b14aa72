/*
 * Maps the figures of the Analysis page to CSS class names. Errors outrank warnings, and obsolete
 * counts and reference counts share one four-step grade suffix.
 */
#include "html/pages/project/cell_classes.h"

namespace qv {

namespace {

const char* grade(int count) {
    if (count <= 0)
        return "None";
    if (count <= 50)
        return "Low";
    if (count <= 100)
        return "Medium";
    return "High";
}

} // namespace

std::string error_cell_class(int errors, int warnings) {
    if (errors != 0)
        return "errorYes";
    // Errors win over warnings: 2 errors with 5 warnings give errorYes, and 0 errors with 5
    // warnings give errorWarning.
    return warnings != 0 ? "errorWarning" : "errorNone";
}

std::string obsolete_cell_class(int count) {
    return std::string("Obsolete") + grade(count);
}

std::string dependency_cell_class(int references) {
    return std::string("Dependency") + grade(references);
}

} // namespace qv
