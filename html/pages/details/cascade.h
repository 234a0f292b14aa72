#pragma once
/// \file
/// The walk of a cascade (the scripts a script performs, the fields a field's calculation uses,
/// and so on down), shared by the script and field detail pages. It keeps its own stack, so a
/// chain of any length costs no recursion.
///
/// Below the root's own line (level 0), each object that an expanded object refers to gets a line
/// one level deeper than that object, in list order and depth first. An object met for the first
/// time in the cascade is announced once (its heading or block on the details panel). An object on
/// a line below the depth limit is expanded, counting one expansion, while the count is below the
/// output limit; past that limit its line gets the limit note instead, and a line at the depth
/// limit gets the note of more references. Every level ends at the level of the object it belongs
/// to, also after the output limit was reached.

#include "containers/visited_set.h"
#include "model/fmp_file.h"

#include <vector>

namespace qv {

/// The two bounds of a cascade: lines at `depth_limit` and deeper are not expanded, and no more
/// than `output_limit` expansions are made.
struct CascadeLimits {
    int output_limit = 10000;
    int depth_limit = 9;
};

/// `Events` has: `line(object, level)`, `first_met(object)`, `limit_reached()` and
/// `more_at_next_level()`. `references(object)` gives the range of an object's references and
/// `object_of(value)` the object a value stands for (null entries are passed over). Returns the
/// number of expansions; `visited` is used and left empty.
template <class Object, class References, class ObjectOf, class Events>
int walk_cascade(const Object& root, References references, ObjectOf object_of, Events& events,
                 CascadeLimits limits, VisitedSet& visited) {
    using Iterator = decltype(references(root).begin());
    struct Level {
        Iterator next;
        Iterator end;
    };
    auto met = [&](const Object& object) {
        const VisitedKey key{object.file != nullptr ? object.file->file_number : 0, object.id};
        return tree_insert_visited(visited, key).status == ADDED;
    };
    met(root);
    int count = 0;
    std::vector<Level> levels;
    levels.push_back({references(root).begin(), references(root).end()});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        const Object* object = object_of(*level.next);
        ++level.next;
        if (object == nullptr)
            continue;
        const int depth = static_cast<int>(levels.size());
        events.line(*object, depth);
        if (met(*object))
            events.first_met(*object);
        if (depth >= limits.depth_limit) {
            events.more_at_next_level();
        } else if (count < limits.output_limit) {
            ++count;
            levels.push_back({references(*object).begin(), references(*object).end()});
        } else {
            events.limit_reached();
        }
    }
    tree_clear_visited(visited);
    return count;
}

} // namespace qv
