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
///
/// Each announced heading or block links (on the same page) to every object its own object refers
/// to. Where the walk stopped short of some of them, the details panel ends with a closing list of
/// those objects, each with its anchor and a link to its own pages, so that no such link is left
/// without its target.

#include "containers/visited_set.h"
#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "html/framework/panel_snippets.h"
#include "model/fmp_file.h"
#include "settings/program_sets.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"

#include <ostream>
#include <string>
#include <unordered_set>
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

/// One line of a cascade at `level` (0 to 9) on the cross-reference panel of `root`: the level's
/// class, the link to `object`'s heading or block on the root's details panel (with its file's name
/// when it lies in another file than the root), and the link to `object`'s own pages.
std::string cascade_line(const ObjectNode& root, const ObjectNode& object, int level);

/// The closing list of a details panel: the section header "Scripts Beyond the Cascade" (for
/// `kind_word` "script"; "Fields ..." for "field"), a note, and for each of `objects` its anchor
/// (its page stem), its name (its file's name in bold first when it lies in another file than
/// `root`) and the link to its own pages. Empty when `objects` is empty.
std::string cascade_closing_list(const ObjectNode& root, const std::string& kind_word,
                                 const std::vector<const ObjectNode*>& objects);

/// The objects that the `announced` ones refer to but that are not announced themselves, each
/// once, in the order in which they are first referred to.
template <class Object, class References, class ObjectOf>
std::vector<const ObjectNode*> unannounced_references(const std::vector<const Object*>& announced,
                                                      References references, ObjectOf object_of) {
    std::unordered_set<const Object*> seen(announced.begin(), announced.end());
    std::vector<const ObjectNode*> missing;
    for (const Object* object : announced)
        for (const auto& value : references(*object)) {
            const Object* other = object_of(value);
            if (other != nullptr && seen.insert(other).second)
                missing.push_back(other);
        }
    return missing;
}

/// What a cascade writes on the root's two panels: its lines and notes on the cross-reference
/// panel, `announce(root, object)` (a heading or block) on the details panel for each object met
/// the first time, message 826 naming the root (`kind_word` + ": " + name) for each line refused by
/// the output limit, and the closing list (see above).
template <class Object> struct CascadePanels {
    const Object& root;
    std::ostream& details;
    std::ostream& xref;
    const char* kind_word;
    std::string (*announce)(const Object& root, const Object& met);
    std::vector<const Object*> announced = {};

    void line(const Object& object, int level) { xref << cascade_line(root, object, level); }
    void first_met(const Object& object) {
        details << announce(root, object);
        announced.push_back(&object);
    }
    void more_at_next_level() { write_more_refs_note(xref); }
    void limit_reached() {
        write_cascade_limit_note(xref);
        report_err_warn(826, std::string(kind_word) + ": " + root.name,
                        int_to_string(output_limit));
    }
};

/// A whole cascade on the root's panels: the root's announcement and line, then the walk below it
/// (sharing `cascade_visited` and `output_limit` with every other cascade), then the closing list
/// of the objects announced texts link to but the walk did not reach. Raises `max_cascade_depth`
/// to the number of expansions, which it returns.
template <class Object, class References, class ObjectOf>
int write_cascade(CascadePanels<Object>& panels, References references, ObjectOf object_of) {
    panels.first_met(panels.root);
    panels.line(panels.root, 0);
    const int count = walk_cascade(panels.root, references, object_of, panels,
                                   CascadeLimits{output_limit}, cascade_visited);
    if (count > max_cascade_depth)
        max_cascade_depth = count;
    panels.details << cascade_closing_list(
        panels.root, panels.kind_word,
        unannounced_references(panels.announced, references, object_of));
    return count;
}

} // namespace qv
