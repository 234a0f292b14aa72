/*
 * Defines the six program-wide page streams that the header declares.
 */
#include "html/framework/page_streams.h"

namespace qv {

OutputFile list_page_stream;
OutputFile frameset_stream;
OutputFile dashboard_stream;
OutputFile details_panel_stream;
OutputFile xref_panel_stream;
OutputFile encodings_stream;

} // namespace qv
