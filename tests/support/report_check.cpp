/*
 * Gathers every ".html" file under the report root whose relative path is absent from the static
 * folder, sorts the list, then checks each page's relative links and line ends in turn. After
 * that, one xmllint run over the whole list checks the markup. All findings go into the one
 * ReportCheck that is returned, so a caller sees every fault at once rather than only the first.
 */
#include "tests/support/report_check.h"

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

namespace qv::test {

namespace fs = std::filesystem;

namespace {

bool is_relative_link(const std::string& target) {
    static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    return !target.empty() && target[0] != '/' && !std::regex_search(target, scheme);
}

/// The anchors a page offers: `name="..."` and `id="..."` values.
std::set<std::string> anchors_of(const std::string& page) {
    // The match ignores case, so NAME= and ID= count as well.
    static const std::regex anchor("(?:name|id)=\"([^\"]*)\"", std::regex::icase);
    std::set<std::string> names;
    for (std::sregex_iterator it(page.begin(), page.end(), anchor), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

bool is_pending(const std::string& target, const std::vector<std::regex>& pending) {
    for (const std::regex& pattern : pending)
        if (std::regex_search(target, pattern))
            return true;
    return false;
}

// A target "f2.html#3_S12" splits into the file part "f2.html" and the fragment "3_S12". A bare
// "#3_S12" has an empty file part and resolves to the page itself.
void check_links(const fs::path& page, const std::string& text,
                 const std::vector<std::regex>& pending, ReportCheck& result) {
    static const std::regex link("(?:href|src)\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
        const std::string target = (*it)[1];
        if (!is_relative_link(target) || is_pending(target, pending))
            continue;
        ++result.links;
        const auto hash = target.find('#');
        const std::string file_part = target.substr(0, hash);
        const fs::path resolved =
            file_part.empty() ? page : (page.parent_path() / file_part).lexically_normal();
        // A link to a missing file gives one problem, and its fragment is not looked at.
        if (!fs::is_regular_file(resolved)) {
            result.problems.push_back(page.string() + ": link to missing " + target);
            continue;
        }
        if (hash == std::string::npos)
            continue;
        const std::string fragment = target.substr(hash + 1);
        // The target page is read and scanned again for every fragment link into it.
        if (anchors_of(read_file(resolved.string())).count(fragment) != 0)
            continue;
        result.problems.push_back(page.string() + ": no anchor for " + target);
    }
}

void check_line_ends(const fs::path& page, const std::string& text, ReportCheck& result) {
    // Every '\n' must come right after '\r'. The at == 0 test keeps the check from reading before
    // the text. Only the first bad line of a page is reported.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        if (at == 0 || text[at - 1] != '\r') {
            result.problems.push_back(page.string() + ": a line ends without CR LF");
            return;
        }
    // An empty page passes both checks.
    if (!text.empty() && text.back() != '\n')
        result.problems.push_back(page.string() + ": the last line has no line end");
}

// xmllint prints "<file>:<line>: HTML parser error : <message>", then the source line and a caret
// line; each complaint becomes "file: message | source line".
void check_with_parser(const std::vector<std::string>& pages, ReportCheck& result) {
    if (pages.empty())
        return;
    std::vector<std::string> args = {"--html", "--noout"};
    args.insert(args.end(), pages.begin(), pages.end());
    const ProgramRun run = run_program("/usr/bin/xmllint", fs::temp_directory_path(), args);
    std::istringstream lines(run.err);
    std::string line;
    while (std::getline(lines, line)) {
        const auto marker = line.find(": HTML parser ");
        if (marker == std::string::npos)
            continue;
        // The message is the text after the " : " that follows the marker. The next stderr line is
        // taken as the source line. The caret line after it has no marker and is skipped.
        const std::string message = line.substr(line.find(" : ", marker) + 3);
        std::string source;
        std::getline(lines, source);
        const std::string complaint = message + " | " + source;
        const auto& known = known_parser_complaints();
        if (std::find(known.begin(), known.end(), complaint) != known.end())
            result.tolerated.push_back(line.substr(0, marker) + ": " + complaint);
        else
            result.problems.push_back(line.substr(0, marker) + ": " + complaint);
    }
    // A nonzero exit with no parser line is reported with all of stderr. This happens when xmllint
    // could not start, since the child then exits with 127.
    if (run.exit_status != 0 && run.err.find(": HTML parser ") == std::string::npos)
        result.problems.push_back("xmllint failed: " + run.err);
}

} // namespace

const std::vector<std::string>& known_parser_complaints() {
    static const std::vector<std::string> complaints = {
        "Unexpected end tag : tr | </tr>",
        "Unexpected end tag : p | <p><hr/></p>",
        "Unexpected end tag : p | </div></p>",
    };
    return complaints;
}

ReportCheck check_report(const std::string& report_root, const std::string& static_root,
                         const std::vector<std::string>& pending) {
    ReportCheck result;
    // Each pending text is built as an ECMAScript regular expression, and a malformed one throws
    // std::regex_error here.
    const std::vector<std::regex> pending_patterns(pending.begin(), pending.end());
    std::vector<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(report_root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".html")
            continue;
        const fs::path relative = fs::relative(entry.path(), report_root);
        // Here a file already in the static folder is taken as the front end's own and is not
        // checked.
        if (fs::exists(fs::path(static_root) / relative))
            continue;
        written.push_back(entry.path().string());
    }
    // The sort gives the problems, and the xmllint arguments, the same order on every run.
    std::sort(written.begin(), written.end());
    for (const std::string& page : written) {
        const std::string text = read_file(page);
        check_links(page, text, pending_patterns, result);
        check_line_ends(page, text, result);
    }
    check_with_parser(written, result);
    result.pages = static_cast<int>(written.size());
    return result;
}

} // namespace qv::test
