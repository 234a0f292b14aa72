/*
 * Looks up an object's kind from its class code and uses it for page stems, kind texts, the file's
 * detail-page switch and the count of objects of that kind.
 */
#include "html/links/kind_facts.h"

#include "html/links/page_names.h"
#include "model/fmp_file.h"
#include "model/kind_trees.h"
#include "model/objects.h"

namespace qv {

std::optional<ObjectKind> object_kind(const ObjectNode& object) {
    return kind_of_class_code(object.class_code);
}

std::string object_kind_word(const ObjectNode& object) {
    return object_kind_text(object.class_code);
}

std::string object_kind_letter(const ObjectNode& object) {
    return kind_letter(object.class_code);
}

std::string object_page_stem(const ObjectNode& object) {
    std::string stem;
    append_object_page_stem(stem, object);
    return stem;
}

void append_object_page_stem(std::string& out, const ObjectNode& object) {
    // A node whose class code maps to no kind appends nothing.
    if (const std::optional<ObjectKind> kind = object_kind(object))
        append_object_page_stem(out, &object, *kind);
}

bool detail_pages_written(const ObjectNode& object) {
    const std::optional<ObjectKind> kind = object_kind(object);
    return object.file != nullptr && kind && kind_output(*object.file, *kind);
}

int objects_of_kind_in_file(const ObjectNode& object) {
    const std::optional<ObjectKind> kind = object_kind(object);
    if (object.file == nullptr || !kind)
        return 0;
    const FmpFile& file = *object.file;
    // with_object_kind hands over a traits value whose type carries a member pointer to the kind's
    // tree in FmpFile, and the lambda reads that tree's node_count.
    return with_object_kind(
        *kind, [&file](auto traits) { return (file.*decltype(traits)::tree).node_count; });
}

} // namespace qv
