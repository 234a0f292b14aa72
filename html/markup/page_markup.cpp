#include "html/markup/page_markup.h"

#include "settings/project_settings.h"
#include "settings/tables.h"

#include <string_view>

namespace qv {

namespace {

/// The rights notice under the footer's first line, the same on every page of every run: the
/// holder of the rights, then the reservation of all rights, one line each.
constexpr const char* rights_notice = "\nCopyright Quorvane.<br/>\nAll rights reserved.";

} // namespace

std::string html_footer() {
    std::string text;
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
    text += rights_notice;
    text += para_end_string;
    text += newline_string;
    return text;
}

std::string html_page_end() {
    std::string text = html_footer();
    text += body_close;
    text += html_close;
    return text;
}

std::string html_title() {
    std::string text;
    text += title_start_string;
    text += "\n";
    text += title_prefix;
    text += project_title;
    text += "\n";
    text += title_end_string;
    text += "\n";
    return text;
}

std::string span_open(std::string_view css_class) {
    std::string text(span_class_open);
    text += css_class;
    text += tag_end_string;
    return text;
}

std::string span_open_str(const std::string& css_class) {
    return span_open(css_class);
}

std::string span_close() {
    return "</span>\n";
}

} // namespace qv
