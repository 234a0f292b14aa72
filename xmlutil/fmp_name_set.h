#pragma once
/// \file
/// `FmpNameSet`: the FileMaker file names the utility has accepted in one run, in their decoded
/// form (xml/file_names.h). A checked search tree (class code 999, like every string set) whose
/// members are equal when `compare_nocase` says so: the engine files "Orders" and "ORDERS" as one
/// file, so the utility must not accept both. Each node holds its own copy of the name as first
/// read. O(log n) per insert.

#include "containers/search_tree.h"
#include "diagnostics/conversions.h"
#include "diagnostics/text_utilities.h"

#include <cstdint>
#include <string>

namespace qv {

struct FmpNameSetTraits {
    using Payload = std::string;
    static constexpr std::int32_t class_code = 999;
    static bool equal(const std::string& key, const std::string& stored) {
        return compare_nocase(key, stored) == 0;
    }
    static bool less(const std::string& key, const std::string& stored) {
        return less_nocase(key, stored);
    }
};

using FmpNameSet = SearchTree<FmpNameSetTraits>;

} // namespace qv
