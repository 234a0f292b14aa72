#pragma once
/// \file
/// Element readers: the callbacks that the element walkers call for each child element of a field,
/// relationship, layout or script body, and what they share.
///
/// Contract of every `ElementCallback`: it is called with `part` 2 and the non-empty value of a
/// leaf child (the whitespace after its start tag included, nothing decoded), and with `part` 1 and
/// an empty text once a child has been read to its end. The readers here tell the two apart by the
/// text alone. The walker puts the part-1 result before the part-2 result (or the texts of a nested
/// child's children). Pass 1 uses `field_list_element` and `relation_list_element` (definition
/// rows, type codes); pass 2 uses the four `*_detail_element` readers, which resolve and register
/// references, build the texts of calculations and script steps and record missing objects.

#include "containers/text_triple.h"
#include "reader/element_walker.h"
#include "settings/project_settings.h"

#include <string>
#include <string_view>

namespace qv {

class XmlInputStream;
struct ObjectNode;
struct FmpFile;
struct ObjectRef;

/// Whether the first texts (links and category spans) of calculations, script steps and layout
/// fields are built: only the HTML report's pages show them, so without it the readers leave them
/// empty. The second and third texts, the registrations and the records are the same either way.
inline bool linked_texts_wanted() {
    return html_report;
}

// ---- Pass 1: definition rows and field type codes
// ------------------------------------------------

/// Closes the value cell and row left open, opens a new row and its label cell.
extern const std::string row_head_html;
/// Ends the label with a colon, closes the label cell and opens the value cell.
extern const std::string value_cell_html;

/// "&nbsp;&nbsp;" per level, the level taken as 0 to 10.
std::string indent_text(int level);

/// The children at whose end `field_list_element` and `relation_list_element` do anything (for the
/// walker's `part_one_wanted`): a row head, made only for the HTML report; without it, none.
inline ElementNames list_element_ends() {
    return html_report ? every_element_name : ElementNames{0};
}

/// Rows of a field body, in the first text only and only while the HTML report (their one reader)
/// is on; hands every leaf value to `field_type_code`; "Description" gives nothing.
TextTriple field_list_element(XmlInputStream& stream, ObjectNode* node,
                              const std::string& element_tag, const std::string& parent_tag,
                              int depth, const std::string& child_tag, std::string_view text,
                              WalkPart part);
/// Rows of a relationship body (pass 1 only, kept as for fields); "ParentField" and "ChildField"
/// give nothing.
TextTriple relation_list_element(XmlInputStream& stream, ObjectNode* node,
                                 const std::string& element_tag, const std::string& parent_tag,
                                 int depth, const std::string& child_tag, std::string_view text,
                                 WalkPart part);
/// Builds the field's type code text from "DataType", "FieldType" and "Global" values and sets its
/// calculation flag for "CALCULATED". Does nothing for a node that is not a field.
void field_type_code(ObjectNode* node, const std::string& parent_tag, const std::string& child_tag,
                     std::string_view text);

// ---- Pass 2: field calculations
// --------------------------------------------------------------------

/// Chunks and references of a field body: the texts of its calculation.
/// The children at whose end it does anything (for the walker's `part_one_wanted`).
inline constexpr ElementNames field_detail_ends = element_names(ElementName::Reference);
TextTriple field_detail_element(XmlInputStream& stream, ObjectNode* node,
                                const std::string& element_tag, const std::string& parent_tag,
                                int depth, const std::string& child_tag, std::string_view text,
                                WalkPart part);
/// The texts of the completed `current_ref` inside a calculation of `field`, by its type.
TextTriple calc_ref_text(ObjectNode* field);
/// Texts of a found field B used in the calculation of A, and the registration of that use.
TextTriple note_calc_field_use(ObjectNode* a, ObjectNode* b);

// ---- Pass 2: script steps
// --------------------------------------------------------------------------

/// Indentation state of script step lines. The level is reset at the start of every script body.
/// The reader's thread-local numbers and flags are `constinit`: other files then reach them with a
/// plain thread-local access, without the call that checks for start-up code.
extern constinit thread_local int step_indent_level;
extern constinit thread_local int
    step_indent_before; ///< 0 or -1, applied before the step's line is built
extern constinit thread_local int step_indent_after; ///< 0 or +1, applied after it
/// Script steps counted in the design report being read (moved out after each script catalog).
extern constinit thread_local int file_steps_read;

/// Steps, chunks and references of a script body; the end of a "Step" returns its indented line as
/// the first text (the one form a script keeps), or nothing when linked texts are not wanted.
inline constexpr ElementNames script_detail_ends =
    element_names(ElementName::Reference, ElementName::Step);
TextTriple script_detail_element(XmlInputStream& stream, ObjectNode* node,
                                 const std::string& element_tag, const std::string& parent_tag,
                                 int depth, const std::string& child_tag, std::string_view text,
                                 WalkPart part);
/// Sets `step_indent_before` and `step_indent_after` for the command (If, Else, End If, Loop, End
/// Loop).
void step_indent_deltas(std::string_view command);
/// Resets the indentation state; called at the start of every script body.
void reset_step_indent();

/// Adds one chunk (display form d, plain form p) to `current_step`: comma watch, missing-object
/// markers, and the text held back behind a held field parameter.
void step_param_text(ObjectNode* script, const std::string& display_form,
                     const std::string& plain_form);

/// The texts of a completed step reference (`ref` is `current_ref`), by its type.
TextTriple step_ref_text(ObjectNode* script, const ObjectRef& ref);
/// Resolves the relationship of `current_ref`, registers its use or records it as missing.
TextTriple step_relationship_ref_text(ObjectNode* script);
/// Link text of the object and registration of the script's use (or setting) of it.
TextTriple note_script_field_set(ObjectNode* script, ObjectNode* field);
TextTriple note_script_field_use(ObjectNode* script, ObjectNode* field);
TextTriple note_script_relation_use(ObjectNode* script, ObjectNode* relation);
TextTriple note_script_layout_use(ObjectNode* script, ObjectNode* layout);

// ---- Pass 2: relationships
// -------------------------------------------------------------------------

/// Resolves the parent and related match fields and the related file; returns empty texts.
inline constexpr ElementNames relation_detail_ends =
    element_names(ElementName::ParentField, ElementName::ChildField);
TextTriple relation_detail_element(XmlInputStream& stream, ObjectNode* node,
                                   const std::string& element_tag, const std::string& parent_tag,
                                   int depth, const std::string& child_tag, std::string_view text,
                                   WalkPart part);

// ---- Pass 2: layouts
// -------------------------------------------------------------------------------

extern constinit thread_local bool in_button_object; ///< the layout object being read is a button
extern constinit thread_local bool
    button_performs_script; ///< the button's command is "Perform Script"
extern constinit thread_local int
    layout_fields_read; ///< field references outside buttons in the current layout body

/// Sets the button flags back; called at each layout start and at each "Object" end.
void reset_button_state();

/// Fields on the layout and button scripts; returns empty texts.
inline constexpr ElementNames layout_detail_ends =
    element_names(ElementName::Reference, ElementName::Object);
TextTriple layout_detail_element(XmlInputStream& stream, ObjectNode* node,
                                 const std::string& element_tag, const std::string& parent_tag,
                                 int depth, const std::string& child_tag, std::string_view text,
                                 WalkPart part);
/// Handles the end of one "Reference" of a layout body (`ref` is `current_ref`).
TextTriple layout_reference_text(ObjectNode* layout, ObjectRef& ref);
/// One field reference shown on a layout: resolution, registration, and the entry of the layout's
/// field list when linked texts are wanted (only the layout's page lists it).
void record_layout_field(ObjectNode* layout, ObjectRef& ref);
/// The file's relationship whose name equals the reference's relationship name (with "&apos;"
/// decoded), or null.
ObjectNode* find_reference_relation(ObjectNode* layout, FmpFile* file, const ObjectRef& ref);

} // namespace qv
