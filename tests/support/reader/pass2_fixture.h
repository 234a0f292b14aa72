#pragma once
/// \file
/// A small project for the reader tests: files listed as the project reader would list them, design
/// reports written as UTF-16LE into a temporary folder, and both passes run in process.

#include "diagnostics/program_state.h"
#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "model/search_counts.h"
#include "reader/pass1.h"
#include "reader/pass2.h"
#include "settings/categories.h"
#include "settings/program_sets.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"
#include "xml/entities.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {

class Pass2Project : public ::testing::Test {
  protected:
    TempFolder folder;

    void SetUp() override {
        reset_program_state();
        xml_input_path = folder.path() + "/";
        report_root = folder.path();
        category_enabled[SCR_ERR] = true;
        category_enabled[FILE_MISSG] = true;
        for (int c = 8; c <= 13; ++c)
            category_enabled[c] = true;
    }

    void TearDown() override { reset_program_state(); }

    /// Lists the FileMaker files of the project, in this order (as "--FILES--" would).
    void list_files(const std::vector<std::string>& names) {
        int number = 0;
        for (const std::string& name : names)
            insert_file(escape_entities(name, EntitySet::markup), ++number);
        file_count = number;
        allocate_dependency_matrices();
    }

    /// Writes a report for the FileMaker file `fmp_name` whose catalogs are `catalogs`.
    void write_report(const std::string& report_name, const std::string& fmp_name,
                      const std::string& catalogs) {
        const std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<FMPReport>\n<File>\n<Name>" + fmp_name +
            "</Name>\n" + catalogs + "\n</File>\n</FMPReport>\n";
        ASSERT_TRUE(write_utf16_file(folder / report_name, text));
        reports.push_back(report_name);
    }

    /// Pass 1 over every report written, then pass 2 over every file.
    void run_passes() {
        pass_number = 1;
        for (const std::string& report : reports)
            read_xml_objects((xml_input_path + report).c_str(), report);
        pass_number = 2;
        walk_files(file_tree_root, read_xml_details);
    }

    FmpFile* file(const std::string& name) { return find_file(file_tree_root, name); }
    FieldObject* field(const std::string& file_name, std::int64_t id) {
        return find_field_by_id(file(file_name)->field_tree, id);
    }
    ScriptObject* script(const std::string& file_name, std::int64_t id) {
        return find_script_by_id(file(file_name)->script_tree, id);
    }
    LayoutObject* layout(const std::string& file_name, std::int64_t id) {
        return find_layout_by_id(file(file_name)->layout_tree, id);
    }
    RelationObject* relation(const std::string& file_name, const std::string& name) {
        return find_relation_by_name(file(file_name)->relation_tree, name);
    }

    std::vector<std::string> reports;
};

/// A field reference as a report writes it.
inline std::string field_ref(const std::string& name, int id, const std::string& file_name,
                             const std::string& relationship = "") {
    std::string text = "<Reference><Type>FIELD_REF</Type><Name>" + name + "</Name><ID>" +
                       std::to_string(id) + "</ID><FileName>" + file_name + "</FileName>";
    if (!relationship.empty())
        text += "<RelationshipName>" + relationship + "</RelationshipName>";
    return text + "</Reference>";
}

/// A reference of another type.
inline std::string ref(const std::string& type, const std::string& name, int id,
                       const std::string& file_name) {
    return "<Reference><Type>" + type + "</Type><Name>" + name + "</Name><ID>" +
           std::to_string(id) + "</ID><FileName>" + file_name + "</FileName></Reference>";
}

/// A plain field element.
inline std::string text_field(const std::string& name, int id) {
    return "<Field><Name>" + name + "</Name><ID>" + std::to_string(id) +
           "</ID><DataType>TEXT</DataType><FieldType>NORMAL</FieldType></Field>\n";
}

/// A calculation field with the given calculation content.
inline std::string calc_field(const std::string& name, int id, const std::string& calculation) {
    return "<Field><Name>" + name + "</Name><ID>" + std::to_string(id) +
           "</ID><DataType>NUMBER</DataType><FieldType>CALCULATED</FieldType><Calculation>" +
           calculation + "</Calculation></Field>\n";
}

/// A script element with the given steps.
inline std::string script_element(const std::string& name, int id, const std::string& steps) {
    return "<Script><Name>" + name + "</Name><ID>" + std::to_string(id) + "</ID>" + steps +
           "</Script>\n";
}

/// One step with a command and the given content.
inline std::string step(const std::string& command, const std::string& content = "") {
    return "<Step><Command>" + command + "</Command>" + content + "</Step>";
}

inline std::string chunk(const std::string& text) {
    return "<Chunk>" + text + "</Chunk>";
}

inline std::string catalog(const std::string& tag, const std::string& content) {
    return "<" + tag + ">\n" + content + "</" + tag + ">\n";
}

/// Number of times `what` occurs in `text`.
inline int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + what.size()))
        ++n;
    return n;
}

} // namespace qv::test
