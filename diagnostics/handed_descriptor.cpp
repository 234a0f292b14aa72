#include "diagnostics/handed_descriptor.h"

#include <climits>
#include <cstdlib>

namespace qv {

HandedDescriptor handed_descriptor(const char* variable) {
    const char* text = std::getenv(variable);
    if (text == nullptr)
        return {};
    // Decimal digits only: no sign, no blanks, no leading "0x"; a number beyond an int is none.
    long long number = 0;
    const char* digit = text;
    for (; *digit >= '0' && *digit <= '9'; ++digit) {
        number = number * 10 + (*digit - '0');
        if (number > INT_MAX)
            return {true, -1};
    }
    if (digit == text || *digit != '\0')
        return {true, -1};
    return {true, static_cast<int>(number)};
}

} // namespace qv
