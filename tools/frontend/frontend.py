#!/usr/bin/env python3
"""Stand-in front end of Quorvane: runs a whole analysis of a folder of design reports.

    python3 tools/frontend/frontend.py REPORTS REPORT_ROOT [options]

REPORTS is a folder of FileMaker design reports (UTF-16LE ".xml" files); REPORT_ROOT is the folder
that receives the report (an existing folder, or a new one in an existing folder). Before anything
is written the script checks what it is given: folders that exist (or can be made) and can be
written, no empty path, and no line break or control character in a path, a report name or a
text. It writes nothing through a symbolic link: a name it writes in the report root or the work
folder, or a folder on the way to one, that is a link stops the run (the two program links it
replaces excepted). Each folder is opened relative to the one above it, each file relative to its
folder, and only the folders being written stay open, so a project of any size needs few
descriptors. Every file it writes is made anew: the name is removed, then a new file created
(O_EXCL), so another name of the old file (a hard link, as a backup made with `cp -al` has) keeps
its bytes, and nothing at the name (a FIFO) can hold the run.

Before it writes in either it locks the work folder and then the report root, each made when missing
(exclusive locks, not waited for), so that a folder another run is using stops the run; a work
folder that is the report root itself (the same folder, however named) is locked once, and that one
descriptor serves as the root. It keeps both until the engine has ended, and hands the root to the
engine: the engine inherits the locked descriptor, named by QUORVANE_ROOT_FD, checks through it that
the root its project file names is that very folder, and locks through it, so there is no moment in
which another run can take the root or rewrite the work folder (the descriptor is handed also where
the file system gives no lock). A fault found before the utility runs ends the run with one line on
the error stream and status 1, nothing written; a later one (a report the utility rejects, a link
made while it ran, an engine that fails, is ended by a signal or leaves out an output it was asked
for) ends it the same way, leaving what was written so far. Ctrl-C ends it with one line and status
130, a program it started killed first. In a work folder (default: REPORT_ROOT followed by ".work",
which must not be a symbolic link; a folder named with --work may be one, followed once before the
lock) the script

 1. links quorvane_xml_util, removes what an earlier run of it left, writes its two input files
    ("Quorvane xml_files_path", "Quorvane xml_directory_list"), runs it and reads its lists and
    error report: only plain files (a link, a FIFO or a folder there stops the run), a line at a
    time, none read whole (a line of more than 64 KiB, or a list of more lines than reports given,
    stops it); a report it rejects stops the run with the utility's error report;
 2. creates the report-root tree (Details/html, Details/QuorvaneExtras, Details/File_<n>/Script,
    Field, Relation, Layout), copies the static files, writes the beginning of "Index2.html" anew
    and removes the other outputs switched on that an earlier run left (Summary.xml, Objects.xml,
    the dashboard; a link there is removed, not followed);
 3. writes the project file "Quorvane_dat.tab" (Windows-1252) as a new file next to a link to
    quorvane_engine, and hands the engine the descriptor it wrote it through, named by
    QUORVANE_PROJECT_FD, so the engine reads the file written whatever the name leads to by then;
    runs the engine with standard input from /dev/null; checks, through the locked root's
    descriptor and not by path, that this run's engine wrote each output switched on (Summary.xml,
    Objects.xml, the dashboard, and "Index2.html" only when it is still the file written, grown);
    and prints where the outputs are, "(not written)" for one switched off or not written by this
    run, and which page to open: "Quorvane.html" in REPORT_ROOT, which shows the dashboard and
    "Index2.html" in one window.

Each program run is the one found (--build, --engine, --xml-util), started in the work folder
that was locked, made current through the descriptor that holds the lock (never by its path, which
another account may have pointed elsewhere since), under the name of its link there ("./" and the
name), from which it finds its folder and input files; a program put in place of the link is never
run. The links stay for a user who runs a program again from there. The utility is handed neither
descriptor.

A FileMaker file name or a search term that equals a section header of the project file
("--XMLINPUT--", ...) stops the run: the engine would take the lines after it for report names.

Search terms are written in the form the engine matches: a character beyond ASCII as a numeric
character reference ("&#233;"), `& < > "` as "&amp;", "&lt;", "&gt;", "&quot;"; a reference already
written so is kept as it stands.

Only the Python standard library is used.
"""
import argparse
import contextlib
import datetime
import errno
import fcntl
import os
import pathlib
import re
import signal
import stat
import subprocess
import sys
import tempfile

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
UTILITY_OUTPUTS = (DONE_MARKER, XML_LIST, FMP_LIST, ERROR_REPORT)
EMPTY_ERROR_REPORT = b"Start of Error Report\r\nEnd of Error Report\r\n"
# Bounds on what the utility leaves, so that no output of it is read whole: the longest line, and
# the most lines of its error report per report given (an entry takes at most five) beyond its own.
LINE_LIMIT = 64 * 1024
ERROR_LINES_PER_REPORT = 8
ERROR_LINES_MORE = 16
# The page a user opens: it shows the dashboard and "Index2.html" in one window.
OUTER_PAGE = "Quorvane.html"
# The engine's outputs, relative to the report root; the front end writes the beginning of
# "Index2.html", to which the engine appends.
SUMMARY = "Summary.xml"
OBJECTS = "Objects.xml"
INDEX2 = "Index2.html"
DASHBOARD = "Details/html/Dashboard_Structure.html"

# The error/warning categories a project can switch on, by their option key, with the page of the
# report's "Errors/Warnings" list that each one fills.
CATEGORY_PAGES = [
    ("SCR_ERR", "Fatal Errors", "FatalErrors.html"),
    ("FILE_MISSG", "Calls to Missing Files", "MissingFileRefs.html"),
    ("LDG_TRLG_BLNK", "Names with Leading/Trailing Blank", "LdgTrlgBlnk.html"),
    ("EMB_PER", "Object Names with Embedded Period", "EmbedPeriod.html"),
    ("HAS_HALT", "Halt Statements", "HaltStatements.html"),
    ("LAY_DEP", "Layout Dependencies", "LayoutDependent.html"),
    ("HAS_DEL", "Delete Statements", "DeleteStatements.html"),
    ("MAC_DEP", "Mac Dependencies", "MacDependent.html"),
    ("WIN_DEP", "Win Dependencies", "WinDependent.html"),
    ("USES_SQL", "SQL Statements", "SQLstatements.html"),
]
CATEGORIES = [code for code, _, _ in CATEGORY_PAGES]
KINDS = ["Script", "Field", "Relation", "Layout"]
MAX_SEARCH_TERMS = 100
# The project file's section headers. A line of a section that equals one (a FileMaker file name,
# a search term) would be taken for it: the engine reads the report names after the first line
# "--XMLINPUT--" of the file.
SECTION_HEADERS = (b"--BEGIN--", b"--ENVIRONMENT--", b"--FILES--", b"--CUSTOM--", b"--OPTIONS--",
                   b"--SEARCH--", b"--HTML_OPTIONS--", b"--XMLINPUT--")
UTILITY_TIMEOUT_SECONDS = 600


class Stop(Exception):
    """Ends the run with a message for the user."""


class ArgumentParser(argparse.ArgumentParser):
    """Reports a wrong option as every other fault is reported: one line and status 1."""

    def error(self, message):
        raise Stop("%s (see --help)" % message)


def category_help():
    width = max(len(code) for code in CATEGORIES)
    lines = ["error/warning categories (all switched on unless --disable), each with the page it "
             "fills\nunder Details/QuorvaneExtras (the \"Errors/Warnings\" list opens them):"]
    lines += ["  %-*s  \"%s\" (%s)" % (width, code, title, page) for code, title, page in
              CATEGORY_PAGES]
    return "\n".join(lines)


def parse_arguments(argv):
    parser = ArgumentParser(
        prog="frontend.py",
        description="Runs the XML utility and the engine on a folder of FileMaker design reports; "
                    "the report opens at REPORT_ROOT/" + OUTER_PAGE + ".",
        formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog=category_help())
    parser.add_argument("reports", help="folder holding the design reports (.xml, UTF-16LE)")
    parser.add_argument("report_root", help="folder that receives the report (an existing folder, "
                                            "or a new one in an existing folder)")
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
                         help="a search term, as the pages show the text: \"Pr\u00e9nom\", "
                              "\"Parts & Labour\" (repeatable, at most %d); the report's "
                              "\"Search Results\" list opens the page of each" % MAX_SEARCH_TERMS)
    options.add_argument("--search-comments", action="store_true",
                         help="search the text of comment steps too")
    options.add_argument("--disable", action="append", default=[], metavar="CATEGORY",
                         choices=CATEGORIES, help="switch a category off (repeatable; see below)")
    for kind, plural in (("script", "scripts"), ("field", "fields"),
                         ("relation", "relationships"), ("layout", "layouts")):
        options.add_argument("--no-%s-pages" % kind, action="store_true",
                             help="no detail pages of %s for any file" % plural)
    return parser.parse_args(argv)


# ---- What the user gives --------------------------------------------------------------------------

# Line breaks and control characters: C0, DEL, C1 and the two Unicode line separators.
CONTROL = re.compile("[\x00-\x1f\x7f-\x9f\u2028\u2029]")


def one_line(value, what):
    """`value` when it holds no line break or control character; else stops naming it."""
    if CONTROL.search(value):
        raise Stop("%s must not hold a line break or control character: %r" % (what, value))
    return value


def path_text(text, what):
    """`text` when it names a path: not empty (an unset shell variable is no folder) and on one
    line."""
    if not text:
        raise Stop("%s must not be empty" % what)
    return one_line(text, what)


def writable(folder):
    """True when a file can be made in `folder` (tried, so that it holds for every user)."""
    try:
        handle, probe = tempfile.mkstemp(dir=str(folder), prefix=".frontend-probe-")
    except OSError:
        return False
    os.close(handle)
    os.unlink(probe)
    return True


def checked_reports_folder(text):
    folder = pathlib.Path(path_text(text, "the reports folder path")).absolute()
    if not folder.exists():
        raise Stop("the reports folder %s does not exist" % folder)
    if not folder.is_dir():
        raise Stop("the reports folder %s is not a folder" % folder)
    if not os.access(str(folder), os.R_OK | os.X_OK):
        raise Stop("the reports folder %s cannot be read" % folder)
    return resolved(folder, "the reports folder path")


def checked_output_folder(text, what):
    """A folder that exists and can be written, or that can be made in such a folder; nothing is
    made here."""
    folder = pathlib.Path(path_text(text, what + " path")).absolute()
    if folder.exists() or folder.is_symlink():
        if not folder.exists():
            raise Stop("%s %s is a symbolic link to nothing" % (what, folder))
        if not folder.is_dir():
            raise Stop("%s %s is not a folder" % (what, folder))
        if not writable(folder):
            raise Stop("%s %s cannot be written" % (what, folder))
        return resolved(folder, what + " path")
    parent = folder.parent
    if not parent.is_dir():
        raise Stop("%s %s does not exist, nor does the folder %s to make it in"
                   % (what, folder, parent))
    if not writable(parent):
        raise Stop("%s %s does not exist and cannot be made in %s" % (what, folder, parent))
    return resolved(parent, what + " path") / folder.name


def resolved(folder, what):
    """The folder's path with its links followed, which must hold no control character either."""
    path = folder.resolve()
    one_line(str(path), what)
    return path


# ---- Writing without following a link -------------------------------------------------------------
#
# The report root and the work folder may be named through a link (they are resolved above), but
# nothing the run writes inside them may be one: a link there would carry the writes elsewhere. The
# names are checked before the first write, and every write is made so that a link planted after
# the check fails it instead of being followed.

FOLDER, FILE, REPLACED = "folder", "file", "replaced"
OPEN_FOLDER = os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW | os.O_CLOEXEC
# Non-blocking, so that a FIFO in the way does not hold the run.
OPEN_TO_READ = os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC


def link_met(path):
    return Stop("a name the run writes is a symbolic link: %s" % path)


def refuse_links(base, names):
    """Stops when a name of `names` (relative path -> FOLDER, FILE or REPLACED) below `base`, or a
    folder on the way to it, is a link or is in the way (a file where a folder is made, a folder
    or other non-file where a file is written). REPLACED names are unlinked before they are
    written, so a link there is no fault."""
    for relative, kind in names.items():
        path = base
        parts = pathlib.PurePath(relative).parts
        for position, part in enumerate(parts):
            path = path / part
            try:
                mode = os.lstat(str(path)).st_mode
            except FileNotFoundError:
                break
            last = position == len(parts) - 1
            if stat.S_ISLNK(mode):
                if last and kind == REPLACED:
                    break
                raise link_met(path)
            if not last or kind == FOLDER:
                if not stat.S_ISDIR(mode):
                    raise Stop("the run makes a folder where a file stands: %s" % path)
            elif stat.S_ISDIR(mode) or kind == FILE and not stat.S_ISREG(mode):
                raise Stop("the run writes a file where no plain file stands: %s" % path)


def make_folder(path):
    """Makes the folder at `path` when none is there; True when it made it."""
    try:
        os.mkdir(str(path))
    except FileExistsError:
        return False
    return True


class Writer:
    """Writes below a folder: each folder on the way to a name is opened relative to the one above
    it without following a link, and every file is opened relative to its folder without following
    a link. Only the base and the chain of folders last written in stay open (a folder is closed
    once the writes go elsewhere), so a project of any size needs few descriptors."""

    def __init__(self, path, base=None):
        """`base`, when given, is a descriptor of the folder at `path` (the writer uses a copy)."""
        self.path = path
        self.base = os.dup(base) if base is not None else self.opened(None, path, path)
        # The open folders below the base, outermost first: (name, descriptor).
        self.chain = []

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close_chain(0)
        os.close(self.base)

    def close_chain(self, kept):
        while len(self.chain) > kept:
            os.close(self.chain.pop()[1])

    def opened(self, parent, name, path):
        try:
            return os.open(str(name), OPEN_FOLDER, dir_fd=parent)
        except OSError as error:
            if error.errno not in (errno.ENOTDIR, errno.ELOOP):
                raise
            if os.path.islink(str(path)):
                raise link_met(path)
            raise Stop("the run makes a folder where a file stands: %s" % path)

    def folder(self, relative):
        """The descriptor of the folder `relative` below the base, made where none is."""
        parts = pathlib.PurePath(relative).parts
        kept = 0
        while kept < min(len(parts), len(self.chain)) and self.chain[kept][0] == parts[kept]:
            kept += 1
        self.close_chain(kept)
        for position in range(kept, len(parts)):
            parent = self.chain[-1][1] if self.chain else self.base
            try:
                os.mkdir(parts[position], dir_fd=parent)
            except FileExistsError:
                pass
            path = self.path.joinpath(*parts[:position + 1])
            self.chain.append((parts[position], self.opened(parent, parts[position], path)))
        return self.chain[-1][1] if self.chain else self.base

    def write(self, relative, data, mode=0o666):
        """Writes the file `relative` as `create` does and closes it; returns its status."""
        descriptor = self.create(relative, data, mode)
        try:
            return os.fstat(descriptor)
        finally:
            os.close(descriptor)

    def create(self, relative, data, mode=0o666):
        """Writes the file `relative` as a new file, made by this call alone, and returns a
        read-write descriptor of it, which the caller closes. What stood at the name is removed
        first (a link itself, never what it leads to), so another name of the old file (a hard
        link, a backup's) keeps its bytes, and nothing there (a FIFO) can hold the run. A name
        made again between the removal and the create stops the run: what another process put
        there is neither written to nor handed on."""
        relative = pathlib.PurePath(relative)
        folder = self.remove(relative)
        try:
            descriptor = os.open(relative.name, os.O_RDWR | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW
                                 | os.O_CLOEXEC, mode, dir_fd=folder)
        except FileExistsError:
            raise Stop("%s was made again by another process while the run wrote it"
                       % (self.path / relative))
        try:
            written = 0
            while written < len(data):
                written += os.write(descriptor, data[written:])
        except BaseException:
            os.close(descriptor)
            raise
        return descriptor

    def remove(self, relative):
        """Removes the name `relative` (a link itself, not what it leads to) when it is there;
        returns the descriptor of its folder. A folder there stops the run."""
        relative = pathlib.PurePath(relative)
        folder = self.folder(relative.parent)
        try:
            os.unlink(relative.name, dir_fd=folder)
        except FileNotFoundError:
            pass
        except IsADirectoryError:
            raise Stop("the run writes a file where no plain file stands: %s"
                       % (self.path / relative))
        return folder

    def link(self, target, name):
        os.symlink(str(target), name, dir_fd=self.base)


def plain_file_below(base, relative):
    """The status of the plain file `relative` below the folder `base` (a descriptor), each name on
    the way opened relative to the one above it without following a link; None where there is no
    such file."""
    parts = pathlib.PurePath(relative).parts
    opened = []
    try:
        folder = base
        for part in parts[:-1]:
            folder = os.open(part, OPEN_FOLDER, dir_fd=folder)
            opened.append(folder)
        descriptor = os.open(parts[-1], OPEN_TO_READ, dir_fd=folder)
        try:
            status = os.fstat(descriptor)
        finally:
            os.close(descriptor)
    except OSError:
        return None
    finally:
        for folder in opened:
            os.close(folder)
    return status if stat.S_ISREG(status.st_mode) else None


# ---- The locks on the work folder and the report root ---------------------------------------------
#
# A run locks its work folder and then the report root before its first write, so that no other
# run rewrites the project file or writes into the root; it keeps both until the engine has ended.
# The engine takes the root's lock itself: it is handed the locked descriptor (ROOT_FD names it)
# and locks through that, sharing this run's lock, so there is no moment in which the root is free.
# It is handed the project file written as a descriptor too (PROJECT_FD), and reads only that.

ROOT_FD = "QUORVANE_ROOT_FD"
PROJECT_FD = "QUORVANE_PROJECT_FD"


def opened_folder(path, what):
    """The folder at `path` opened without following a link at its last name: a link or a file
    put there since the checks stops the run."""
    try:
        return os.open(str(path), OPEN_FOLDER)
    except OSError as error:
        if error.errno == errno.ELOOP:
            raise Stop("%s is a symbolic link: %s" % (what, path))
        if error.errno == errno.ENOTDIR:
            raise Stop("%s is not a folder: %s" % (what, path))
        raise


def locked_folder(path, what):
    """The folder at `path` (`opened_folder`), with an exclusive lock taken without waiting: a
    folder another run holds stops this one. Returns the descriptor, which holds the lock (where
    the file system has none, the run goes on without, as the engine does)."""
    descriptor = opened_folder(path, what)
    try:
        fcntl.flock(descriptor, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        os.close(descriptor)
        raise Stop("%s is in use by another run: %s" % (what, path))
    except OSError:
        pass
    return descriptor


def locked_root(path, work_folder):
    """The report root at `path`, locked as `locked_folder` locks it; when it is the work folder
    itself, a copy of the work folder's descriptor, which shares its lock (a second lock on the
    folder would be refused as another run's)."""
    descriptor = opened_folder(path, "the report root")
    root, work = os.fstat(descriptor), os.fstat(work_folder)
    os.close(descriptor)
    if (root.st_dev, root.st_ino) == (work.st_dev, work.st_ino):
        return os.dup(work_folder)
    return locked_folder(path, "the report root")


# ---- Search terms ---------------------------------------------------------------------------------

# What the engine writes in place of the four markup characters.
ENTITIES = {"&": "&amp;", "<": "&lt;", ">": "&gt;", "\"": "&quot;"}
# A reference as the engine writes it, which a term may already hold.
WRITTEN_REFERENCE = re.compile(r"&(?:amp|lt|gt|quot|#[0-9]+);")


def encoded_search_term(term):
    """The term in the form the engine matches: each character beyond ASCII as "&#" + its code
    + ";", `& < > "` as entities; a reference the term already holds ("&#233;", "&amp;") stays."""
    pieces, position = [], 0
    while position < len(term):
        written = WRITTEN_REFERENCE.match(term, position)
        if written:
            pieces.append(written.group())
            position = written.end()
            continue
        character = term[position]
        if character in ENTITIES:
            pieces.append(ENTITIES[character])
        elif ord(character) > 127:
            pieces.append("&#%d;" % ord(character))
        else:
            pieces.append(character)
        position += 1
    return "".join(pieces)


# ---- Programs -------------------------------------------------------------------------------------

def find_program(explicit, build, relative):
    path = pathlib.Path(explicit) if explicit else pathlib.Path(build) / relative
    if not path.is_file() or not os.access(str(path), os.X_OK):
        raise Stop("cannot find the program %s (build first: bash tools/build.sh)" % path)
    return path.resolve()


def place_program(program, work, name):
    """A link named `name` in the work folder to `program` (a copy where links are not possible);
    what stood there before is replaced, a link by unlinking it."""
    work.remove(name)
    try:
        work.link(program, name)
    except OSError:
        work.write(name, program.read_bytes(), 0o755)


def run_program(program, work_folder, name, timeout=None, handed=None):
    """Runs the program found in the work folder that this run locked (`work_folder`, its
    descriptor: the folder is made current through it, never looked up by its path again), started
    under the name of its link there, "./" and the name (its argv[0], from which it finds its
    folder and so its input files); a program put in place of the link is never run. Standard
    input is /dev/null. `handed` maps an environment variable (ROOT_FD, PROJECT_FD) to a
    descriptor, which the program inherits and is told of by it; the variables are never passed
    on from this run's own environment. Returns the exit status (negative: the signal that ended
    it). A program still running when the run stops (a time limit, Ctrl-C) is killed and waited
    for, so that it holds no descriptor of this run's (the root's lock) once the run has ended."""
    handed = handed or {}
    environment = {key: value for key, value in os.environ.items()
                   if key not in (ROOT_FD, PROJECT_FD)}
    environment.update((variable, str(descriptor)) for variable, descriptor in handed.items())
    with open(os.devnull, "rb") as nothing:
        process = subprocess.Popen(["./" + name], executable=str(program),
                                   preexec_fn=lambda: os.fchdir(work_folder), stdin=nothing,
                                   env=environment, pass_fds=tuple(handed.values()))
    try:
        return process.wait(timeout)
    except BaseException:
        process.kill()
        process.wait()
        raise


def ending(status):
    """How a program ended, from its exit status (negative: the signal that ended it)."""
    if status >= 0:
        return "status %d" % status
    try:
        return "signal %s" % signal.Signals(-status).name
    except ValueError:
        return "signal %d" % -status


# ---- The XML utility ------------------------------------------------------------------------------

def listed_reports(reports, names):
    if names:
        for name in names:
            one_line(name, "a --report name")
            if "/" in name or name in ("", ".", ".."):
                raise Stop("--report takes a file name in the reports folder, not %r" % name)
        return names
    found = sorted(entry.name for entry in reports.iterdir()
                   if entry.is_file() and entry.name.lower().endswith(".xml"))
    for name in found:
        one_line(name, "a report file name in %s" % reports)
    if not found:
        raise Stop("no .xml design report in %s" % reports)
    return found


def utility_output(writer, name, what):
    """A descriptor of the utility's output `name` in the work folder, None where there is none;
    a link there is refused, not followed, and so is anything but a plain file (a FIFO is not
    waited on)."""
    path = writer.path / name
    try:
        descriptor = os.open(name, OPEN_TO_READ, dir_fd=writer.base)
    except FileNotFoundError:
        return None
    except OSError as error:
        if error.errno == errno.ELOOP:
            raise link_met(path)
        raise
    if not stat.S_ISREG(os.fstat(descriptor).st_mode):
        os.close(descriptor)
        raise Stop("%s %s is not a plain file" % (what, path))
    return descriptor


def utility_lines(writer, name, what, most, most_what):
    """The bytes of the utility's output `name`, None where there is none, read a line at a time:
    a line longer than LINE_LIMIT bytes, or more than `most` lines, ends the run (`most_what` says
    what bounds them), so that nothing it leaves is read whole."""
    descriptor = utility_output(writer, name, what)
    if descriptor is None:
        return None
    path = writer.path / name
    lines = []
    with open(descriptor, "rb") as source:
        while True:
            line = source.readline(LINE_LIMIT + 2)
            if not line:
                return b"".join(lines)
            if len(line.rstrip(b"\r\n")) > LINE_LIMIT or (
                    len(line) == LINE_LIMIT + 2 and not line.endswith(b"\n")):
                raise Stop("%s %s holds a line longer than %d bytes" % (what, path, LINE_LIMIT))
            lines.append(line)
            if len(lines) > most:
                raise Stop("%s %s holds more lines than %s" % (what, path, most_what))


def utility_list(writer, name, names):
    given = "the %d report(s) given" % len(names)
    listed = utility_lines(writer, name, "the XML utility's list", len(names), given)
    if listed is None:
        raise FileNotFoundError(errno.ENOENT, os.strerror(errno.ENOENT), str(writer.path / name))
    return listed


def run_utility(utility, writer, reports, names):
    """Runs the utility on the listed reports; returns the pairs (report name, FileMaker name)."""
    work = writer.path
    place_program(utility, writer, UTILITY)
    for stale in UTILITY_OUTPUTS:
        writer.remove(stale)
    writer.write(PATH_FILE, os.fsencode(str(reports)) + b"/\r\n")
    writer.write(DIRECTORY_LIST, b"".join(os.fsencode(name) + b"\r\n" for name in names))

    print("Checking %d design report(s) with the XML utility ..." % len(names), flush=True)
    try:
        status = run_program(utility, writer.base, UTILITY, UTILITY_TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        raise Stop("the XML utility did not finish within %d seconds" % UTILITY_TIMEOUT_SECONDS)

    # What the utility leaves is read without following a link, and only as far as the reports
    # given can fill it. Its outputs of an earlier run were removed above: none is taken for this
    # run's.
    errors = utility_lines(writer, ERROR_REPORT, "the XML utility's error report",
                           ERROR_LINES_PER_REPORT * len(names) + ERROR_LINES_MORE,
                           "%d report(s) can fill" % len(names)) or b""
    errors_text = errors.decode("latin-1").replace("\r\n", "\n")
    done = utility_output(writer, DONE_MARKER, "the XML utility's done marker")
    if done is not None:
        os.close(done)
    if status != 0 or done is None:
        raise Stop("the XML utility could not check the reports (%s)." % ending(status)
                   + ("\n" + errors_text.rstrip("\n") if errors_text.strip() else ""))
    if errors != EMPTY_ERROR_REPORT:
        raise Stop("the XML utility rejected design reports; its error report (%s) says:\n%s"
                   % (work / ERROR_REPORT, errors_text))

    accepted = utility_list(writer, XML_LIST, names).split(b"\r\n")[:-1]
    fmp_bytes = utility_list(writer, FMP_LIST, names)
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
        if re.search(b"[\x00-\x1f\x7f]", fmp_name):
            raise Stop("the FileMaker file name in %s must not hold a line break or control "
                       "character: %r" % (report.decode("latin-1"), fmp_name))
        if fmp_name in SECTION_HEADERS:
            raise Stop("the FileMaker file name in %s must not be a section header of the "
                       "project file: %s" % (report.decode("latin-1"), fmp_name.decode()))
        print("  %s: FileMaker file %s" % (report.decode("latin-1"), fmp_name.decode("latin-1")))
    return list(zip(accepted, fmp_names))


# ---- The project file -----------------------------------------------------------------------------

def project_text(value, what):
    """A text of the project file: Windows-1252 bytes on one line."""
    one_line(value, what)
    try:
        return value.encode("cp1252")
    except UnicodeEncodeError as error:
        raise Stop("%s: %r cannot be written in Windows-1252"
                   % (what, error.object[error.start:error.end]))


def search_lines(terms):
    if len(terms) > MAX_SEARCH_TERMS:
        raise Stop("at most %d search terms" % MAX_SEARCH_TERMS)
    lines = []
    for term in terms:
        if not term:
            raise Stop("a search term must not be empty")
        line = encoded_search_term(one_line(term, "a search term")).encode("ascii")
        if line in SECTION_HEADERS:
            raise Stop("a search term must not be a section header of the project file: %s"
                       % term)
        lines.append(line)
    return lines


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

    lines.append(b"--SEARCH--")
    lines += search_lines(args.search)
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

def report_root_names(file_count):
    """What the run writes in the report root: the static files (with their folders) and the
    folders of each file's pages."""
    names = {str(source.relative_to(STATIC)): FOLDER if source.is_dir() else FILE
             for source in STATIC.rglob("*")}
    for folder in ("Details/html", "Details/QuorvaneExtras"):
        names[folder] = FOLDER
    for number in range(1, file_count + 1):
        for kind in KINDS:
            names["Details/File_%d/%s" % (number, kind)] = FOLDER
    return names


def work_names():
    """What the run writes in the work folder, the utility's outputs included (removed before it
    runs); the two program links are replaced, not written through."""
    names = {name: FILE for name in (PATH_FILE, DIRECTORY_LIST, PROJECT_FILE) + UTILITY_OUTPUTS}
    names.update({UTILITY: REPLACED, ENGINE: REPLACED})
    return names


def output_names(args):
    """The engine's outputs that the run removes before the engine starts (a link there is
    removed, not followed)."""
    return {relative: REPLACED for relative in engine_outputs(args) if relative != INDEX2}


def lay_out_report_root(root, file_count):
    """Lays out the static files as in the report root; returns the status of "Index2.html" as
    written. It is written afresh on every run, since the engine appends its footer and closing
    tags to it."""
    for relative, kind in sorted(report_root_names(file_count).items()):
        if kind == FOLDER:
            root.folder(relative)
        else:
            written = root.write(relative, (STATIC / relative).read_bytes())
            if relative == INDEX2:
                index2 = written
    return index2


# ---- The run --------------------------------------------------------------------------------------

def engine_outputs(args):
    """The outputs the project switches on, relative to the report root."""
    outputs = []
    if args.xml_summary == "yes":
        outputs.append(SUMMARY)
    if args.xml_objects == "yes":
        outputs.append(OBJECTS)
    if args.html_report == "yes":
        outputs += [INDEX2, DASHBOARD]
    return outputs


def outputs_written(args, root_folder, index2):
    """The outputs switched on that this run's engine wrote, each looked for through the locked
    root's descriptor. The others were removed before it started; "Index2.html", to which the
    engine appends also where the HTML report is off, counts only when it is still the file the
    front end wrote (`index2`, its status then) and has grown."""
    written = set()
    for relative in set(engine_outputs(args)) | {INDEX2}:
        found = plain_file_below(root_folder, relative)
        if found is None:
            continue
        if relative == INDEX2 and ((found.st_dev, found.st_ino) != (index2.st_dev, index2.st_ino)
                                   or found.st_size <= index2.st_size):
            continue
        written.add(relative)
    return written


def checked_arguments(argv):
    """The arguments, every path and text checked; nothing is written before this returns."""
    args = parse_arguments(argv)
    args.reports = checked_reports_folder(args.reports)
    args.report_root = checked_output_folder(args.report_root, "the report root")
    work = args.work
    if work is None:
        # A folder the user names may be reached through a link; the default one is a name in
        # the folder that holds the root, which others may write, so a link there is refused.
        work = args.report_root.with_name(args.report_root.name + ".work")
        if work.is_symlink():
            raise Stop("the work folder is a symbolic link: %s (name one with --work)" % work)
        work = str(work)
    args.work = checked_output_folder(work, "the work folder")
    if args.title is None:
        args.title = args.reports.name
    if args.date is None:
        args.date = datetime.date.today().isoformat()
    for value, option in ((args.title, "--title"), (args.client, "--client"),
                          (args.programmer, "--programmer"), (args.comments, "--comments"),
                          (args.version, "--version"), (args.date, "--date")):
        project_text(value, option)
    search_lines(args.search)
    args.report = listed_reports(args.reports, args.report)
    return args


def main(argv):
    args = checked_arguments(argv)
    report_root, work = args.report_root, args.work
    utility = find_program(args.xml_util, args.build, pathlib.Path("xmlutil") / UTILITY)
    engine = find_program(args.engine, args.build, pathlib.Path("engine") / ENGINE)
    # Nothing is written before these checks and the locks; the utility accepts every report it
    # is given or the run stops, so the number of files is known here.
    refuse_links(report_root, dict(report_root_names(len(args.report)), **output_names(args)))
    refuse_links(work, work_names())
    made_work = make_folder(work)
    work_folder = locked_folder(work, "the work folder")
    try:
        try:
            make_folder(report_root)
            root_folder = locked_root(report_root, work_folder)
        except BaseException:
            # A work folder this run made is not left behind by a run that writes nothing.
            if made_work:
                with contextlib.suppress(OSError):
                    os.rmdir(str(work))
            raise
        try:
            return analyse(args, utility, engine, work_folder, root_folder)
        finally:
            os.close(root_folder)
    finally:
        os.close(work_folder)


def analyse(args, utility, engine, work_folder, root_folder):
    """Runs the utility, lays out the report root, writes the project file and runs the engine,
    handing it the project file and the root's lock; the two folders are locked by the caller."""
    reports, report_root, work = args.reports, args.report_root, args.work
    with Writer(work, work_folder) as writer:
        accepted = run_utility(utility, writer, reports, args.report)
        project = project_file_bytes(args, report_root, reports, accepted)
        # Checked again: the number of files is now known, and a link may have been made while
        # the utility ran.
        refuse_links(report_root, dict(report_root_names(len(accepted)), **output_names(args)))
        with Writer(report_root, root_folder) as root:
            index2 = lay_out_report_root(root, len(accepted))
            # An output of an earlier run is not taken for this run's.
            for relative in output_names(args):
                root.remove(relative)
        place_program(engine, writer, ENGINE)
        # Only its owner may write it, so that what was written is what the engine reads.
        project_file = writer.create(PROJECT_FILE, project, 0o644)

    try:
        print("Running the engine on %s ..." % (work / PROJECT_FILE), flush=True)
        status = run_program(engine, work_folder, ENGINE,
                             handed={ROOT_FD: root_folder, PROJECT_FD: project_file})
    finally:
        os.close(project_file)
    print()
    written = outputs_written(args, root_folder, index2)
    listed = [("Summary.xml", SUMMARY), ("Objects.xml", OBJECTS), ("Index2.html", INDEX2)]
    if args.html_report == "yes":
        listed.append(("Dashboard", DASHBOARD))
    for name, relative in listed:
        print("%-12s %s" % (name + ":", report_root / relative if relative in written
                            else "(not written)"))
    if status < 0:
        raise Stop("the engine was ended by %s" % ending(status))
    if status != 0:
        raise Stop("the engine stopped with status %d (its messages are above)" % status)
    for relative in engine_outputs(args):
        if relative not in written:
            raise Stop("the engine ended with status 0 without writing %s"
                       % (report_root / relative))
    if args.html_report == "yes":
        print("\nOpen the report in a browser: %s" % (report_root / OUTER_PAGE))
    return 0


if __name__ == "__main__":
    # A path that is not UTF-8 is printed with escapes rather than ending the run.
    sys.stdout.reconfigure(errors="backslashreplace")
    try:
        sys.exit(main(sys.argv[1:]))
    except Stop as stop:
        print("frontend: %s" % stop, file=sys.stderr)
        sys.exit(1)
    except OSError as error:
        print("frontend: %s" % error, file=sys.stderr)
        sys.exit(1)
    except KeyboardInterrupt:
        # Ctrl-C: a program still running was killed and waited for, and the locks went with the
        # descriptors closed on the way out.
        print("frontend: the run was interrupted", file=sys.stderr)
        sys.exit(130)
