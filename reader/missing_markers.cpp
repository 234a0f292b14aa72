#include "reader/missing_markers.h"

#include "html/markup/snippets.h"
#include "model/err_warn_recorder.h"
#include "model/objects.h"
#include "model/script_step.h"
#include "settings/categories.h"
#include "settings/tables.h"

namespace qv {

namespace {

// Only the first marker (in table order) that occurs is flagged, at its first occurrence; it is
// recorded on the object when the object is of `kind`.
TextTriple flag_missing_object(ObjectNode* object, const std::string& text,
                               const std::string& prefix, ObjectKind kind) {
    ObjectNode* recorded =
        object != nullptr && object->class_code == class_code_of(kind) ? object : nullptr;
    TextTriple result;
    result.second = text;
    result.third = text;
    std::string display = text;
    for (std::string_view marker : missing_object_markers) {
        const std::size_t at = display.find(marker);
        if (at == std::string::npos)
            continue;
        add_err_warn(recorded, prefix + text, SCR_ERR, static_cast<int>(prefix.size() + at),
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
    return flag_missing_object(script, text, prefix, ObjectKind::Script);
}

TextTriple flag_missing_object_calc(ObjectNode* field, const std::string& text,
                                    const std::string& prefix) {
    return flag_missing_object(field, text, prefix, ObjectKind::Field);
}

} // namespace qv
