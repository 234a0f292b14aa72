#include "html/pages/index2_page.h"

#include "diagnostics/output_file.h"
#include "diagnostics/platform.h"
#include "diagnostics/reporter.h"
#include "html/markup/page_markup.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

#include <iostream>
#include <ostream>

namespace qv {

void write_index2_footer(std::ostream& out) {
    out << html_footer() << "</center>\n</body>\n</html>" << '\n';
}

void write_index2_page() {
    const std::string path = join_path(report_root, std::string(index2_page_name));
    OutputFile page;
    if (!page.open(path, OpenMode::append)) {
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
