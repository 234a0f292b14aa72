#!/usr/bin/env python3
"""Stand-in front end of Quorvane: runs a whole analysis of a folder of design reports.

    python3 tools/frontend/frontend.py REPORTS REPORT_ROOT [options]

REPORTS is a folder of FileMaker design reports (UTF-16LE ".xml" files); REPORT_ROOT is the folder
that receives the report (an existing folder, or a new one in an existing folder). Before anything
is written the script checks what it is given: folders that exist (or can be made), no empty path,
and no line break or control character in a path, a report name or a text; once it holds their
locks, that the folders can be written. It writes nothing through a symbolic link: a name it writes
in the report root or the work folder, or a folder on the way to one, that is a link stops the run
(the two program links it replaces excepted), and so does one at a folder the engine opens in the
root ("Details", "Details/html", "Details/QuorvaneExtras"), written or not. Each folder is opened
relative to the one above it, each file relative to its folder, and only the folders being written
stay open, so a project of any size needs few descriptors. Every file it writes is made anew: the
name is removed, then a new file created (O_EXCL), so another name of the old file (a hard link, as
a backup made with `cp -al` has) keeps its bytes, and nothing at the name (a FIFO) can hold the run.

The report root and the work folder are each opened once: the folder that holds it by the path given
(links on the way followed, once; it need only be searchable), the folder itself relative to that
descriptor without following a link, and made there when missing. Every check after that (for the
default work folder, that it is the user's own; that it can be written), the lock, the programs'
current folder and every write go through that descriptor, never through the name again. Before it
writes in either it locks the work folder and then the report root (exclusive locks, not waited
for), so that a folder another run is using stops the run, and only then tries, with a file made and
removed in each, that they can be written: nothing is made in a root or work folder another run
holds. A folder it made is removed again when the run stops before writing in it, but only while the
run holds its lock: one another run took first is left to that run (Ctrl-C is held back while the
folders are made and locked, so that it falls before or after). A work folder that is the report
root itself (the same folder, however named) is locked once, and that one descriptor serves as the
root. It keeps both until the engine has ended, and hands the root to the engine: the engine
inherits the locked descriptor, named by QUORVANE_ROOT_FD, checks through it that the root its
project file names is that very folder, and locks through it, so there is no moment in which another
run can take the root or rewrite the work folder (the descriptor is handed also where the file
system gives no lock). A fault found before the utility runs ends the run with one line on the error
stream and status 1, nothing written; a later one (a report the utility rejects, a link made while
it ran, an engine that fails, is ended by a signal or leaves out an output it was asked for, a
program that cannot be started) ends it the same way, leaving what was written so far. Ctrl-C ends
it with one line and status 130 at any moment of the run (pressed while Python starts and loads the
script, the first fraction of a second, before the run has begun and with nothing done, it may end
with Python's own traceback), a program it started killed first (Ctrl-C is held back while a program
is being started, so that none outlives the run); once the run has begun to change the report root,
the line says that the report there is incomplete until the command is run again. Both statuses
stand also where the error stream cannot take the line (a full disk, a pipe whose reader has gone).
A run works whatever of its standard descriptors 0-2 is closed at its start: /dev/null is opened on
each closed one before anything else. In a work folder (default: REPORT_ROOT followed by ".work",
which must be neither a symbolic link nor another account's; a folder named with --work may be a
link, followed once before the lock) the script

 1. links quorvane_xml_util, removes what an earlier run of it left, writes its two input files
    ("Quorvane xml_files_path", "Quorvane xml_directory_list"), runs it and reads its lists and
    error report: only plain files (a link, a FIFO or a folder there stops the run), a line at a
    time, none read whole (a line of more than 64 KiB, or a list of more lines than reports given,
    stops it); a report it rejects stops the run with the utility's error report;
 2. creates the report-root tree (Details/html, Details/QuorvaneExtras, Details/File_<n>/Script,
    Field, Relation, Layout), copies the static files, writes the beginning of "Index2.html" anew
    (ending in links to the outputs switched on) and removes the other outputs switched on that
    an earlier run left (Summary.xml, Objects.xml, the dashboard; a link there is removed, not
    followed); without the HTML report it writes only "Index2.html", the style sheet it names and
    the one that sheet imports, nothing that would frame a report that is not written;
 3. writes the project file "Quorvane_dat.tab" (Windows-1252) as a new file next to a link to
    quorvane_engine, and hands the engine the descriptor it wrote it through, named by
    QUORVANE_PROJECT_FD, so the engine reads the file written whatever the name leads to by then;
    runs the engine with standard input from /dev/null; checks, through the locked root's
    descriptor and not by path, that this run's engine wrote each output switched on (Summary.xml,
    Objects.xml, the dashboard, and "Index2.html" only when it is still the file written, grown);
    and prints where each of the four outputs is, "(not written)" for one switched off or not
    written by this run, and, with the HTML report, which page to open: "Quorvane.html" in
    REPORT_ROOT, which shows the dashboard and "Index2.html" in one window.

Each program run is the one found (--build, --engine, --xml-util), started in the work folder
that was locked, made current through the descriptor that holds the lock (never by its path, which
another account may have pointed elsewhere since), under the name of its link there ("./" and the
name), from which it finds its folder and input files; a program put in place of the link is never
run. The links stay for a user who runs a program again from there. The utility is handed neither
descriptor.

A FileMaker file name or a search term that equals a section header of the project file
("--XMLINPUT--", ...) stops the run: the engine seeks "--XMLINPUT--" from the start of the file and
would take the lines after such a line for report names; the other seven are refused alike.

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
# The project file's section headers. The engine reads the sections in order, each from the first
# line equal to its header after the section before, and then seeks "--XMLINPUT--" again from the
# start of the file: a FileMaker file name or a search term equal to it would be taken for it, and
# the lines after it for report names. The run refuses a name or term equal to any of the eight,
# so that no line of a section is ever one.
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


def checked_reports_folder(text):
    folder = pathlib.Path(path_text(text, "the reports folder path")).absolute()
    if not folder.exists():
        raise Stop("the reports folder %s does not exist" % folder)
    if not folder.is_dir():
        raise Stop("the reports folder %s is not a folder" % folder)
    if not os.access(str(folder), os.R_OK | os.X_OK):
        raise Stop("the reports folder %s cannot be read" % folder)
    return resolved(folder, "the reports folder")


def resolved(folder, what, given=None):
    """The folder's path with its links followed, which must hold no control character either.
    A name that was a folder at the checks may be a link that loops by now: that stops the run,
    naming `given` (the path the user gave, when `folder` is the folder above it)."""
    try:
        path = folder.resolve()
    except (RuntimeError, OSError) as error:
        # Python up to 3.12 says RuntimeError for a loop, later ones OSError (ELOOP).
        if isinstance(error, OSError) and error.errno != errno.ELOOP:
            raise
        raise Stop("%s %s leads into a loop of symbolic links" % (what, given or folder)) \
            from None
    one_line(str(path), what + " path")
    return path


# ---- Ctrl-C held back -----------------------------------------------------------------------------
#
# Ctrl-C is held back while a folder is made and locked, and while a program is started, so that it
# is never raised between a step and the run's knowing what it must undo (a folder to remove, a
# program to end).

INTERRUPT = {signal.SIGINT}


@contextlib.contextmanager
def interrupt_held_back():
    """Ctrl-C held back for the steps within: one pressed meanwhile is raised as they end. Yields
    the signal mask the thread had before, for a program started within to take back."""
    mask = signal.pthread_sigmask(signal.SIG_BLOCK, INTERRUPT)
    try:
        yield mask
    finally:
        signal.pthread_sigmask(signal.SIG_SETMASK, mask)


# ---- The report root and the work folder ----------------------------------------------------------
#
# Each is opened once: the folder that holds it by its path (the user's: links on the way are
# followed, once, before anything is written), then the folder itself relative to that descriptor,
# without following a link at its name, and made there when missing. Every check and every use
# after that (the probe that it can be written, its owner, the lock, the programs' current folder,
# the writes) goes through the folder's descriptor: a name swapped in the meantime cannot make the
# run work in, or leave a file in, another folder.

OPEN_FOLDER = os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW | os.O_CLOEXEC
# The folder that holds one: opened only to make, open and look at names in it, which asks no more
# than the right to search it (a folder another account keeps at mode 0711 will do).
OPEN_HOLDER = os.O_PATH | os.O_DIRECTORY | os.O_CLOEXEC


def folder_at(parent, name):
    """The folder `name` in the folder `parent` (a descriptor; None: `name` is a path), opened
    without following a link at `name`. An OSError says why not: ELOOP for a link there, ENOTDIR
    for another kind of file, ENOENT for nothing."""
    try:
        return os.open(name, OPEN_FOLDER, dir_fd=parent)
    except NotADirectoryError:
        # A link fails as ENOTDIR where a folder is asked for; it is told apart through the same
        # descriptor.
        try:
            link = stat.S_ISLNK(os.stat(name, dir_fd=parent, follow_symlinks=False).st_mode)
        except OSError:
            link = False
        if link:
            raise OSError(errno.ELOOP, os.strerror(errno.ELOOP), name) from None
        raise


def can_write_in(folder):
    """True when a file can be made in the folder `folder` (a descriptor): tried, so that it holds
    for every user, with a file made and removed through the descriptor."""
    for _ in range(100):
        name = ".frontend-probe-" + os.urandom(8).hex()
        try:
            probe = os.open(name, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW
                            | os.O_CLOEXEC, 0o600, dir_fd=folder)
        except FileExistsError:
            continue
        except OSError:
            return False
        os.close(probe)
        os.unlink(name, dir_fd=folder)
        return True
    return False


def same_folder(one, other):
    """Whether two statuses are of one folder: the inode number and the file system both."""
    return (one.st_dev, one.st_ino) == (other.st_dev, other.st_ino)


class HeldFolder:
    """The report root or the work folder: its path (for messages and the project file), the
    descriptor of the folder that holds it, and its own descriptor once it is opened. `held`
    closes the descriptors when the run ends. The default work folder (`default_work`) is a name
    in a folder that others may write: a link there, or a folder another account owns, stops the
    run. Whether a folder that was there can be written is tried only once it is locked
    (`check_writable`), so that nothing is made, even for a moment, in a root or work folder
    another run holds."""

    def __init__(self, path, what, held, holder=None, default_work=False):
        self.path, self.what, self.held, self.default_work = path, what, held, default_work
        self.descriptor = None
        # Whether this run made the folder: it then removes it again when the run stops before
        # writing in it, but only once it holds the folder's lock (`hold`).
        self.made = False
        if holder is not None:
            self.holder, self.name = holder, path.name
        elif path.name:
            self.holder, self.name = self.kept(os.open(str(path.parent), OPEN_HOLDER)), path.name
        else:
            # "/" is held by no folder.
            self.holder, self.name = None, str(path)

    def kept(self, descriptor):
        self.held.callback(os.close, descriptor)
        return descriptor

    def open_existing(self):
        """Opens the folder, and checks what can be checked without writing in it, when it is
        there; False when nothing is at its name."""
        try:
            self.descriptor = self.kept(folder_at(self.holder, self.name))
        except FileNotFoundError:
            return False
        except OSError as error:
            if error.errno == errno.ELOOP and self.default_work:
                raise Stop("the work folder is a symbolic link: %s (name one with --work)"
                           % self.path)
            if error.errno == errno.ELOOP:
                raise Stop("%s is a symbolic link: %s" % (self.what, self.path))
            if error.errno == errno.ENOTDIR:
                raise Stop("%s %s is not a folder" % (self.what, self.path))
            raise
        if self.default_work and os.fstat(self.descriptor).st_uid != os.geteuid():
            raise Stop("the work folder is owned by another account: %s (name one with --work)"
                       % self.path)
        return True

    def checked(self, given):
        """Opens the folder when it is there; when not, checks that it can be made, with a file
        made and removed in the folder that would hold it (`given`: the path the user gave, for
        the message). The folder itself is not made here."""
        if not self.open_existing() and (self.holder is None or not can_write_in(self.holder)):
            raise Stop("%s %s does not exist and cannot be made in %s"
                       % (self.what, given, given.parent))
        return self

    def opened(self):
        """The folder's descriptor: one missing at the checks is made now, relative to the folder
        that holds it, then opened and checked as one that was there."""
        if self.descriptor is None:
            try:
                os.mkdir(self.name, dir_fd=self.holder)
                self.made = True
            except FileExistsError:
                pass
            except OSError as error:
                raise Stop("%s %s cannot be made: %s" % (self.what, self.path, error.strerror))
            if not self.open_existing():
                raise Stop("%s %s was removed by another process while the run made it"
                           % (self.what, self.path))
        return self.descriptor

    def check_writable(self):
        """Once the folder is locked: one that was there must let a file be made in it (one this
        run made is its own)."""
        if not self.made and not can_write_in(self.descriptor):
            raise Stop("%s %s cannot be written" % (self.what, self.path))

    def locked(self):
        """The folder's descriptor (`opened`) with an exclusive lock taken without waiting: a
        folder another run holds stops this one. Where the file system has no lock, the run goes on
        without, as the engine does."""
        descriptor = self.opened()
        try:
            fcntl.flock(descriptor, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            raise Stop("%s is in use by another run: %s" % (self.what, self.path))
        except OSError:
            pass
        self.hold()
        return descriptor

    def hold(self):
        """Takes the locked folder as this run's. One removed before the lock was taken (by the run
        that made it, which held it until then) stops the run. From here until its descriptor is
        closed, a run that stops has a folder it made removed again (`removed_on_a_stop`)."""
        if os.fstat(self.descriptor).st_nlink == 0:
            raise Stop("%s %s was removed by another process before the run could lock it"
                       % (self.what, self.path))
        self.held.push(self.removed_on_a_stop)

    def removed_on_a_stop(self, stopped, *_):
        """Run by `held` as the run ends, while the lock is still held (its descriptor is closed
        after): when the run stops, the folder goes again if this run made it and has written
        nothing in it (only an empty folder can be removed), and only while its name still leads
        to it. A folder this run made and never held is left alone: another run may hold it."""
        if stopped is not None and self.made:
            with interrupt_held_back(), contextlib.suppress(OSError):
                there = os.stat(self.name, dir_fd=self.holder, follow_symlinks=False)
                if same_folder(there, os.fstat(self.descriptor)):
                    os.rmdir(self.name, dir_fd=self.holder)
        return False


def checked_output_folder(text, what, held):
    """The report root or a work folder the user names: a folder that exists and can be written,
    or that can be made in such a folder. It may be named through a link, followed here, once."""
    folder = pathlib.Path(path_text(text, what + " path")).absolute()
    if folder.exists() or folder.is_symlink():
        if not folder.exists():
            raise Stop("%s %s is a symbolic link to nothing" % (what, folder))
        if not folder.is_dir():
            raise Stop("%s %s is not a folder" % (what, folder))
        return HeldFolder(resolved(folder, what), what, held).checked(folder)
    parent = folder.parent
    if not parent.is_dir():
        raise Stop("%s %s does not exist, nor does the folder %s to make it in"
                   % (what, folder, parent))
    return HeldFolder(resolved(parent, what, folder) / folder.name, what, held).checked(folder)


def default_work_folder(root, held):
    """The work folder beside the report root: its name followed by ".work", in the folder that
    holds the root, opened through that folder's descriptor."""
    if root.holder is None:
        raise Stop("the work folder is named after the report root, and %s has no name (name one "
                   "with --work)" % root.path)
    path = root.path.with_name(root.path.name + ".work")
    return HeldFolder(path, "the work folder", held, root.holder, default_work=True).checked(path)


def locked_root(root, work_folder):
    """The report root's descriptor, locked as `HeldFolder.locked` locks it; when the root is the
    work folder itself, the work folder's descriptor, which holds the lock already (a second lock
    on the folder would be refused as another run's)."""
    if same_folder(os.fstat(root.opened()), os.fstat(work_folder)):
        return work_folder
    return root.locked()


# ---- Writing without following a link -------------------------------------------------------------
#
# The report root and the work folder may be named through a link (they are resolved above), but
# nothing the run writes inside them may be one: a link there would carry the writes elsewhere. The
# names are checked before the first write, and every write is made so that a link planted after
# the check fails it instead of being followed.

# What the run does with a name: makes a folder, writes a file, writes a file in place of a
# link, or leaves it to the engine, which opens it as a folder where it is there.
FOLDER, FILE, REPLACED, OPENED = "folder", "file", "replaced", "opened"
# Non-blocking, so that a FIFO in the way does not hold the run.
OPEN_TO_READ = os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC


def link_met(path):
    return Stop("a name the run writes is a symbolic link: %s" % path)


def refuse_links(folder, names):
    """Stops when a name of `names` (relative path -> FOLDER, FILE, REPLACED or OPENED) below the
    held folder `folder`, or a folder on the way to it, is a link or is in the way (a file where a
    folder is made, a folder or other non-file where a file is written). REPLACED names are
    unlinked before they are written, so a link there is no fault; whatever else is at an OPENED
    name is the engine's to find. Each name is looked at relative to the folder above it, from the
    held folder's descriptor down; a folder this run is yet to make holds nothing."""
    if folder.descriptor is None:
        return
    for relative, kind in names.items():
        parts = pathlib.PurePath(relative).parts
        parent, opened = folder.descriptor, []
        try:
            for position, part in enumerate(parts):
                path = folder.path.joinpath(*parts[:position + 1])
                try:
                    mode = os.stat(part, dir_fd=parent, follow_symlinks=False).st_mode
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
                elif kind != OPENED and (stat.S_ISDIR(mode)
                                         or kind == FILE and not stat.S_ISREG(mode)):
                    raise Stop("the run writes a file where no plain file stands: %s" % path)
                if not last:
                    parent = opened_below(parent, part, path)
                    opened.append(parent)
        finally:
            for descriptor in opened:
                os.close(descriptor)


def opened_below(parent, name, path):
    """The folder `name` in the folder `parent` (a descriptor), opened without following a link;
    a link or a file there stops the run, naming `path`."""
    try:
        return folder_at(parent, name)
    except OSError as error:
        if error.errno == errno.ELOOP:
            raise link_met(path)
        if error.errno == errno.ENOTDIR:
            raise Stop("the run makes a folder where a file stands: %s" % path)
        raise


class Writer:
    """Writes below a folder: each folder on the way to a name is opened relative to the one above
    it without following a link, and every file is opened relative to its folder without following
    a link. Only the base and the chain of folders last written in stay open (a folder is closed
    once the writes go elsewhere), so a project of any size needs few descriptors."""

    def __init__(self, path, base=None):
        """`base`, when given, is a descriptor of the folder at `path` (the writer uses a copy)."""
        self.path = path
        self.base = os.dup(base) if base is not None else opened_below(None, str(path), path)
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
            self.chain.append((parts[position], opened_below(parent, parts[position], path)))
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
        except OSError as error:
            # What stays at the name would be taken for what the run writes there.
            raise Stop("the run cannot remove %s: %s" % (self.path / relative, error.strerror))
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


def run_program(program, work, name, what, timeout=None, handed=None):
    """Runs the program found in the work folder that this run locked (`work`, the writer that holds
    its descriptor: the folder is made current through it, never looked up by its path), started
    under the name of its link there, "./" and the name (its argv[0], from which it finds its
    folder and so its input files); a program put in place of the link is never run. Standard
    input is /dev/null. `handed` maps an environment variable (ROOT_FD, PROJECT_FD) to a
    descriptor, which the program inherits and is told of by it; the variables are never passed
    on from this run's own environment. Returns the exit status (negative: the signal that ended
    it). A program still running when the run stops (a time limit, Ctrl-C) is killed and waited
    for, so that it holds no descriptor of this run's (the root's lock) once the run has ended:
    Ctrl-C is held back from just before the start until the program is known, and the child
    takes this run's signal mask back before it becomes the program. A program that cannot be
    started (`what` names it) stops the run."""
    handed = handed or {}
    environment = {key: value for key, value in os.environ.items()
                   if key not in (ROOT_FD, PROJECT_FD)}
    environment.update((variable, str(descriptor)) for variable, descriptor in handed.items())
    process = None
    try:
        # A Ctrl-C held back is raised as the block ends, with the program known.
        with interrupt_held_back() as mask:

            def in_the_work_folder():
                os.fchdir(work.base)
                signal.pthread_sigmask(signal.SIG_SETMASK, mask)

            try:
                with open(os.devnull, "rb") as nothing:
                    process = subprocess.Popen(["./" + name], executable=str(program),
                                               preexec_fn=in_the_work_folder, stdin=nothing,
                                               env=environment, pass_fds=tuple(handed.values()))
            except subprocess.SubprocessError:
                # The step before the program: the work folder could not be made current.
                raise Stop("%s could not be started in the work folder %s" % (what, work.path))
            except OSError as error:
                raise Stop("%s %s could not be started: %s" % (what, program, error.strerror))
        return process.wait(timeout)
    except BaseException:
        if process is not None:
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


def checked_fmp_name(report, fmp_name):
    """The FileMaker file name the utility read in `report`, which becomes a line of the project
    file: on one line, and no section header."""
    if re.search(b"[\x00-\x1f\x7f]", fmp_name):
        raise Stop("the FileMaker file name in %s must not hold a line break or control "
                   "character: %r" % (report.decode("latin-1"), fmp_name))
    if fmp_name in SECTION_HEADERS:
        raise Stop("the FileMaker file name in %s must not be a section header of the project "
                   "file: %s" % (report.decode("latin-1"), fmp_name.decode()))
    return fmp_name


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
        status = run_program(utility, writer, UTILITY, "the XML utility",
                             UTILITY_TIMEOUT_SECONDS)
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
        checked_fmp_name(report, fmp_name)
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

# The static files a root without the HTML report gets: "Index2.html", the style sheet it names
# and the one that sheet imports. The rest of the static files, and the folders of the files'
# pages, are the HTML report's frame: written without it they would frame pages that are never
# written.
XML_ONLY_STATIC = (INDEX2, "Details/html/quorvaneMain.css", "Details/html/quorvaneCore.css")
# The folders the engine opens in every run, the HTML report on or off, before it writes anything:
# a link at one stops it, so the run looks at them before it writes.
ENGINE_FOLDERS = ("Details", "Details/html", "Details/QuorvaneExtras")


def report_root_names(file_count, args):
    """What the run writes in the report root: the static files (with their folders) and the
    folders of each file's pages; without the HTML report, only "Index2.html" and its style
    sheets."""
    if args.html_report != "yes":
        return {relative: FILE for relative in XML_ONLY_STATIC}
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


def checked_root_names(file_count, args):
    """Every name in the report root that must be no link before the run writes there: what it
    writes, the outputs it removes, and the folders the engine opens, written by the run or not."""
    names = {folder: OPENED for folder in ENGINE_FOLDERS}
    names.update(report_root_names(file_count, args))
    names.update(output_names(args))
    return names


# The links that end the beginning of "Index2.html", one to each output a run switches on.
INDEX2_LINKS = [(DASHBOARD, b'<a href="Details/html/Dashboard_Structure.html" '
                            b'target="Dashboard">Dashboard</a>'),
                (SUMMARY, b'<a href="Summary.xml">Summary.xml</a>'),
                (OBJECTS, b'<a href="Objects.xml">Objects.xml</a>')]


def index2_beginning(args):
    """The beginning of "Index2.html": the static page, then a line of links to the outputs the
    run switches on (none to one switched off, which a fresh root does not hold)."""
    switched_on = engine_outputs(args)
    links = [link for relative, link in INDEX2_LINKS if relative in switched_on]
    return (STATIC / INDEX2).read_bytes() + (b"<p>" + b"\n| ".join(links) + b"</p>\n"
                                              if links else b"")


def lay_out_report_root(root, file_count, args):
    """Lays out the static files as in the report root; returns the status of "Index2.html" as
    written. It is written afresh on every run, since the engine appends its footer and closing
    tags to it."""
    for relative, kind in sorted(report_root_names(file_count, args).items()):
        if kind == FOLDER:
            root.folder(relative)
        elif relative == INDEX2:
            index2 = root.write(relative, index2_beginning(args))
        else:
            root.write(relative, (STATIC / relative).read_bytes())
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


def checked_arguments(argv, held):
    """The arguments, every path and text checked; nothing is written before this returns. The
    report root and the work folder are opened where they are there (`HeldFolder`), their
    descriptors kept until `held` closes them."""
    args = parse_arguments(argv)
    args.reports = checked_reports_folder(args.reports)
    args.held_root = checked_output_folder(args.report_root, "the report root", held)
    if args.work is None:
        args.held_work = default_work_folder(args.held_root, held)
    else:
        args.held_work = checked_output_folder(args.work, "the work folder", held)
    args.report_root, args.work = args.held_root.path, args.held_work.path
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
    with contextlib.ExitStack() as held:
        args = checked_arguments(argv, held)
        utility = find_program(args.xml_util, args.build, pathlib.Path("xmlutil") / UTILITY)
        engine = find_program(args.engine, args.build, pathlib.Path("engine") / ENGINE)
        # Nothing is written before these checks and the locks; the utility accepts every report
        # it is given or the run stops, so the number of files is known here.
        refuse_links(args.held_root, checked_root_names(len(args.report), args))
        refuse_links(args.held_work, work_names())
        # Ctrl-C waits while the folders are made and locked: a folder this run made is then
        # either held, and removed again if the run stops before writing in it, or another
        # run's, and left alone.
        with interrupt_held_back():
            work_folder = args.held_work.locked()
            root_folder = locked_root(args.held_root, work_folder)
        for folder in (args.held_root, args.held_work):
            folder.check_writable()
        return analyse(args, utility, engine, work_folder, root_folder)


class ReportInterrupted(KeyboardInterrupt):
    """Ctrl-C once the run has begun to change the report root: the report there is incomplete
    until the command is run again."""

    def __init__(self, report_root):
        super().__init__()
        self.report_root = report_root


def analyse(args, utility, engine, work_folder, root_folder):
    """Runs the utility, lays out the report root, writes the project file and runs the engine,
    handing it the project file and the root's lock; the two folders are locked by the caller."""
    reports, report_root, work = args.reports, args.report_root, args.work
    with Writer(work, work_folder) as writer:
        accepted = run_utility(utility, writer, reports, args.report)
        project = project_file_bytes(args, report_root, reports, accepted)
        # Checked again: the number of files is now known, and a link may have been made while
        # the utility ran.
        refuse_links(args.held_root, checked_root_names(len(accepted), args))
        try:
            with Writer(report_root, root_folder) as root:
                index2 = lay_out_report_root(root, len(accepted), args)
                # An output of an earlier run is not taken for this run's.
                for relative in output_names(args):
                    root.remove(relative)
            place_program(engine, writer, ENGINE)
            # Only its owner may write it, so that what was written is what the engine reads.
            project_file = writer.create(PROJECT_FILE, project, 0o644)
            try:
                print("Running the engine on %s ..." % (work / PROJECT_FILE), flush=True)
                status = run_program(engine, writer, ENGINE, "the engine",
                                     handed={ROOT_FD: root_folder, PROJECT_FD: project_file})
            finally:
                os.close(project_file)
        except KeyboardInterrupt:
            raise ReportInterrupted(report_root) from None
    print()
    written = outputs_written(args, root_folder, index2)
    # Every output, the ones switched off too: an earlier run's file may stand there.
    listed = [("Summary.xml", SUMMARY), ("Objects.xml", OBJECTS), ("Index2.html", INDEX2),
              ("Dashboard", DASHBOARD)]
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


def open_standard_descriptors():
    """Opens /dev/null on each of the descriptors 0-2 that is closed (a job started with one of them
    closed), before the run opens anything: a folder or file opened later would take the number,
    and a program started with standard input, output or errors there would read, write or
    replace it. Python has no stream for a descriptor closed at its start: one is made, writing
    as Python's own error stream writes (a byte of a path that is not UTF-8 escaped, not an
    error, and each line at once)."""
    for number, stream in ((0, "stdin"), (1, "stdout"), (2, "stderr")):
        try:
            fcntl.fcntl(number, fcntl.F_GETFD)
        except OSError:
            # The lower numbers are open, so the lowest free one is this; the programs the run
            # starts inherit it, as they would the descriptor it stands for.
            os.set_inheritable(os.open(os.devnull, os.O_RDWR), True)
            if number == 0:
                setattr(sys, stream, open(number, "r", closefd=False))
            else:
                setattr(sys, stream, open(number, "w", buffering=1, closefd=False,
                                          errors="backslashreplace"))


def ended(line, status):
    """Ends the run with `line` on the error stream and `status`, which is the same whether or not
    the stream can take the line (a full disk, a pipe whose reader has gone)."""
    with contextlib.suppress(OSError):
        print("frontend: " + line, file=sys.stderr, flush=True)
    sys.exit(status)


if __name__ == "__main__":
    open_standard_descriptors()
    # A path that is not UTF-8 is printed with escapes rather than ending the run.
    sys.stdout.reconfigure(errors="backslashreplace")
    try:
        sys.exit(main(sys.argv[1:]))
    except (Stop, OSError) as stop:
        ended(str(stop), 1)
    except KeyboardInterrupt as interrupt:
        # Ctrl-C: a program still running was killed and waited for, and the locks went with the
        # descriptors closed on the way out.
        changed = getattr(interrupt, "report_root", None)
        ended("the run was interrupted" + (
            "; the report in %s is incomplete until the command is run again" % changed
            if changed else ""), 130)
