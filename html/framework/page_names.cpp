/*
 * Builds the names that tie an object to its detail pages: a stem made of the file number of the
 * object's own file, a kind letter and the object's custom-order number, and the page file "f" +
 * stem + ".html". The class code picks both the kind letter and the kind word, and the per-kind
 * functions only fix that code. For example, a field (code 222) in file 3 with custom order 17
 * gives the stem "3_F17" and the page "f3_F17.html".
 */
#include "html/framework/page_names.h"

#include "diagnostics/conversions.h"
#include "model/fmp_file.h"
#include "model/objects.h"

namespace qv {

namespace {

// File number + "_" + kind letter + custom-order number, for the object's own (master) file.
std::string page_stem(const ObjectNode* node, int class_code) {
    // A null node, or one with no file, gives an empty stem, so its page file comes out as
    // "f.html".
    if (node == nullptr || node->file == nullptr)
        return {};
    std::string stem = int_to_string(node->file->file_number);
    stem += "_";
    stem += kind_letter(class_code);
    stem += int_to_string(node->custom_order);
    return stem;
}

std::string page_file(const std::string& stem) {
    return "f" + stem + ".html";
}

} // namespace

// Only the four codes shown get a letter; any other code gives "Z" and still yields a stem.
std::string kind_letter(int class_code) {
    switch (class_code) {
    case 111:
        return "S";
    case 222:
        return "F";
    case 333:
        return "R";
    case 444:
        return "L";
    default:
        return "Z";
    }
}

// Uses the same four codes as the kind letters; any other code gives "Unknown".
std::string object_kind_text(int class_code) {
    switch (class_code) {
    case 111:
        return "Script";
    case 222:
        return "Field";
    case 333:
        return "Relation";
    case 444:
        return "Layout";
    default:
        return "Unknown";
    }
}

std::string xref_panel_name(const FmpFile* file) {
    if (file == nullptr)
        return {};
    // For file 3 this gives "f3_Detl_Xref_Panel". A null file gives an empty name.
    return "f" + int_to_string(file->file_number) + "_Detl_Xref_Panel";
}

const FmpFile* object_file(const ObjectNode* node) {
    return node == nullptr ? nullptr : node->file;
}

std::string object_page_stem_field(const ObjectNode* field) {
    return page_stem(field, 222);
}
std::string object_page_stem_relation(const ObjectNode* relation) {
    return page_stem(relation, 333);
}
std::string object_page_stem_script(const ObjectNode* script) {
    return page_stem(script, 111);
}
std::string object_page_stem_layout(const ObjectNode* layout) {
    return page_stem(layout, 444);
}

std::string object_page_file_field(const ObjectNode* field) {
    return page_file(object_page_stem_field(field));
}
std::string object_page_file_relation(const ObjectNode* relation) {
    return page_file(object_page_stem_relation(relation));
}
std::string object_page_file_script(const ObjectNode* script) {
    return page_file(object_page_stem_script(script));
}
std::string object_page_file_layout(const ObjectNode* layout) {
    return page_file(object_page_stem_layout(layout));
}

} // namespace qv
