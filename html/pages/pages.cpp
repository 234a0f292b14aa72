#include "html/pages/pages.h"

#include "html/framework/report_driver.h"
#include "model/file_actions.h"

namespace qv {

void bind_report_pages() {
    write_object_lists_hook = write_object_lists;
}

} // namespace qv
