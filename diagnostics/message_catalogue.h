#pragma once
/// \file
/// The catalogue of numbered messages behind `report_err_warn`: one row per code that has a
/// message, with its text template and whether it ends the run. Codes without a row have no
/// message.
///
/// Text templates are written as the message reads on the error stream, with these place holders:
/// "{a}", "{b}", "{c}" for the three texts, "{15}" and "{17}" for runs of 15 and 17 blanks, and
/// "{eol}" for an end of line inside the message (newline and flush). The final end of line is not
/// part of the template. No message holds a literal "{".

#include <string>

namespace qv {

struct CatalogueMessage {
    int code;
    bool fatal;       ///< ends the run (fatal tail) instead of returning (common tail)
    const char* text; ///< template, see above
};

/// The row of `code`, or nullptr when the code has no message.
const CatalogueMessage* find_catalogue_message(int code);

/// The message's bytes with the texts put in ("{eol}" becomes "\n"), without the final end of line.
/// The texts are written as they are: a place holder inside a, b or c is not expanded.
std::string message_text(const CatalogueMessage& message, const std::string& a,
                         const std::string& b, const std::string& c);

} // namespace qv
