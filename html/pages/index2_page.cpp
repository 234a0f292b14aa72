/*
 * Appends this run's footer and closing tags to Index2.html in the report root; append mode keeps
 * what is already in the file. A failure to open and a failure to close each print a message,
 * count one error and end the run through fatal_error_exit.
 */
#include "html/pages/index2_page.h"

#include "diagnostics/output_file.h"
#include "diagnostics/reporter.h"
#include "html/markup/page_markup.h"
#include "model/report_tree.h"
#include "settings/tables.h"

#include <iostream>
#include <ostream>

namespace qv {

void write_index2_footer(std::ostream& out) {
    out << html_footer() << "</center>\n</body>\n</html>" << '\n';
}

void write_index2_page() {
    OutputFile page;
    if (!page.open(root_output(index2_page_name), OpenMode::append)) {
        std::cerr << "Can't open \"Index2.html\" file." << std::endl;
        ++error_count;
        fatal_error_exit();
    }
    write_index2_footer(page);
    if (!page.close()) {
        std::cerr << "Can't close \"Index2.html\" file." << std::endl;
        ++error_count;
        fatal_error_exit();
    }
}

} // namespace qv
