/*
 * Defines the shared empty text and the compile-time build-date text.
 */
#include "settings/tables.h"

namespace qv {

const std::string empty_string;

const std::string build_date_text = std::string("Compiled: ") + __DATE__ + ", " + __TIME__;

} // namespace qv
