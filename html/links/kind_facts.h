#pragma once
/// \file
/// The kind facts of model/object_kind.h looked up by the object itself, for page writers that are
/// written once for the four kinds: the object's kind, its kind word and letter (with the texts of
/// an object of no kind), its page stem, its file's detail-page switch of the kind and the number
/// of objects of its kind in its file.

#include "model/object_kind.h"

#include <optional>
#include <string>

namespace qv {

struct ObjectNode;

/// The kind of `object` by its class code; none for a node of no kind.
std::optional<ObjectKind> object_kind(const ObjectNode& object);

/// The kind word ("Unknown" for no kind), also the folder of the kind's pages.
std::string object_kind_word(const ObjectNode& object);
/// The page letter ("Z" for no kind).
std::string object_kind_letter(const ObjectNode& object);
/// The object's page stem ("3_F12"); empty for a node of no kind or without a file.
std::string object_page_stem(const ObjectNode& object);
/// The same appended to `out`.
void append_object_page_stem(std::string& out, const ObjectNode& object);

/// True when the detail pages of `object`'s kind are written for its file.
bool detail_pages_written(const ObjectNode& object);

/// The number of objects of `object`'s kind in its file (its tree's node count): the highest
/// creation order, so the bound of the "Next" link.
int objects_of_kind_in_file(const ObjectNode& object);

} // namespace qv
