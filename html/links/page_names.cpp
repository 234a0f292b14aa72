#include "html/links/page_names.h"

#include "diagnostics/conversions.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "settings/tables.h"

#include <optional>

namespace qv {

std::string kind_letter(int class_code) {
    const std::optional<ObjectKind> kind = kind_of_class_code(class_code);
    return std::string(kind ? kind_facts(*kind).letter : "Z");
}

std::string object_kind_text(int class_code) {
    const std::optional<ObjectKind> kind = kind_of_class_code(class_code);
    return std::string(kind ? kind_facts(*kind).word : "Unknown");
}

// File number + "_" + kind letter + custom-order number, for the object's own (master) file.
void append_object_page_stem(std::string& out, const ObjectNode* node, ObjectKind kind) {
    if (node == nullptr || node->file == nullptr)
        return;
    // Example: file number 3, kind letter F and custom order 12 give "3_F12". A null node, or one
    // without a file, appends nothing.
    append_decimal(out, node->file->file_number);
    out += '_';
    out += kind_facts(kind).letter;
    append_decimal(out, node->custom_order);
}

void append_object_page_file(std::string& out, const ObjectNode* node, ObjectKind kind) {
    // The prefix and suffix are appended even when the stem comes out empty, so a null node still
    // yields page_prefix + html_suffix.
    out += page_prefix;
    append_object_page_stem(out, node, kind);
    out += html_suffix;
}

void append_xref_panel_name(std::string& out, const FmpFile* file) {
    if (file == nullptr)
        return;
    out += page_prefix;
    append_decimal(out, file->file_number);
    // With file number 3 this appends page_prefix + "3" + detl_xref_panel_frame_end; a null file
    // appends nothing.
    out += detl_xref_panel_frame_end;
}

std::string object_page_stem(const ObjectNode* node, ObjectKind kind) {
    std::string stem;
    append_object_page_stem(stem, node, kind);
    return stem;
}

std::string object_page_file(const ObjectNode* node, ObjectKind kind) {
    std::string page;
    append_object_page_file(page, node, kind);
    return page;
}

std::string xref_panel_name(const FmpFile* file) {
    std::string name;
    append_xref_panel_name(name, file);
    return name;
}

const FmpFile* object_file(const ObjectNode* node) {
    // Returns the node's own file pointer; a null node gives null.
    return node == nullptr ? nullptr : node->file;
}

// The per-kind wrappers differ only in the kind letter they put into the stem.
std::string object_page_stem_field(const ObjectNode* field) {
    return object_page_stem(field, ObjectKind::Field);
}
std::string object_page_stem_relation(const ObjectNode* relation) {
    return object_page_stem(relation, ObjectKind::Relation);
}
std::string object_page_stem_script(const ObjectNode* script) {
    return object_page_stem(script, ObjectKind::Script);
}
std::string object_page_stem_layout(const ObjectNode* layout) {
    return object_page_stem(layout, ObjectKind::Layout);
}

std::string object_page_file_field(const ObjectNode* field) {
    return object_page_file(field, ObjectKind::Field);
}
std::string object_page_file_relation(const ObjectNode* relation) {
    return object_page_file(relation, ObjectKind::Relation);
}
std::string object_page_file_script(const ObjectNode* script) {
    return object_page_file(script, ObjectKind::Script);
}
std::string object_page_file_layout(const ObjectNode* layout) {
    return object_page_file(layout, ObjectKind::Layout);
}

} // namespace qv
