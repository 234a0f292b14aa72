#pragma once
/// \file
/// Reference texts of pass 2: the builders that the element readers call at the end of a
/// "Reference" element (held in `current_ref`). They resolve the reference in the file of the
/// object being read, register the use when the target exists, and otherwise show the reference in
/// a category span and record one occurrence on the object (only while the category is switched
/// on). Each returns a `TextTriple`: first the HTML shown on pages, second the same without links
/// and category spans, third plain text. The first text is left empty when linked texts are not
/// wanted (`linked_texts_wanted` in reader/elements.h).
///
/// Names keep the entities the report wrote: they are HTML already and are never encoded again.
/// Relationships are looked up by name with "&apos;" turned into an apostrophe, as pass 1 stores
/// them.

#include "containers/text_triple.h"

#include <string>

namespace qv {

struct FmpFile;
struct ObjectNode;
struct ObjectRef;
struct ScriptObject;

// ---- Calculations (field bodies)
// -------------------------------------------------------------------

/// The texts of a field reference whose field was not found, with one SCR_ERR occurrence recorded
/// on `recorded` (a field or a script; nothing when null) over the text `prefix` + the reference:
/// when the reference names a file outside the project, the file name (decoded) marked, then
/// "<strong>:</strong>" and the name; else the name marked. The plain text joins with ":".
TextTriple missing_field_texts(ObjectNode* recorded, const ObjectRef& ref,
                               const std::string& prefix);
/// The texts of a relationship a related-field reference names but that was not found: its name
/// marked, then "<strong>::</strong>" ("::" in the plain text), with one SCR_ERR occurrence
/// recorded on `recorded` over RelationshipName + "::" + Name.
TextTriple missing_relationship_texts(ObjectNode* recorded, const ObjectRef& ref);

/// All three texts are the reference's Name as read.
TextTriple calc_function_ref_text(ObjectNode* field, const ObjectRef& ref);
/// All three texts are `current_ref`'s Name with "&apos;" turned into an apostrophe.
TextTriple calc_table_ref_text(ObjectNode* field);
TextTriple calc_valuelist_ref_text(ObjectNode* field);
/// A FIELD_REF of the calculation of `field`: the relationship half (when the reference names one),
/// then the found field's texts (`note_calc_field_use`) or the missing file/field text with an
/// SCR_ERR occurrence on the field.
TextTriple calc_field_ref_text(ObjectNode* field, ObjectRef& ref);
/// Texts of a field reference whose target file or field was not found, and its SCR_ERR record; the
/// recorded text is the body text read so far (+ RelationshipName + "::" when
/// `through_relationship`).
TextTriple calc_missing_field_text(ObjectNode* field, const ObjectRef& ref,
                                   bool through_relationship);
/// The relationship half of a related-field reference: the relationship is looked up in `file` (the
/// calculation field's own file); found: its link + "<strong>::</strong>" and the field's use of it
/// is registered; missing: its name in the SCR_ERR span + "<strong>::</strong>", an SCR_ERR
/// occurrence on the field and `relationship_missing` true.
TextTriple calc_related_field_text(ObjectNode* field, FmpFile* file, const ObjectRef& ref,
                                   bool& relationship_missing);

// ---- Script steps (each gives three empty texts for a node that is not a script)
// -------------------

/// A step's reference to an object that is not there: `text` in the `category` span, then `text`
/// plain twice, with one `category` occurrence on the script covering `text` after the step's text
/// read so far.
TextTriple missing_step_object_text(ScriptObject* script, const std::string& text, int category);
/// LAYOUT_REF: the layout's link (`note_script_layout_use`), or its Name in the SCR_ERR span with
/// an SCR_ERR occurrence on the script.
TextTriple step_layout_ref_text(ObjectNode* script);
/// SCRIPT_REF: the call's texts (`note_script_call`), or "<strong>" + FileName + ":" + "</strong>"
/// + Name in the FILE_MISSG span with a FILE_MISSG occurrence on the script.
TextTriple step_script_ref_text(ObjectNode* script);
/// All three texts are `current_ref`'s Name with "&apos;" decoded; the node is not used.
TextTriple step_table_ref_text(ObjectNode* script);
TextTriple step_valuelist_ref_text(ObjectNode* script);
/// Texts of a call of `called` by `caller` and its registration: other-file prefix (when the files
/// differ), the same-page link to the called script's heading, then its object link.
TextTriple note_script_call(ObjectNode* caller, ObjectNode* called);

// ---- Layout buttons
// --------------------------------------------------------------------------------

/// SCRIPT_REF performed by a layout button: registers the layout's use of the script, or records
/// the missing script as FILE_MISSG on the layout ("<strong>" + FileName + ":" + "</strong>" +
/// Name). The texts are always empty: no page line names a button's script.
TextTriple button_script_ref_text(ObjectNode* layout);
/// Registers a button's resolved script (nothing unless the nodes are a layout and a script).
void note_layout_button_script(ObjectNode* layout, ObjectNode* script);

} // namespace qv
