/*
 * Maps an object to its kind's facts by its class code, with one fixed table per known kind and a
 * fallback for any other code. Page writers read the folder word, page letter, output flag and
 * builder functions from the returned facts, so one writer serves all kinds. The other two
 * functions answer from the object's own file.
 */
#include "html/framework/kind_facts.h"

#include "html/framework/display_texts.h"
#include "html/framework/object_links.h"
#include "html/framework/page_names.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "settings/tables.h"

namespace qv {

namespace {

const KindFacts script_facts = {SCRIPT_CLASS,
                                SCRIPT_KIND,
                                "Script",
                                'S',
                                &FmpFile::script_output,
                                object_link_script,
                                object_display_text_script,
                                object_page_stem_script};
const KindFacts field_facts = {FIELD_CLASS,
                               FIELD_KIND,
                               "Field",
                               'F',
                               &FmpFile::field_output,
                               object_link_field,
                               object_display_text_field,
                               object_page_stem_field};
const KindFacts relation_facts = {RELATION_CLASS,
                                  RELATION_KIND,
                                  "Relation",
                                  'R',
                                  &FmpFile::relation_output,
                                  object_link_relation,
                                  object_display_text_relation,
                                  object_page_stem_relation};
const KindFacts layout_facts = {LAYOUT_CLASS,
                                LAYOUT_KIND,
                                "Layout",
                                'L',
                                &FmpFile::layout_output,
                                object_link_layout,
                                object_display_text_layout,
                                object_page_stem_layout};
// Fallback for an unknown class code: kind index -1, word "Unknown" and letter 'Z', with the
// script kind's flag and builders so every member still points at a real function.
const KindFacts unknown_facts = {0,
                                 -1,
                                 "Unknown",
                                 'Z',
                                 &FmpFile::script_output,
                                 object_link_script,
                                 object_display_text_script,
                                 object_page_stem_script};

} // namespace

const KindFacts& kind_facts(const ObjectNode& object) {
    switch (object.class_code) {
    case SCRIPT_CLASS:
        return script_facts;
    case FIELD_CLASS:
        return field_facts;
    case RELATION_CLASS:
        return relation_facts;
    case LAYOUT_CLASS:
        return layout_facts;
    default:
        return unknown_facts;
    }
}

bool detail_pages_written(const ObjectNode& object) {
    // The output member points to a bool member of FmpFile, so ->* reads that kind's flag in this
    // object's own file; for a field whose file has field_output off this gives false. A null file
    // gives false before any flag is read.
    return object.file != nullptr && object.file->*kind_facts(object).output;
}

int objects_of_kind_in_file(const ObjectNode& object) {
    const FmpFile* file = object.file;
    if (file == nullptr)
        return 0;
    // An object with no file or of an unknown class counts 0; otherwise the count is the node
    // count of its kind's tree in the same file, so a script in a file with 12 scripts gives 12.
    switch (object.class_code) {
    case SCRIPT_CLASS:
        return file->script_tree.node_count;
    case FIELD_CLASS:
        return file->field_tree.node_count;
    case RELATION_CLASS:
        return file->relation_tree.node_count;
    case LAYOUT_CLASS:
        return file->layout_tree.node_count;
    default:
        return 0;
    }
}

} // namespace qv
