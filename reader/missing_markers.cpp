#include "reader/missing_markers.h"

#include "html/markup/snippets.h"
#include "model/objects.h"
#include "model/script_errors.h"
#include "model/script_step.h"
#include "reader/object_records.h"
#include "settings/categories.h"
#include "settings/tables.h"

namespace qv {

namespace {

using Recorder = void (*)(ObjectNode* object, const std::string& text, int category, int pos,
                          int len, bool encode);

void record_on_script(ObjectNode* object, const std::string& text, int category, int pos, int len,
                      bool encode) {
    if (ScriptObject* script = as_script(object))
        add_script_err_warn(script, text, category, pos, len, encode);
}

void record_on_field(ObjectNode* object, const std::string& text, int category, int pos, int len,
                     bool encode) {
    if (is_field_node(object))
        add_field_err_warn(object, text, category, pos, len, encode);
}

// Only the first marker (in table order) that occurs is flagged, at its first occurrence.
TextTriple flag_missing_object(ObjectNode* object, const std::string& text,
                               const std::string& prefix, Recorder record) {
    TextTriple result;
    result.second = text;
    result.third = text;
    std::string display = text;
    for (std::string_view marker : missing_object_markers) {
        const std::size_t at = display.find(marker);
        if (at == std::string::npos)
            continue;
        record(object, prefix + text, SCR_ERR, static_cast<int>(prefix.size() + at),
               static_cast<int>(marker.size()), false);
        display.replace(at, marker.size(), ew_span(std::string(marker), SCR_ERR, false));
        break;
    }
    result.first = display;
    return result;
}

} // namespace

TextTriple flag_missing_object_step(ObjectNode* script, const std::string& text,
                                    const std::string& prefix) {
    return flag_missing_object(script, text, prefix, record_on_script);
}

TextTriple flag_missing_object_calc(ObjectNode* field, const std::string& text,
                                    const std::string& prefix) {
    return flag_missing_object(field, text, prefix, record_on_field);
}

} // namespace qv
