/*
 * Writes the engine's start banner to standard output in three blocks (version, disclaimer, build
 * line), each closed by an extra empty line.
 */
#include "engine/banner.h"

#include "settings/tables.h"

#include <iostream>

namespace qv {

void print_banner() {
    std::cout << "Quorvane Engine, " << version_text << std::endl << std::endl;
    std::cout << "Analyses FileMaker Pro XML design reports; the database files are not changed."
              << std::endl
              << "Results depend on the completeness of the design reports given." << std::endl
              << std::endl;
    // Every std::endl here also flushes standard output, so the banner shows at once.
    std::cout << build_date_text << std::endl << std::endl;
}

} // namespace qv
