#include "html/framework/page_markup.h"

#include "settings/project_settings.h"
#include "settings/tables.h"

#include <string_view>

namespace qv {

namespace {

/// The notice line under the footer's first line, the same on every page of every run.
constexpr const char* footer_notice =
    "\nQuorvane&trade; analyses FileMaker Pro design reports; the "
    "database files are not changed.";

// Fills `text` with the start tag of a span of the CSS class.
const std::string& build_span_open(std::string& text, std::string_view css_class) {
    text.clear();
    text += span_class_open;
    text += css_class;
    text += tag_end_string;
    return text;
}

} // namespace

const std::string& html_footer() {
    static std::string text;
    text.clear();
    text += "\n<p class=\"";
    text += footer_class;
    text += tag_end_string;
    text += "\nReport generated from Quorvane&trade; ";
    text += version_text;
    text += " on ";
    text += project_date;
    text += ".";
    text += br_string;
    text += "\n";
    text += footer_notice;
    text += para_end_string;
    text += newline_string;
    return text;
}

const std::string& html_page_end() {
    static std::string text;
    text = html_footer();
    text += body_close;
    text += html_close;
    return text;
}

const std::string& html_title() {
    static std::string text;
    text.clear();
    text += title_start_string;
    text += "\n";
    text += title_prefix;
    text += project_title;
    text += "\n";
    text += title_end_string;
    text += "\n";
    return text;
}

// Each span opener keeps its own buffer, so the results of the two can be joined in one expression.
const std::string& span_open(const char* css_class) {
    static std::string text;
    return build_span_open(text, css_class);
}

const std::string& span_open_str(const std::string& css_class) {
    static std::string text;
    return build_span_open(text, css_class);
}

const std::string& span_close() {
    static const std::string text = "</span>\n";
    return text;
}

} // namespace qv
