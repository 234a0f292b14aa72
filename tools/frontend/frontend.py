#!/usr/bin/env python3
"""Stand-in front end of Quorvane: runs a whole analysis of a folder of design reports.

    python3 tools/frontend/frontend.py REPORTS REPORT_ROOT [options]

REPORTS is a folder of FileMaker design reports (UTF-16LE ".xml" files); REPORT_ROOT is the folder
that receives the report. In a work folder (default: REPORT_ROOT followed by ".work") the script

 1. links quorvane_xml_util, writes its two input files ("Quorvane xml_files_path",
    "Quorvane xml_directory_list"), runs it and reads its lists; a report it rejects stops the run
    with the utility's error report;
 2. creates the report-root tree (Details/html, Details/QuorvaneExtras, Details/File_<n>/Script,
    Field, Relation, Layout), copies the static files and writes the beginning of "Index2.html";
 3. writes the project file "Quorvane_dat.tab" (Windows-1252) next to a link to quorvane_engine,
    runs the engine with standard input from /dev/null, and prints where the outputs are.

Only the Python standard library is used.
"""
import argparse
import datetime
import os
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent
STATIC = HERE / "static"

UTILITY = "quorvane_xml_util"
ENGINE = "quorvane_engine"
PROJECT_FILE = "Quorvane_dat.tab"
PATH_FILE = "Quorvane xml_files_path"
DIRECTORY_LIST = "Quorvane xml_directory_list"
XML_LIST = "Quorvane xml_file_list"
FMP_LIST = "Quorvane fmp_file_list"
ERROR_REPORT = "Quorvane xml_file_errors"
DONE_MARKER = "Quorvane_xml_util_done"
EMPTY_ERROR_REPORT = b"Start of Error Report\r\nEnd of Error Report\r\n"

# The error/warning categories a project can switch on, by their option key.
CATEGORIES = ["SCR_ERR", "FILE_MISSG", "LDG_TRLG_BLNK", "EMB_PER", "HAS_HALT", "LAY_DEP",
              "HAS_DEL", "MAC_DEP", "WIN_DEP", "USES_SQL"]
KINDS = ["Script", "Field", "Relation", "Layout"]
MAX_SEARCH_TERMS = 100
UTILITY_TIMEOUT_SECONDS = 600


class Stop(Exception):
    """Ends the run with a message for the user."""


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        prog="frontend.py",
        description="Runs the XML utility and the engine on a folder of FileMaker design reports.",
        formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog="Categories: " + ", ".join(CATEGORIES) + " (all switched on unless --disable).")
    parser.add_argument("reports", help="folder holding the design reports (.xml, UTF-16LE)")
    parser.add_argument("report_root", help="folder that receives the report")
    parser.add_argument("--report", action="append", default=[], metavar="NAME",
                        help="a report file name in REPORTS, in project order (repeatable; "
                             "default: every .xml file of REPORTS in name order)")
    parser.add_argument("--work", metavar="DIR",
                        help="work folder for the two programs (default: REPORT_ROOT.work)")
    parser.add_argument("--build", metavar="DIR", default=str(REPO / "build"),
                        help="build folder holding engine/%s and xmlutil/%s (default: %%(default)s)"
                             % (ENGINE, UTILITY))
    parser.add_argument("--engine", metavar="PATH", help="the engine program (overrides --build)")
    parser.add_argument("--xml-util", metavar="PATH", help="the XML utility (overrides --build)")

    custom = parser.add_argument_group("project information (the \"--CUSTOM--\" texts)")
    custom.add_argument("--title", help="project title (default: the name of REPORTS)")
    custom.add_argument("--client", default="", help="client")
    custom.add_argument("--programmer", default="", help="programmer")
    custom.add_argument("--comments", default="", help="comments")
    custom.add_argument("--version", default="", help="version of the analysed project")
    custom.add_argument("--date", help="date shown in the report (default: today, YYYY-MM-DD)")

    options = parser.add_argument_group("outputs and analysis")
    options.add_argument("--html-report", choices=["yes", "no"], default="yes",
                         help="write the HTML report (default: %(default)s)")
    options.add_argument("--xml-summary", choices=["yes", "no"], default="yes",
                         help="write Summary.xml (default: yes)")
    options.add_argument("--xml-objects", choices=["yes", "no"], default="yes",
                         help="write Objects.xml (default: yes)")
    options.add_argument("--output-limit", type=int, default=10000,
                         help="most entries of a cascade (default: %(default)s)")
    options.add_argument("--search", action="append", default=[], metavar="TERM",
                         help="a search term (repeatable, at most %d)" % MAX_SEARCH_TERMS)
    options.add_argument("--search-comments", action="store_true",
                         help="search the text of comment steps too")
    options.add_argument("--disable", action="append", default=[], metavar="CATEGORY",
                         choices=CATEGORIES, help="switch a category off (repeatable)")
    for kind, plural in (("script", "scripts"), ("field", "fields"),
                         ("relation", "relationships"), ("layout", "layouts")):
        options.add_argument("--no-%s-pages" % kind, action="store_true",
                             help="no detail pages of %s for any file" % plural)
    return parser.parse_args(argv)


# ---- Programs and folders -------------------------------------------------------------------------

def find_program(explicit, build, relative):
    path = pathlib.Path(explicit) if explicit else pathlib.Path(build) / relative
    if not path.is_file() or not os.access(path, os.X_OK):
        raise Stop("cannot find the program %s (build first: bash tools/build.sh)" % path)
    return path.resolve()


def place_program(program, folder, name):
    """A link named `name` in `folder` to `program` (a copy where links are not possible)."""
    target = folder / name
    if target.is_symlink() or target.exists():
        target.unlink()
    try:
        target.symlink_to(program)
    except OSError:
        shutil.copy2(program, target)
    return target


def run_program(program, folder, timeout=None):
    """Runs a program placed in `folder` from there, standard input from /dev/null."""
    with open(os.devnull, "rb") as nothing:
        return subprocess.run([str(program)], cwd=str(folder), stdin=nothing, timeout=timeout)


# ---- The XML utility ------------------------------------------------------------------------------

def listed_reports(reports, names):
    if names:
        for name in names:
            if "/" in name or "\n" in name or "\r" in name:
                raise Stop("--report takes a file name in the reports folder, not %r" % name)
        return names
    found = sorted(entry.name for entry in reports.iterdir()
                   if entry.is_file() and entry.name.lower().endswith(".xml"))
    if not found:
        raise Stop("no .xml design report in %s" % reports)
    return [name for name in found if "\n" not in name and "\r" not in name]


def run_utility(utility, work, reports, names):
    """Runs the utility on the listed reports; returns the pairs (report name, FileMaker name)."""
    place_program(utility, work, UTILITY)
    for stale in (DONE_MARKER, XML_LIST, FMP_LIST, ERROR_REPORT):
        if (work / stale).is_file():
            (work / stale).unlink()
    (work / PATH_FILE).write_bytes(os.fsencode(str(reports)) + b"/\r\n")
    (work / DIRECTORY_LIST).write_bytes(
        b"".join(os.fsencode(name) + b"\r\n" for name in names))

    print("Checking %d design report(s) with the XML utility ..." % len(names), flush=True)
    try:
        status = run_program(work / UTILITY, work, UTILITY_TIMEOUT_SECONDS).returncode
    except subprocess.TimeoutExpired:
        raise Stop("the XML utility did not finish within %d seconds" % UTILITY_TIMEOUT_SECONDS)

    errors = (work / ERROR_REPORT).read_bytes() if (work / ERROR_REPORT).is_file() else b""
    if status != 0 or not (work / DONE_MARKER).is_file():
        raise Stop("the XML utility could not check the reports (status %d).\n%s"
                   % (status, errors.decode("latin-1").replace("\r\n", "\n")))
    if errors != EMPTY_ERROR_REPORT:
        raise Stop("the XML utility rejected design reports; its error report (%s) says:\n%s"
                   % (work / ERROR_REPORT, errors.decode("latin-1").replace("\r\n", "\n")))

    accepted = (work / XML_LIST).read_bytes().split(b"\r\n")[:-1]
    fmp_bytes = (work / FMP_LIST).read_bytes()
    fmp_names = fmp_bytes.split(b"\r\n") if fmp_bytes else []
    if len(accepted) != len(fmp_names):
        raise Stop("the XML utility's two lists do not match (%d reports, %d FileMaker files)"
                   % (len(accepted), len(fmp_names)))
    passed_over = [name for name in names if os.fsencode(name) not in accepted]
    if passed_over:
        raise Stop("the XML utility passed over these names (a report name must end in lower-case "
                   "\".xml\" and must not be \"Database Report.xml\"): " + ", ".join(passed_over))
    if not accepted:
        raise Stop("the XML utility accepted no design report")
    for report, fmp_name in zip(accepted, fmp_names):
        print("  %s: FileMaker file %s" % (report.decode("latin-1"), fmp_name.decode("latin-1")))
    return list(zip(accepted, fmp_names))


# ---- The project file -----------------------------------------------------------------------------

def project_text(value, what):
    """A text of the project file: Windows-1252 bytes on one line."""
    if "\n" in value or "\r" in value:
        raise Stop("%s must be one line" % what)
    try:
        return value.encode("cp1252")
    except UnicodeEncodeError as error:
        raise Stop("%s: %r cannot be written in Windows-1252"
                   % (what, error.object[error.start:error.end]))


def project_file_bytes(args, report_root, reports, accepted):
    yes_no = lambda on: b"yes" if on else b"no"
    lines = [b"--BEGIN--", b"--ENVIRONMENT--",
             b"ReportRoot: " + os.fsencode(str(report_root)),
             b"XMLinputPath: " + os.fsencode(str(reports)) + b"/", b""]

    lines.append(b"--FILES--")
    lines += [fmp_name for _, fmp_name in accepted]
    lines.append(b"")

    custom = [("Client", args.client, "--client"), ("Project", args.title, "--title"),
              ("Programmer", args.programmer, "--programmer"),
              ("Comments", args.comments, "--comments"), ("Version", args.version, "--version"),
              ("Date", args.date, "--date")]
    lines.append(b"--CUSTOM--")
    lines += [key.encode() + b": " + project_text(value, option) for key, value, option in custom]
    lines.append(b"")

    lines.append(b"--OPTIONS--")
    lines += [b"HTML_RPT: " + args.html_report.encode(),
              b"XML_SUMM: " + args.xml_summary.encode(),
              b"XML_OBJS: " + args.xml_objects.encode(),
              b"OUTPUT_LIMIT:" + str(args.output_limit).encode(),
              b"Search Comments: " + yes_no(args.search_comments)]
    lines += [code.encode() + b": " + yes_no(code not in args.disable) for code in CATEGORIES]
    lines.append(b"")

    if len(args.search) > MAX_SEARCH_TERMS:
        raise Stop("at most %d search terms" % MAX_SEARCH_TERMS)
    lines.append(b"--SEARCH--")
    for term in args.search:
        if not term:
            raise Stop("a search term must not be empty")
        lines.append(project_text(term, "search term"))
    lines.append(b"")

    # Per file: scripts, fields, relationships, layouts; the group's fifth line is the next name
    # or the empty line that ends the section.
    flags = [yes_no(not args.no_script_pages), yes_no(not args.no_field_pages),
             yes_no(not args.no_relation_pages), yes_no(not args.no_layout_pages)]
    lines.append(b"--HTML_OPTIONS--")
    for _, fmp_name in accepted:
        lines.append(fmp_name)
        lines += flags
    lines.append(b"")

    lines.append(b"--XMLINPUT--")
    lines += [report for report, _ in accepted]
    return b"".join(line + b"\r\n" for line in lines)


# ---- The report root ------------------------------------------------------------------------------

def lay_out_report_root(report_root, file_count):
    details = report_root / "Details"
    for folder in ("html", "QuorvaneExtras"):
        (details / folder).mkdir(parents=True, exist_ok=True)
    for number in range(1, file_count + 1):
        for kind in KINDS:
            (details / ("File_%d" % number) / kind).mkdir(parents=True, exist_ok=True)
    # The static files, laid out as in the report root; "Index2.html" is written afresh on every
    # run, since the engine appends its footer and closing tags to it.
    for source in sorted(STATIC.rglob("*")):
        if source.is_file():
            target = report_root / source.relative_to(STATIC)
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(source, target)


# ---- The run --------------------------------------------------------------------------------------

def main(argv):
    args = parse_arguments(argv)
    reports = pathlib.Path(args.reports).resolve()
    report_root = pathlib.Path(args.report_root).resolve()
    work = pathlib.Path(args.work).resolve() if args.work else report_root.with_name(
        report_root.name + ".work")
    if not reports.is_dir():
        raise Stop("%s is not a folder" % reports)
    if args.title is None:
        args.title = reports.name
    if args.date is None:
        args.date = datetime.date.today().isoformat()

    utility = find_program(args.xml_util, args.build, pathlib.Path("xmlutil") / UTILITY)
    engine = find_program(args.engine, args.build, pathlib.Path("engine") / ENGINE)
    work.mkdir(parents=True, exist_ok=True)
    report_root.mkdir(parents=True, exist_ok=True)

    accepted = run_utility(utility, work, reports, listed_reports(reports, args.report))
    project = project_file_bytes(args, report_root, reports, accepted)
    lay_out_report_root(report_root, len(accepted))
    (work / PROJECT_FILE).write_bytes(project)
    place_program(engine, work, ENGINE)

    print("Running the engine on %s ..." % (work / PROJECT_FILE), flush=True)
    status = run_program(work / ENGINE, work).returncode
    print()
    outputs = [("Summary.xml", report_root / "Summary.xml"),
               ("Objects.xml", report_root / "Objects.xml"),
               ("Index2.html", report_root / "Index2.html")]
    if args.html_report == "yes":
        outputs.append(("Dashboard", report_root / "Details" / "html" / "Dashboard_Structure.html"))
    for name, path in outputs:
        print("%-12s %s" % (name + ":", path if path.is_file() else "(not written)"))
    if status != 0:
        raise Stop("the engine stopped with status %d (its messages are above)" % status)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except Stop as stop:
        print("frontend: %s" % stop, file=sys.stderr)
        sys.exit(1)
