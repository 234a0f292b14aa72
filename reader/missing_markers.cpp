#include "reader/missing_markers.h"

#include "html/markup/snippets.h"
#include "model/err_warn_recorder.h"
#include "model/objects.h"
#include "model/script_step.h"
#include "settings/categories.h"
#include "settings/tables.h"

namespace qv {

namespace {

// Every marker begins with the encoded '<'; a text without it holds none.
constexpr std::string_view marker_start = "&lt;";

} // namespace

std::string mark_missing_object(ObjectNode* object, ObjectKind kind, const std::string& text,
                                const std::string& prefix, bool build_first) {
    if (text.find(marker_start) == std::string::npos)
        return build_first ? text : std::string();
    // Only the first marker (in table order) that occurs is flagged, at its first occurrence; it is
    // recorded on the object when the object is of `kind`.
    ObjectNode* recorded =
        object != nullptr && object->class_code == class_code_of(kind) ? object : nullptr;
    for (std::string_view marker : missing_object_markers) {
        const std::size_t at = text.find(marker);
        if (at == std::string::npos)
            continue;
        add_err_warn(recorded, prefix + text, SCR_ERR, static_cast<int>(prefix.size() + at),
                     static_cast<int>(marker.size()), false);
        if (!build_first)
            return std::string();
        std::string first = text;
        first.replace(at, marker.size(), ew_span(std::string(marker), SCR_ERR, false));
        return first;
    }
    return build_first ? text : std::string();
}

TextTriple flag_missing_object_step(ObjectNode* script, const std::string& text,
                                    const std::string& prefix) {
    TextTriple result;
    result.first = mark_missing_object(script, ObjectKind::Script, text, prefix, true);
    result.second = text;
    result.third = text;
    return result;
}

TextTriple flag_missing_object_calc(ObjectNode* field, const std::string& text,
                                    const std::string& prefix) {
    TextTriple result;
    result.first = mark_missing_object(field, ObjectKind::Field, text, prefix, true);
    result.second = text;
    result.third = text;
    return result;
}

} // namespace qv
