#pragma once
/// \file
/// Design-report reader, pass 2: reopens each file's report, finds every field, relationship,
/// layout and script again (fields, layouts, scripts by ID; relationships by exact name) and reads
/// its body through the element readers of reader/elements.h. Pass 2 creates no objects: an element
/// whose object pass 1 did not create ends the run with error 734.
///
/// The pass-2 globals (`current_ref`, `current_step`) live here; the catalogs are those of
/// reader/catalogs.h, which pass 1 shares. The element walkers never recurse with the input's
/// nesting depth.

#include "reader/elements.h"

#include <cstdint>
#include <string>

namespace qv {

struct ScriptStep;

/// The reference being read; filled from a "Reference" element's children, emptied at its end.
extern thread_local ObjectRef& current_ref;
/// The script step being read; reset after every "Step" element.
extern thread_local ScriptStep& current_step;

/// Puts the readers' program-wide state back to its start: `current_ref`, `current_step`, the step
/// indentation, the step and layout counters, the button state and the body text read so far
/// (tests and the fuzz target read several models in one process).
void reset_pass2_state();

/// Pass 2 over one file's report (the visitor of the file walk). A file whose report was never read
/// in pass 1 ends the run with error 800, without opening anything, naming the first report whose
/// FileMaker file name matched no listed file (`first_unmatched_report`), or the input folder alone
/// when every report matched.
void read_xml_details(FmpFile* file);

/// Catalog readers, one per catalog: the stream stands just after the catalog's start tag; each
/// returns after the catalog's closing tag. The tree read is the file's object tree of the
/// catalog's kind.
void read_field_details(XmlInputStream& stream, FmpFile* file);
void read_relation_details(XmlInputStream& stream, FmpFile* file);
void read_layout_details(XmlInputStream& stream, FmpFile* file);
void read_script_details(XmlInputStream& stream, FmpFile* file);

/// Object look-ups in the file's tree without insertion: the node, or null when the tree holds no
/// such object (fields, layouts, scripts by ID; relationships by exact name).
ObjectNode* find_field_object(FmpFile* file, const std::string& name, std::int64_t id);
ObjectNode* find_script_object(FmpFile* file, const std::string& name, std::int64_t id);
ObjectNode* find_relation_object(FmpFile* file, const std::string& name, std::int64_t id);
ObjectNode* find_layout_object(FmpFile* file, const std::string& name, std::int64_t id);

/// Body readers: the stream stands just after the object's "ID" and "Name"; they consume the
/// object's closing tag.
void read_field_body(XmlInputStream& stream, ObjectNode* field);
void read_script_body(XmlInputStream& stream, ObjectNode* script);
/// Searches a calculation field's plain formula for the search terms (kind 4 hits).
void search_calc_formula(ObjectNode* field);

/// The pass-2 walkers of script bodies and layout bodies: one child per
/// call, `more` false once the parent has no further child; `part_one_wanted` as for
/// `walk_elements`.
TextTriple walk_script_elements(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                                const std::string& element_tag, const std::string& parent_tag,
                                int depth, bool& more,
                                ElementNames part_one_wanted = every_element_name);
TextTriple walk_layout_elements(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                                const std::string& element_tag, const std::string& parent_tag,
                                int depth, bool& more,
                                ElementNames part_one_wanted = every_element_name);

} // namespace qv
