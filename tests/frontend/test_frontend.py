"""The stand-in front end's checks of what it is given, its refusal to write through a symbolic
link or into a folder another run is using, the root's lock and the project file it hands to the
engine, the programs it runs and what it reads from them, the outputs it counts as this run's, a
run of the programs built here, a large project under a small descriptor limit, its search-term
encoding and its --help.

Every refused input must end the run with one line on the error stream ("frontend: ..."), status
1, no traceback, before anything is written or run. Python 3 standard library only.
"""
import contextlib
import errno
import fcntl
import importlib
import io
import itertools
import os
import pathlib
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest
from unittest import mock

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
FRONTEND = REPO / "tools" / "frontend" / "frontend.py"


def load_frontend():
    # Imported by name from its own folder; running it as a program is left to the tests below.
    sys.path.insert(0, str(FRONTEND.parent))
    try:
        return importlib.import_module("frontend")
    finally:
        sys.path.pop(0)


# A program stand-in that leaves a mark in the folder it runs in: neither program may start after
# a refused input.
STAND_IN = "#!/bin/sh\ntouch program-ran\n"


# A utility stand-in that accepts every listed report (its FileMaker file named after it) and an
# engine stand-in that writes the outputs and succeeds; each notes whether the report root was
# locked while it ran. "{root}" is the report root; "{more}" is further code each runs (the engine's
# "{first}" before anything else); the engine removes the outputs named in "{absent}" instead of
# writing them, and leaves those in "{skipped}" as they are.
LISTING_UTILITY = """import fcntl, os, stat
def note_lock(name):
    folder = os.open({root!r}, os.O_RDONLY | os.O_DIRECTORY)
    try:
        fcntl.flock(folder, fcntl.LOCK_EX | fcntl.LOCK_NB)
        state = b"free"
    except BlockingIOError:
        state = b"held"
    os.close(folder)
    with open(name, "wb") as out:
        out.write(state)
def note_handover(name):
    # Whether the descriptor named by QUORVANE_ROOT_FD is the report root, and locked with it.
    number = os.environ.get("QUORVANE_ROOT_FD")
    if number is None:
        state = b"none"
    else:
        handed, root = os.fstat(int(number)), os.stat({root!r})
        if stat.S_ISDIR(handed.st_mode) and handed[1:3] == root[1:3]:
            state = b"the root, "
        else:
            state = b"another, "
        try:
            fcntl.flock(int(number), fcntl.LOCK_EX | fcntl.LOCK_NB)
            state += b"locked"
        except BlockingIOError:
            state += b"in use"
    with open(name, "wb") as out:
        out.write(state)
def note_project(name):
    # The project file named by QUORVANE_PROJECT_FD, read from its start as the engine reads it.
    number = os.environ.get("QUORVANE_PROJECT_FD")
    if number is None:
        state = b"none"
    elif not stat.S_ISREG(os.fstat(int(number)).st_mode):
        state = b"no plain file"
    else:
        state = os.pread(int(number), 1 << 20, 0)
    with open(name, "wb") as out:
        out.write(state)
def note_variables(name):
    # Which of the two variables that hand descriptors over the program was given.
    seen = [key for key in ("QUORVANE_PROJECT_FD", "QUORVANE_ROOT_FD") if key in os.environ]
    with open(name, "w") as out:
        out.write(" ".join(seen) or "none")
"""
UTILITY_BODY = """note_lock("lock-seen-by-utility")
with open("Quorvane xml_directory_list", "rb") as listed:
    names = listed.read().split(b"\\r\\n")[:-1]
with open("Quorvane xml_file_list", "wb") as out:
    out.write(b"".join(name + b"\\r\\n" for name in names))
with open("Quorvane fmp_file_list", "wb") as out:
    out.write(b"\\r\\n".join(name[:-4] for name in names))
with open("Quorvane xml_file_errors", "wb") as out:
    out.write(b"Start of Error Report\\r\\nEnd of Error Report\\r\\n")
open("Quorvane_xml_util_done", "wb").close()
{more}
"""
ENGINE_BODY = """{first}
note_lock("lock-seen-by-engine")
note_handover("root-handed-to-engine")
for name in ("Summary.xml", "Objects.xml", "Index2.html", "Details/html/Dashboard_Structure.html"):
    path = os.path.join({root!r}, name)
    if name in {absent!r}:
        if os.path.lexists(path):
            os.remove(path)
    elif name in {skipped!r}:
        pass
    elif name == "Index2.html":
        with open(path, "ab") as out:
            out.write(INDEX2_FOOTER)
    else:
        with open(path, "wb") as out:
            out.write(b"written by the engine")
{more}
note_project("project-handed-to-engine")
"""
# What the engine stand-in appends to "Index2.html", as the engine appends its footer.
INDEX2_FOOTER = b"</center></body></html>\r\n"
# The links that end the beginning of "Index2.html", with every output switched on.
INDEX2_LINKS = (b'<p><a href="Details/html/Dashboard_Structure.html" target="Dashboard">'
                b'Dashboard</a>\n| <a href="Summary.xml">Summary.xml</a>\n'
                b'| <a href="Objects.xml">Objects.xml</a></p>\n')


# The beginning of "Index2.html" before the links, as the front end writes it: one row of links
# follows, the front end's own.
INDEX2_START = (b'<html>\n<head>\n'
                b'<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">\n'
                b'<title>Quorvane report</title>\n'
                b'<link rel="stylesheet" type="text/css" href="Details/html/quorvaneMain.css">\n'
                b'</head>\n<body>\n<center>\n<h1>Quorvane report</h1>\n')


def index2_beginning(links=INDEX2_LINKS):
    """"Index2.html" as the front end writes it: its beginning, then the links."""
    return INDEX2_START + links


# What a root holds after a run without the HTML report.
XML_ONLY_ROOT = ["Details/html/quorvaneCore.css", "Details/html/quorvaneMain.css", "Index2.html",
                 "Objects.xml", "Summary.xml"]


def same_folder(one, other):
    """Whether two statuses are of one folder."""
    return (one.st_dev, one.st_ino) == (other.st_dev, other.st_ino)


def files_below(folder):
    """The names of every file below `folder`, relative to it, in order."""
    return sorted(path.relative_to(folder).as_posix() for path in folder.rglob("*")
                  if not path.is_dir())


# A link of a page (a frame, a link, a style sheet, an image) and one of a style sheet (an import,
# an image); links out of the report ("http:", "#") are not matched.
PAGE_LINK = re.compile(r'(?:src|href)="([^"#:]+)"')
STYLE_LINK = re.compile(r'url\(\s*["\']?([^"\')#:]+)')


def dead_links(root):
    """The links of the pages and style sheets below `root` that lead to nothing there, each as
    "page -> link"."""
    dead = []
    for page in sorted(root.rglob("*.html")) + sorted(root.rglob("*.css")):
        text = page.read_bytes().decode("latin-1")
        for link in (PAGE_LINK if page.suffix == ".html" else STYLE_LINK).findall(text):
            if not (page.parent / link).exists():
                dead.append("%s -> %s" % (page.relative_to(root), link))
    return dead
# The outputs the engine writes by default.
OUTPUTS = ("Summary.xml", "Objects.xml", "Index2.html", "Details/html/Dashboard_Structure.html")

# A program that notes the name it was started under (its argv[0], which a script cannot see) in
# "started-as-NAME", then runs the stand-in SCRIPT.
STARTED_AS = r"""#include <stdio.h>
#include <unistd.h>
int main(int argc, char **argv) {
    char *script[] = {SCRIPT, NULL};
    FILE *seen = fopen("started-as-" NAME, "w");
    (void)argc;
    if (seen == NULL || fputs(argv[0], seen) == EOF || fclose(seen) != 0)
        return 2;
    execv(SCRIPT, script);
    return 3;
}
"""


@contextlib.contextmanager
def quiet():
    """Standard output, the front end's and that of the programs it starts, goes nowhere."""
    kept = os.dup(1)
    try:
        with open(os.devnull, "wb") as nothing, contextlib.redirect_stdout(io.StringIO()):
            os.dup2(nothing.fileno(), 1)
            yield
    finally:
        os.dup2(kept, 1)
        os.close(kept)


@contextlib.contextmanager
def errors_into(path):
    """The error stream of the programs the front end starts goes into the file `path`."""
    kept = os.dup(2)
    try:
        with open(str(path), "wb") as errors:
            os.dup2(errors.fileno(), 2)
            yield
    finally:
        os.dup2(kept, 2)
        os.close(kept)


def utf16_report(fmp_name):
    text = "<FMPReport><File><Name>%s</Name></File></FMPReport>" % fmp_name
    return b"\xff\xfe" + text.encode("utf-16-le")


class Fixture(unittest.TestCase):
    # The interpreter that runs the front end and the stand-ins.
    python = sys.executable

    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="frontend-test-"))
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        (self.folder / "reports").mkdir()
        (self.folder / "reports" / "orders.xml").write_bytes(utf16_report("Orders"))
        (self.folder / "file").write_text("not a folder")
        self.program = self.folder / "program"
        self.program.write_text(STAND_IN)
        self.program.chmod(0o755)

    def run_front_end(self, args, utility=None, engine=None, **more):
        # The time limit ends a run that waits for ever (on a FIFO, say) as a fault.
        command = [self.python, "-B", str(FRONTEND)] + args + [
            "--engine", str(engine or self.program), "--xml-util", str(utility or self.program)]
        return subprocess.run(command, cwd=str(self.folder), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=60, **more)

    def listing(self):
        return sorted(str(path.relative_to(self.folder)) for path in self.folder.rglob("*"))

    def snapshot(self):
        """Every name below the test folder with what it holds, links not followed."""
        seen = {}
        for folder, folders, files in os.walk(str(self.folder)):
            for name in folders + files:
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, str(self.folder))
                if os.path.islink(path):
                    seen[relative] = ("link", os.readlink(path))
                elif os.path.isdir(path):
                    seen[relative] = ("folder",)
                elif not os.path.isfile(path):
                    seen[relative] = ("other",)
                else:
                    seen[relative] = ("file", pathlib.Path(path).read_bytes())
        return seen

    def stand_ins(self, root, more="", engine_more="", absent=(), skipped=(), engine_first=""):
        """The listing utility and the engine stand-in for the report root `root`."""
        programs = []
        engine_body = ENGINE_BODY.format(root=str(root), absent=tuple(absent),
                                         skipped=tuple(skipped), more=engine_more,
                                         first=engine_first)
        for name, body in (("utility", UTILITY_BODY.format(more=more)), ("engine", engine_body)):
            program = self.folder / name
            program.write_text("#!%s\n" % self.python + LISTING_UTILITY.format(root=str(root))
                               + "INDEX2_FOOTER = %r\n" % INDEX2_FOOTER + body)
            program.chmod(0o755)
            programs.append(program)
        return programs

    def main_after_placing(self, after):
        """Runs the front end in this process, with the stand-ins, on the reports and the root
        "root", calling `after(frontend, work, name)` each time it has placed a program in the
        work folder (`work`: its writer of that folder); returns the front end's status."""
        frontend = load_frontend()
        root = self.folder / "root"
        utility, engine = self.stand_ins(root)
        place_program = frontend.place_program

        def place_then(program, work, name):
            place_program(program, work, name)
            after(frontend, work, name)

        with mock.patch.object(frontend, "place_program", place_then):
            return self.main_in_process(frontend, root, (utility, engine))

    def main_in_process(self, frontend, root, programs, *options):
        """Runs the front end's main in this process with the programs `programs` (utility,
        engine) on the reports and the root `root`; its standard output goes nowhere."""
        with quiet():
            return frontend.main([str(self.folder / "reports"), str(root), "--xml-util",
                                  str(programs[0]), "--engine", str(programs[1])] + list(options))

    def limit_waiting(self, seconds):
        """A run that waits longer than `seconds` from here fails the test instead of holding
        it."""
        def waited(*_):
            raise AssertionError("the run waited")

        signal.signal(signal.SIGALRM, waited)
        self.addCleanup(signal.signal, signal.SIGALRM, signal.SIG_DFL)
        self.addCleanup(signal.alarm, 0)
        signal.alarm(seconds)

    # Code a stand-in runs to wait for ever, noting its process number in {mark}.
    WAITING = "with open({mark!r}, 'w') as out:\n    out.write(str(os.getpid()))\n" \
              "import time\ntime.sleep(60)"

    def assert_ended_and_free(self, pid, root, root_left=True):
        """The program `pid` is gone, and the root and its work folder are free to lock; a root
        the run made and had not written in (not `root_left`) is gone too."""
        self.assertFalse(os.path.exists("/proc/%d" % pid))
        self.assertEqual(root.is_dir(), root_left, root)
        for folder in [root] * root_left + [root.parent / (root.name + ".work")]:
            held = os.open(str(folder), os.O_RDONLY | os.O_DIRECTORY)
            try:
                fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            finally:
                os.close(held)

    def assert_one_line(self, run, line):
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual(run.stderr.decode("utf-8", "backslashreplace"), line + "\n")


class InputChecks(Fixture):
    def setUp(self):
        super().setUp()
        (self.folder / "nowhere").symlink_to(self.folder / "missing")
        (self.folder / "elsewhere").mkdir()
        (self.folder / "linked.work").symlink_to(self.folder / "elsewhere")

    # (what is wrong, arguments in the test folder, words the one line must hold); "{f}" is the
    # test folder.
    CASES = [
        ("reports folder missing", ["missing", "root"], "the reports folder {f}/missing does "
                                                        "not exist"),
        ("reports folder is a file", ["file", "root"], "the reports folder {f}/file is not a "
                                                       "folder"),
        ("report root is a file", ["reports", "file"], "the report root {f}/file is not a "
                                                       "folder"),
        ("report root in a missing folder", ["reports", "missing/root"],
         "the report root {f}/missing/root does not exist, nor does the folder {f}/missing"),
        # Tried once the root is locked; the work folder the run made for it is removed again.
        ("report root cannot be written", ["reports", "/proc", "--work", "work"],
         "the report root /proc cannot be written"),
        ("report root cannot be made", ["reports", "/proc/root"],
         "the report root /proc/root does not exist and cannot be made in /proc"),
        ("line break in the report root", ["reports", "ro\not"],
         "the report root path must not hold a line break or control character: 'ro\\not'"),
        ("carriage return in the report root", ["reports", "root\r"],
         "the report root path must not hold a line break or control character: 'root\\r'"),
        ("control character in the report root", ["reports", "ro\x01ot"],
         "the report root path must not hold a line break or control character: 'ro\\x01ot'"),
        ("line separator in the report root", ["reports", "ro\u2028ot"],
         "the report root path must not hold a line break"),
        # An empty path (an unset shell variable) is no name for the current folder.
        ("empty report root", ["reports", ""], "the report root path must not be empty"),
        ("empty work folder", ["reports", "root", "--work", ""],
         "the work folder path must not be empty"),
        ("empty reports folder", ["", "root"], "the reports folder path must not be empty"),
        ("line break in the reports folder", ["rep\norts", "root"],
         "the reports folder path must not hold a line break or control character"),
        ("work folder is a file", ["reports", "root", "--work", "file"],
         "the work folder {f}/file is not a folder"),
        ("report root is a link to nothing", ["reports", "nowhere"],
         "the report root {f}/nowhere is a symbolic link to nothing"),
        ("work folder is a link to nothing", ["reports", "root", "--work", "nowhere"],
         "the work folder {f}/nowhere is a symbolic link to nothing"),
        # The default work folder is a name in the folder that holds the root, not the user's.
        ("default work folder is a link", ["reports", "linked"],
         "the work folder is a symbolic link: {f}/linked.work (name one with --work)"),
        ("line break in the work folder", ["reports", "root", "--work", "wo\nrk"],
         "the work folder path must not hold a line break"),
        ("control character in a --report name", ["reports", "root", "--report", "a\x1b.xml"],
         "a --report name must not hold a line break or control character: 'a\\x1b.xml'"),
        ("folder in a --report name", ["reports", "root", "--report", "sub/a.xml"],
         "--report takes a file name in the reports folder, not 'sub/a.xml'"),
        ("line break in a title", ["reports", "root", "--title", "My\nproject"],
         "--title must not hold a line break or control character: 'My\\nproject'"),
        ("tab in a client", ["reports", "root", "--client", "a\tb"],
         "--client must not hold a line break or control character: 'a\\tb'"),
        ("title beyond Windows-1252", ["reports", "root", "--title", "\u0416"],
         "--title: '\u0416' cannot be written in Windows-1252"),
        ("line break in a search term", ["reports", "root", "--search", "a\nb"],
         "a search term must not hold a line break or control character: 'a\\nb'"),
        ("empty search term", ["reports", "root", "--search", ""],
         "a search term must not be empty"),
        # The engine would take the lines after it for report names.
        ("search term that is a section header", ["reports", "root", "--search=--XMLINPUT--"],
         "a search term must not be a section header of the project file: --XMLINPUT--"),
        ("too many search terms", ["reports", "root"] + ["--search", "t"] * 101,
         "at most 100 search terms"),
        ("unknown option", ["reports", "root", "--colour", "red"],
         "unrecognized arguments: --colour red (see --help)"),
        ("unknown category", ["reports", "root", "--disable", "NO_SUCH"],
         "invalid choice: 'NO_SUCH'"),
    ]

    def check_refused(self, args, words):
        before = self.listing()
        run = self.run_front_end(args)
        err = run.stderr.decode("utf-8", "backslashreplace")
        self.assertEqual(run.returncode, 1, err)
        self.assertNotIn("Traceback", err)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertTrue(err.startswith("frontend: "), err)
        self.assertIn(words.format(f=self.folder), err)
        self.assertEqual(run.stdout, b"")
        self.assertEqual(self.listing(), before)

    def test_refused_inputs(self):
        for what, args, words in self.CASES:
            with self.subTest(what):
                self.check_refused(args, words)

    def test_report_file_names_found_in_the_folder(self):
        for name in ("a\nb.xml", "a\rb.xml", "a\x7fb.xml"):
            with self.subTest(repr(name)):
                bad = self.folder / "reports" / name
                bad.write_bytes(utf16_report("Other"))
                self.check_refused(["reports", "root"],
                                   "a report file name in %s/reports must not hold a line break "
                                   "or control character: %r" % (self.folder, name))
                bad.unlink()

    def test_link_to_a_folder_whose_path_holds_a_line_break(self):
        (self.folder / "a\nb").mkdir()
        (self.folder / "link").symlink_to(self.folder / "a\nb")
        target = str((self.folder / "a\nb").resolve())
        self.check_refused(["reports", "link"], "the report root path must not hold a line break "
                                                "or control character: %r" % target)

    @unittest.skipIf(os.geteuid() == 0, "permissions do not bind the superuser")
    def test_folder_without_write_permission(self):
        locked = self.folder / "locked"
        locked.mkdir()
        locked.chmod(0o555)
        self.addCleanup(locked.chmod, 0o755)
        self.check_refused(["reports", "locked"], "the report root %s cannot be written" % locked)
        self.check_refused(["reports", "locked/root"],
                           "the report root %s/root does not exist and cannot be made" % locked)

    # Sound inputs the checks must not refuse: (what, arguments; the report root is "new root").
    SOUND = [
        ("a new report root in an existing folder, texts and terms with markup characters",
         ["--title", "Caf\u00e9 & Co", "--search", "a < b"]),
        ("as many search terms as may be given", ["--search", "t"] * 100),
    ]

    def test_sound_inputs_reach_the_programs(self):
        # A report name with blanks and non-ASCII letters is found in the folder.
        (self.folder / "reports" / "Caf\u00e9 orders.xml").write_bytes(utf16_report("Cafe"))
        for what, args in self.SOUND:
            with self.subTest(what):
                run = self.run_front_end(["reports", "new root"] + args)
                # The stand-in utility writes no lists, so the run stops after it, naming that,
                # and removes the root it made, which it has not written in yet.
                self.assertEqual(run.returncode, 1)
                self.assertIn(b"the XML utility could not check the reports", run.stderr)
                self.assertFalse(os.path.lexists(str(self.folder / "new root")))
                program_ran = self.folder / "new root.work" / "program-ran"
                self.assertTrue(program_ran.exists())
                program_ran.unlink()


class Links(Fixture):
    """Nothing is written through a symbolic link in the report root or the work folder."""

    def setUp(self):
        super().setUp()
        self.outside = self.folder / "outside"
        (self.outside / "folder").mkdir(parents=True)
        (self.outside / "page.html").write_bytes(b"outside page\n")
        (self.outside / "folder" / "style.css").write_bytes(b"outside style\n")

    # (a name the run writes, in the report root or the work folder, what a link there leads to
    # when it leads somewhere, further options)
    CASES = [
        ("Index2.html", "root", "page.html", []),
        ("Quorvane.html", "root", "page.html", []),
        ("Details", "root", "folder", []),
        ("Details/html", "root", "folder", []),
        ("Details/File_1/Script", "root", "folder", []),
        ("Quorvane_dat.tab", "work", "page.html", []),
        ("Quorvane xml_files_path", "work", "page.html", []),
        # A folder the engine opens, which a run without the HTML report does not write.
        ("Details/QuorvaneExtras", "root", "folder", ["--html-report", "no"]),
    ]

    def test_link_where_the_run_writes(self):
        for number, (name, where, target, options) in enumerate(self.CASES):
            for leads_to in (target, "missing"):
                with self.subTest(name=name, where=where, leads_to=leads_to, options=options):
                    case = self.folder / ("case%d-%s" % (number, leads_to))
                    link = case / where / name
                    link.parent.mkdir(parents=True)
                    link.symlink_to(self.outside / leads_to)
                    before = self.snapshot()
                    run = self.run_front_end([
                        "reports", str(case / "root"), "--work", str(case / "work")] + options)
                    self.assert_one_line(
                        run, "frontend: a name the run writes is a symbolic link: %s" % link)
                    self.assertEqual(self.snapshot(), before)

    # (a name in the way of what the run writes, in the report root or the work folder, what it
    # is, the line)
    IN_THE_WAY = [
        ("Details", "root", "file", "the run makes a folder where a file stands"),
        ("Details/html", "root", "file", "the run makes a folder where a file stands"),
        ("Index2.html", "root", "folder", "the run writes a file where no plain file stands"),
        ("quorvane_engine", "work", "folder", "the run writes a file where no plain file stands"),
        # A FIFO written to would hold the run until something reads it.
        ("Index2.html", "root", "fifo", "the run writes a file where no plain file stands"),
        ("Quorvane_dat.tab", "work", "fifo", "the run writes a file where no plain file stands"),
        # An output the run removes before the engine starts.
        ("Summary.xml", "root", "folder", "the run writes a file where no plain file stands"),
    ]

    def test_name_in_the_way(self):
        for number, (name, where, kind, words) in enumerate(self.IN_THE_WAY):
            with self.subTest(name=name, where=where):
                case = self.folder / ("case%d" % number)
                path = case / where / name
                path.parent.mkdir(parents=True)
                if kind == "file":
                    path.write_bytes(b"kept\n")
                elif kind == "fifo":
                    os.mkfifo(str(path))
                else:
                    path.mkdir()
                # Programs that would let the run go on to write the project and the root.
                programs = self.stand_ins(case / "root")
                before = self.snapshot()
                run = self.run_front_end([
                    "reports", str(case / "root"), "--work", str(case / "work")], *programs)
                self.assert_one_line(run, "frontend: %s: %s" % (words, path))
                self.assertEqual(self.snapshot(), before)

    def test_link_planted_while_the_utility_runs(self):
        # The names are checked again once the utility is done, before the tree is laid out.
        root = self.folder / "root"
        root.mkdir()
        link = root / "Index2.html"
        utility, engine = self.stand_ins(
            root, more="os.symlink(%r, %r)" % (str(self.outside / "page.html"), str(link)))
        run = self.run_front_end(["reports", "root"], utility, engine)
        self.assert_one_line(run, "frontend: a name the run writes is a symbolic link: %s" % link)
        self.assertEqual(os.listdir(str(root)), ["Index2.html"])
        self.assertEqual((self.outside / "page.html").read_bytes(), b"outside page\n")
        self.assertFalse((self.folder / "root.work" / "lock-seen-by-engine").exists())

    # (a link made after the check, what it leads to in the outside folder, what is then written:
    # a file, or a folder when it ends in "/")
    PLANTED = [
        ("Index2.html", "page.html", "Index2.html"),
        ("Index2.html", "missing", "Index2.html"),
        ("Details", "folder", "Details/"),
        ("Details", "missing", "Details/"),
        ("Details", "folder", "Details/style.css"),
        ("Details", "missing", "Details/html/"),
    ]

    def test_writes_do_not_follow_a_link_made_after_the_check(self):
        # A link at a folder on the way stops the run; one at the file's own name is removed, as
        # any file there is, and the file made anew in its place.
        frontend = load_frontend()
        for number, (name, leads_to, written) in enumerate(self.PLANTED):
            with self.subTest(written=written, leads_to=leads_to):
                base = self.folder / ("base%d" % number)
                base.mkdir()
                (base / name).symlink_to(self.outside / leads_to)
                before = self.snapshot()
                if written == name:
                    with frontend.Writer(base) as writer:
                        writer.write(written, b"written")
                    before["base%d/%s" % (number, name)] = ("file", b"written")
                    self.assertEqual(self.snapshot(), before)
                    continue
                with self.assertRaises(frontend.Stop) as stop, frontend.Writer(base) as writer:
                    if written.endswith("/"):
                        writer.folder(written)
                    else:
                        writer.write(written, b"written")
                self.assertEqual(str(stop.exception),
                                 "a name the run writes is a symbolic link: %s" % (base / name))
                self.assertEqual(self.snapshot(), before)

    def test_a_second_run_over_the_same_root(self):
        # What a run left (files, folders, program links, the utility's outputs) is written over
        # by the next; the report root itself may be named through a link.
        root = self.folder / "root"
        (self.folder / "named").symlink_to(root)
        utility, engine = self.stand_ins(root)
        for name in ("root", "named"):
            with self.subTest(name):
                run = self.run_front_end(["reports", name], utility, engine)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn(("Open the report in a browser: %s/Quorvane.html\n" % root).encode(),
                              run.stdout)
        # Written afresh on each run: one engine footer, not one a run.
        self.assertEqual((root / "Index2.html").read_bytes(), index2_beginning() + INDEX2_FOOTER)
        for kind in ("Script", "Field", "Relation", "Layout"):
            self.assertTrue((root / "Details" / "File_1" / kind).is_dir(), kind)


class FilesMadeAnew(Fixture):
    """Every file the front end writes is a new file: what stood at its name is removed first, so
    another name of the old file keeps its bytes, nothing at the name can hold the run, and a
    name made again in between is neither written to nor handed on."""

    # The front end's own files in the report root and in the work folder.
    ROOT_FILES = ["Index2.html", "Quorvane.html", "Details/html/quorvaneCore.css",
                  "Details/QuorvaneExtras/Err_Warn.html"]
    WORK_FILES = ["Quorvane xml_files_path", "Quorvane xml_directory_list", "Quorvane_dat.tab"]

    def test_a_backup_made_with_hard_links_keeps_its_bytes(self):
        # `cp -al` of the root and the work folder, as backup tools make them; what the backup
        # holds is marked, through its own names, so that a file written in place shows.
        root, work = self.folder / "root", self.folder / "root.work"
        utility, engine = self.stand_ins(root)
        self.assertEqual(self.run_front_end(["reports", "root"], utility, engine).returncode, 0)
        for folder in ("root", "root.work"):
            subprocess.run(["cp", "-al", folder, "backup-" + folder], cwd=str(self.folder),
                           check=True, timeout=60)
        marked = [("backup-root", name) for name in self.ROOT_FILES] + [
            ("backup-root.work", name) for name in self.WORK_FILES]
        for folder, name in marked:
            with open(str(self.folder / folder / name), "r+b") as backup:
                backup.write(b"backup of " + name.encode())
        backup = {(folder, name): (self.folder / folder / name).read_bytes()
                  for folder, name in marked}
        run = self.run_front_end(["reports", "root"], utility, engine)
        self.assertEqual(run.returncode, 0, run.stderr)
        for (folder, name), bytes_kept in backup.items():
            with self.subTest(name):
                self.assertEqual((self.folder / folder / name).read_bytes(), bytes_kept)
        static = FRONTEND.parent / "static"
        self.assertEqual((root / "Index2.html").read_bytes(), index2_beginning() + INDEX2_FOOTER)
        for name in self.ROOT_FILES[1:]:
            self.assertEqual((root / name).read_bytes(), (static / name).read_bytes(), name)
        self.assertEqual((work / "Quorvane xml_files_path").read_bytes(),
                         os.fsencode(str(self.folder / "reports")) + b"/\r\n")

    # What stands at the name before the write, and how it is made there; "outside" keeps its
    # bytes whatever it is.
    STANDING = [
        ("a hard link", lambda name, outside: os.link(str(outside), str(name))),
        ("a FIFO", lambda name, outside: os.mkfifo(str(name))),
        ("a link", lambda name, outside: os.symlink(str(outside), str(name))),
        ("nothing", lambda name, outside: None),
    ]

    def test_each_file_is_made_anew(self):
        frontend = load_frontend()
        for number, (what, make) in enumerate(self.STANDING):
            with self.subTest(what):
                base = self.folder / ("base%d" % number)
                base.mkdir()
                outside = self.folder / ("outside%d" % number)
                outside.write_bytes(b"outside")
                make(base / "page.html", outside)
                # A FIFO opened to write would wait for a reader.
                self.limit_waiting(10)
                with frontend.Writer(base) as writer:
                    written = writer.write("page.html", b"written")
                signal.alarm(0)
                found = os.lstat(str(base / "page.html"))
                self.assertTrue(stat.S_ISREG(found.st_mode))
                self.assertEqual((found.st_dev, found.st_ino), (written.st_dev, written.st_ino))
                self.assertEqual((base / "page.html").read_bytes(), b"written")
                self.assertEqual(outside.read_bytes(), b"outside")

    def test_a_name_made_again_before_the_create_is_not_taken(self):
        # Another process makes the name again the moment after the removal: a hard link to a
        # file of its own. The run stops; that file is neither written to nor handed on.
        frontend = load_frontend()
        unlink = os.unlink
        for number, (name, create) in enumerate([("Quorvane_dat.tab", True),
                                                  ("Index2.html", False)]):
            with self.subTest(name):
                base = self.folder / ("base%d" % number)
                base.mkdir()
                theirs = self.folder / ("theirs%d" % number)
                theirs.write_bytes(b"another process's bytes")

                def unlink_then_make_again(path, *, dir_fd=None):
                    with contextlib.suppress(FileNotFoundError):
                        unlink(path, dir_fd=dir_fd)
                    os.link(str(theirs), path, dst_dir_fd=dir_fd)

                with frontend.Writer(base) as writer, self.assertRaises(frontend.Stop) as stop, \
                        mock.patch.object(frontend.os, "unlink", unlink_then_make_again):
                    if create:
                        os.close(writer.create(name, b"written", 0o644))
                    else:
                        writer.write(name, b"written")
                self.assertEqual(str(stop.exception), "%s was made again by another process "
                                                      "while the run wrote it" % (base / name))
                self.assertEqual(theirs.read_bytes(), b"another process's bytes")

    # (the mode asked, the umask, the mode the file gets)
    MODES = [(0o644, 0o002, 0o644), (0o755, 0o002, 0o755), (0o666, 0o022, 0o644),
             (0o600, 0o000, 0o600)]

    def test_modes_under_a_umask(self):
        # The project file is its owner's alone to write, whatever the umask: the group must not
        # change what the engine reads.
        root = self.folder / "root"
        run = self.run_front_end(["reports", "root"], *self.stand_ins(root),
                                 preexec_fn=lambda: os.umask(0o002))
        self.assertEqual(run.returncode, 0, run.stderr)
        project = self.folder / "root.work" / "Quorvane_dat.tab"
        self.assertEqual(stat.S_IMODE(os.stat(str(project)).st_mode), 0o644)
        frontend = load_frontend()
        for number, (mode, umask, made) in enumerate(self.MODES):
            with self.subTest(mode=oct(mode), umask=oct(umask)):
                kept = os.umask(umask)
                try:
                    with frontend.Writer(self.folder) as writer:
                        writer.write("moded%d" % number, b"", mode)
                finally:
                    os.umask(kept)
                self.assertEqual(stat.S_IMODE(os.stat(str(self.folder / ("moded%d" % number)))
                                              .st_mode), made)

    def test_a_name_that_cannot_be_removed(self):
        # An earlier "Summary.xml" that the run cannot remove stops it before the engine runs: it
        # is never listed as this run's.
        frontend = load_frontend()
        root = self.folder / "root"
        self.assertEqual(self.run_front_end(["reports", "root"], *self.stand_ins(root)).returncode,
                         0)
        (self.folder / "root.work" / "lock-seen-by-engine").unlink()
        unlink = os.unlink

        def refusing(path, *, dir_fd=None):
            if path == "Summary.xml":
                raise PermissionError(errno.EACCES, os.strerror(errno.EACCES), path)
            return unlink(path, dir_fd=dir_fd)

        with mock.patch.object(os, "unlink", refusing), self.assertRaises(frontend.Stop) as stop:
            self.main_in_process(frontend, root, self.stand_ins(root, skipped=["Summary.xml"]))
        self.assertEqual(str(stop.exception), "the run cannot remove %s: Permission denied"
                                              % (root / "Summary.xml"))
        self.assertFalse((self.folder / "root.work" / "lock-seen-by-engine").exists())

    def test_a_fifo_put_at_an_input_of_the_utility_once_it_is_in_place(self):
        def plant(frontend, work, name):
            if name == frontend.UTILITY:
                os.mkfifo(str(work.path / frontend.PATH_FILE))

        self.limit_waiting(30)
        status = self.main_after_placing(plant)
        signal.alarm(0)
        self.assertEqual(status, 0)
        self.assertEqual((self.folder / "root.work" / "Quorvane xml_files_path").read_bytes(),
                         os.fsencode(str(self.folder / "reports")) + b"/\r\n")


# What another run may do to a folder this run has just made, before this run's lock; `flock`
# takes a lock. The descriptor that holds the folder, if any, is returned.
def another_run_locks(folder, flock):
    held = os.open(str(folder), os.O_RDONLY | os.O_DIRECTORY)
    flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
    return held


def another_run_removes(folder, flock):
    # As the run that made it does when it stops before writing there.
    os.rmdir(str(folder))


class RootInUse(Fixture):
    """The front end locks the work folder and then the report root before it writes anything,
    and hands the root's lock to the engine, so that no other run takes either until the engine
    ends."""

    # (the folder another run holds, the line)
    HELD = [("root", "the report root is in use by another run"),
            ("root.work", "the work folder is in use by another run")]

    def test_folder_in_use_is_refused(self):
        root = self.folder / "root"
        (root / "Details" / "html").mkdir(parents=True)
        (root / "Index2.html").write_bytes(b"<html><body>written so far")
        (root / "Details" / "html" / "Dashboard_Structure.html").write_bytes(b"dashboard")
        # A shared lock held is a run too: the run's own lock must be exclusive.
        for (held, words), lock in itertools.product(self.HELD, ("LOCK_EX", "LOCK_SH")):
            with self.subTest(held=held, lock=lock):
                folder = self.folder / held
                folder.mkdir(exist_ok=True)
                # A file made and removed again, even for a moment, shows in a folder's time of
                # change: the two folders are set back to a time long past.
                there = [path for path in (root, self.folder / "root.work") if path.is_dir()]
                for path in there:
                    os.utime(str(path), ns=(10 ** 18, 10 ** 18))
                # flock locks on two open descriptions conflict, even within one process.
                holder = os.open(str(folder), os.O_RDONLY | os.O_DIRECTORY)
                try:
                    fcntl.flock(holder, getattr(fcntl, lock) | fcntl.LOCK_NB)
                    before = self.snapshot()
                    run = self.run_front_end(["reports", "root"])
                finally:
                    os.close(holder)
                self.assert_one_line(run, "frontend: %s: %s" % (words, folder))
                self.assertEqual(self.snapshot(), before)
                for path in there:
                    self.assertEqual(os.stat(str(path)).st_mtime_ns, 10 ** 18, path)

    def test_work_folder_when_the_root_is_in_use(self):
        # A work folder the run made is not left behind; one the user had is not taken away.
        root, work = self.folder / "root", self.folder / "root.work"
        root.mkdir()
        holder = os.open(str(root), os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(os.close, holder)
        fcntl.flock(holder, fcntl.LOCK_EX | fcntl.LOCK_NB)
        for existed in (False, True):
            with self.subTest(existed=existed):
                if existed:
                    work.mkdir()
                run = self.run_front_end(["reports", "root"])
                self.assert_one_line(run, "frontend: the report root is in use by another run: %s"
                                          % root)
                self.assertEqual(work.is_dir(), existed)

    # (the folder, what another run does to it the moment after this run made it, the options of
    # this run besides its root, the line)
    BEFORE_THE_LOCK = [
        ("root", another_run_locks, [], "the report root is in use by another run: {folder}"),
        ("work", another_run_locks, ["--work", "{case}/work"],
         "the work folder is in use by another run: {folder}"),
        ("root", another_run_removes, [],
         "the report root {folder} was removed by another process before the run could lock it"),
    ]

    def test_a_folder_made_here_and_changed_by_another_run_before_the_lock(self):
        # The moment after this run has made the folder, another run opens it and takes its lock
        # first, or removes it: this run stops and leaves that folder to the other run; a folder
        # it made and holds, it removes again.
        frontend = load_frontend()
        flock = fcntl.flock
        for number, (name, change, options, line) in enumerate(self.BEFORE_THE_LOCK):
            with self.subTest(name=name, change=change.__name__):
                case = self.folder / ("case%d" % number)
                case.mkdir()
                folder = case / name
                theirs = []

                def changed_first(descriptor, operation):
                    if not theirs and folder.is_dir() and \
                            same_folder(os.fstat(descriptor), os.stat(str(folder))):
                        theirs.append(change(folder, flock))
                        if theirs[0] is not None:
                            self.addCleanup(os.close, theirs[0])
                    return flock(descriptor, operation)

                programs = self.stand_ins(case / "root")
                before = self.snapshot()
                with mock.patch.object(fcntl, "flock", changed_first), \
                        self.assertRaises(frontend.Stop) as stop:
                    self.main_in_process(frontend, case / "root", programs,
                                         *[option.format(case=case) for option in options])
                self.assertEqual(str(stop.exception), line.format(folder=folder))
                if theirs[0] is not None:
                    # The folder the other run holds is still at its name, as that run found it.
                    self.assertTrue(same_folder(os.fstat(theirs[0]), os.stat(str(folder))))
                    before[os.path.relpath(str(folder), str(self.folder))] = ("folder",)
                self.assertEqual(self.snapshot(), before)

    def test_lock_held_from_the_utility_until_the_engine_ends(self):
        root = self.folder / "root"
        utility, engine = self.stand_ins(root)
        run = self.run_front_end(["reports", "root"], utility, engine)
        self.assertEqual(run.returncode, 0, run.stderr)
        work = self.folder / "root.work"
        self.assertEqual((work / "lock-seen-by-utility").read_bytes(), b"held")
        self.assertEqual((work / "lock-seen-by-engine").read_bytes(), b"held")
        self.assertEqual((work / "root-handed-to-engine").read_bytes(), b"the root, locked")

    def test_work_folder_that_is_the_root(self):
        # One folder, named as it is or through a link: locked once, and that lock handed on.
        root = self.folder / "root"
        (self.folder / "named").symlink_to(root)
        utility, engine = self.stand_ins(root)
        for work in ("root", "named"):
            with self.subTest(work=work):
                for seen in ("lock-seen-by-engine", "root-handed-to-engine"):
                    with contextlib.suppress(FileNotFoundError):
                        (root / seen).unlink()
                run = self.run_front_end(["reports", "root", "--work", work], utility, engine)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn(("Open the report in a browser: %s/Quorvane.html\n" % root).encode(),
                              run.stdout)
                self.assertEqual((root / "lock-seen-by-engine").read_bytes(), b"held")
                self.assertEqual((root / "root-handed-to-engine").read_bytes(),
                                 b"the root, locked")

    def test_a_second_run_while_the_engine_runs(self):
        # The engine stand-in starts two more front ends on the root, with other reports: one with
        # the same work folder, one with its own; it notes the status and the error stream of each.
        root, other_work = self.folder / "root", self.folder / "other.work"
        (self.folder / "others").mkdir()
        (self.folder / "others" / "other.xml").write_bytes(utf16_report("Other"))
        second = [sys.executable, "-B", str(FRONTEND), str(self.folder / "others"), str(root),
                  "--xml-util", str(self.folder / "utility"), "--engine", str(self.program)]
        utility, engine = self.stand_ins(root, engine_more="""import shutil, subprocess
shutil.copy("Quorvane_dat.tab", "project-seen-by-engine")
for number, more in enumerate(([], ["--work", %r])):
    run = subprocess.run(%r + more, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    with open("second-run-%%d" %% number, "wb") as out:
        out.write(b"%%d " %% run.returncode + run.stderr)
""" % (str(other_work), second))
        run = self.run_front_end(["reports", "root"], utility, engine)
        self.assertEqual(run.returncode, 0, run.stderr)
        work = self.folder / "root.work"
        self.assertEqual((work / "second-run-0").read_text(),
                         "1 frontend: the work folder is in use by another run: %s\n" % work)
        self.assertEqual((work / "second-run-1").read_text(),
                         "1 frontend: the report root is in use by another run: %s\n" % root)
        project = (work / "Quorvane_dat.tab").read_bytes()
        self.assertEqual(project, (work / "project-seen-by-engine").read_bytes())
        self.assertTrue(project.endswith(b"--XMLINPUT--\r\norders.xml\r\n"), project)
        self.assertFalse(other_work.exists())
        self.assertFalse((work / "program-ran").exists())


class WorkFolder(Fixture):
    """The default work folder is a name in the folder that holds the report root, which another
    account may write. It is opened once, relative to that folder, without following a link, and
    everything after (the checks that it can be written and is the user's, the lock, the programs'
    current folder, the writes) goes through that descriptor: no name swapped in between makes the
    run work in, or leave a file in, another folder."""

    def test_named_after_the_whole_root(self):
        # The root "site.v2" works in "site.v2.work", not in the user's "site.work".
        kept = self.folder / "site.work"
        kept.mkdir()
        (kept / "Quorvane_dat.tab").write_bytes(b"the user's project")
        run = self.run_front_end(["reports", "site.v2"], *self.stand_ins(self.folder / "site.v2"))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(os.listdir(str(kept)), ["Quorvane_dat.tab"])
        self.assertEqual((kept / "Quorvane_dat.tab").read_bytes(), b"the user's project")
        self.assertTrue((self.folder / "site.v2.work" / "Quorvane_dat.tab").is_file())

    def test_name_swapped_for_a_link_after_the_first_look(self):
        # The moment after the run first looks at the work folder's name, another account puts
        # there a link to another folder of the user's (the work folder there, if any, renamed
        # away): the run works in the folder it opened, or stops; the other folder is untouched,
        # and no probe file is left in it.
        frontend = load_frontend()
        for existed in (True, False):
            with self.subTest(existed=existed):
                case = self.folder / ("existed" if existed else "missing")
                root, work, other = case / "root", case / "root.work", case / "other"
                other.mkdir(parents=True)
                (other / "Quorvane_dat.tab").write_bytes(b"the user's project")
                if existed:
                    work.mkdir()
                swapped = []

                def looking(function):
                    def look(path, *more, **named):
                        try:
                            return function(path, *more, **named)
                        finally:
                            if not swapped and isinstance(path, (str, os.PathLike)) and \
                                    os.fspath(path).endswith("root.work"):
                                swapped.append(path)
                                if existed:
                                    os.rename(str(work), str(case / "moved.work"))
                                os.symlink(str(other), str(work))
                    return look

                with contextlib.ExitStack() as patches:
                    for name in ("open", "stat", "lstat", "mkdir"):
                        patches.enter_context(mock.patch.object(
                            os, name, looking(getattr(os, name))))
                    try:
                        status = self.main_in_process(frontend, root, self.stand_ins(root))
                    except frontend.Stop as stop:
                        status = str(stop)
                self.assertTrue(swapped)
                self.assertEqual(os.listdir(str(other)), ["Quorvane_dat.tab"])
                self.assertEqual((other / "Quorvane_dat.tab").read_bytes(), b"the user's project")
                if existed:
                    self.assertEqual(status, 0)
                    self.assertTrue((case / "moved.work" / "Quorvane_dat.tab").read_bytes()
                                    .startswith(b"--BEGIN--\r\n"))
                else:
                    self.assertEqual(status, "the work folder is a symbolic link: %s (name one "
                                             "with --work)" % work)

    @unittest.skipUnless(os.geteuid() == 0, "only the superuser gives a folder to another account")
    def test_owned_by_another_account(self):
        # That account could shut it, or change what the programs read, once the run is in it;
        # named with --work, it is the user's choice.
        work = self.folder / "root.work"
        work.mkdir()
        os.chown(str(work), 65534, 65534)
        before = self.snapshot()
        run = self.run_front_end(["reports", "root"])
        self.assert_one_line(run, "frontend: the work folder is owned by another account: %s "
                                  "(name one with --work)" % work)
        self.assertEqual(self.snapshot(), before)
        run = self.run_front_end(["reports", "root", "--work", str(work)],
                                 *self.stand_ins(self.folder / "root"))
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_renamed_and_made_again_once_locked(self):
        # Between the lock and the first write another account renames the work folder away and
        # makes a new one at its name: every work file goes into the folder that was locked.
        frontend = load_frontend()
        root, work, moved = self.folder / "root", self.folder / "root.work", self.folder / "moved"
        analyse = frontend.analyse

        def swap_then_analyse(*arguments):
            os.rename(str(work), str(moved))
            work.mkdir()
            return analyse(*arguments)

        with mock.patch.object(frontend, "analyse", swap_then_analyse):
            self.assertEqual(self.main_in_process(frontend, root, self.stand_ins(root)), 0)
        self.assertEqual(os.listdir(str(work)), [])
        for name in ("Quorvane xml_files_path", "Quorvane_xml_util_done", "quorvane_engine",
                     "Quorvane_dat.tab", "lock-seen-by-engine"):
            self.assertTrue(os.path.lexists(str(moved / name)), name)

    def test_root_of_another_file_system_with_the_work_folders_inode_number(self):
        # /proc and /sys may both have the inode number 1: they are two folders, each locked.
        proc, sys_ = os.stat("/proc"), os.stat("/sys")
        if proc.st_ino != sys_.st_ino or proc.st_dev == sys_.st_dev:
            self.skipTest("/proc and /sys do not share an inode number here")
        frontend = load_frontend()
        with contextlib.ExitStack() as held:
            root = frontend.HeldFolder(pathlib.Path("/sys"), "the report root", held)
            root.descriptor = root.kept(os.open("/sys", os.O_RDONLY | os.O_DIRECTORY))
            work_folder = root.kept(os.open("/proc", os.O_RDONLY | os.O_DIRECTORY))
            locked = frontend.locked_root(root, work_folder)
            self.assertEqual(os.fstat(locked).st_dev, sys_.st_dev)


# An account of the tests' own for the runs that rights bind (they do not bind the superuser the
# tests run as). Its user and group numbers differ, so that a check that takes one for the other
# shows.
ACCOUNT_USER, ACCOUNT_GROUP = 4242, 4343


def as_the_account():
    os.setgroups([])
    os.setgid(ACCOUNT_GROUP)
    os.setuid(ACCOUNT_USER)


class AnotherAccount(Fixture):
    """Runs by an account other than the superuser, where the machine allows it: the tests run as
    the superuser, whom no folder's rights refuse."""

    def setUp(self):
        super().setUp()
        if os.geteuid() != 0:
            self.skipTest("only the superuser can run the front end as another account")
        self.folder.chmod(0o755)
        self.python = self.interpreter()

    def interpreter(self):
        """An interpreter with which the account can run the front end."""
        for python in (sys.executable, "/usr/bin/python3"):
            try:
                tried = subprocess.run([python, "-B", str(FRONTEND), "--help"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       preexec_fn=as_the_account, timeout=60)
            except (OSError, subprocess.SubprocessError):
                continue
            if tried.returncode == 0:
                return python
        self.skipTest("the account can run no interpreter on the front end here")

    def folder_of(self, path, owner=(ACCOUNT_USER, ACCOUNT_GROUP), mode=0o755):
        """The folder `path`, made with that owner and group and that mode."""
        path.mkdir()
        os.chown(str(path), *owner)
        path.chmod(mode)
        return path

    def run_as_the_account(self, args, root):
        return self.run_front_end(args, *self.stand_ins(root), preexec_fn=as_the_account)

    def test_folders_in_a_folder_that_can_be_searched_but_not_read(self):
        # The folder that holds them is another account's, mode 0711: the account reaches what is
        # in it by name, and cannot list it.
        hidden = self.folder_of(self.folder / "hidden", (0, 0), 0o711)
        mine = self.folder_of(self.folder / "mine")
        self.folder_of(hidden / "root")
        self.folder_of(hidden / "root.work")
        self.folder_of(hidden / "work")
        # (the arguments, the report root)
        for args, root in ((["hidden/root"], hidden / "root"),
                           (["mine/root", "--work", "hidden/work"], mine / "root")):
            with self.subTest(args=args):
                run = self.run_as_the_account(["reports"] + args, root)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn(("Open the report in a browser: %s/Quorvane.html\n"
                               % root).encode(), run.stdout)
                self.assertTrue((root / "Summary.xml").is_file())

    # (the owner and group of the default work folder; whether the run takes it)
    OWNERS = [((ACCOUNT_USER, ACCOUNT_GROUP), True),
              # The account whose number is the account's group number, in the group whose
              # number is the account's own.
              ((ACCOUNT_GROUP, ACCOUNT_USER), False),
              ((0, ACCOUNT_GROUP), False)]

    def test_owner_of_the_default_work_folder(self):
        for number, (owner, taken) in enumerate(self.OWNERS):
            with self.subTest(owner=owner):
                case = self.folder_of(self.folder / ("case%d" % number))
                root = self.folder_of(case / "root")
                # Anyone may write it: only its owner decides.
                work = self.folder_of(case / "root.work", owner, 0o777)
                run = self.run_as_the_account(["reports", str(root)], root)
                if taken:
                    self.assertEqual(run.returncode, 0, run.stderr)
                    self.assertTrue((work / "Quorvane_dat.tab").is_file())
                    continue
                self.assert_one_line(run, "frontend: the work folder is owned by another "
                                          "account: %s (name one with --work)" % work)


class ReportRootFolder(Fixture):
    """The report root is the user's: it may be named through a link, which is followed once. The
    folder that holds it is opened by that path, and the root relative to it without following a
    link, so that a name swapped in between makes the run stop, not write elsewhere."""

    def test_swapped_for_a_link_once_the_folder_above_is_open(self):
        # The moment the run has opened the folder that holds the root, another account puts at
        # the root's name (the folder there, if any, renamed away) a link to another report of the
        # user's: the run stops, and that report is untouched.
        frontend = load_frontend()
        real_open = os.open
        for existed in (True, False):
            with self.subTest(existed=existed):
                case = self.folder / ("existed" if existed else "missing")
                root, other = case / "root", case / "other"
                other.mkdir(parents=True)
                (other / "Index2.html").write_bytes(b"the user's other report")
                if existed:
                    root.mkdir()
                swapped = []

                def opening(path, flags, *more, dir_fd=None, **named):
                    descriptor = real_open(path, flags, *more, dir_fd=dir_fd, **named)
                    if not swapped and dir_fd is None and os.fspath(path) == str(case):
                        swapped.append(path)
                        if existed:
                            os.rename(str(root), str(case / "moved"))
                        os.symlink(str(other), str(root))
                    return descriptor

                with mock.patch.object(os, "open", opening), \
                        self.assertRaises(frontend.Stop) as stop:
                    self.main_in_process(frontend, root, self.stand_ins(root))
                self.assertTrue(swapped)
                self.assertEqual(str(stop.exception), "the report root is a symbolic link: %s"
                                                      % root)
                self.assertEqual(os.listdir(str(other)), ["Index2.html"])
                self.assertEqual((other / "Index2.html").read_bytes(), b"the user's other report")

    def test_name_looping_when_it_is_resolved(self):
        # The checks see a folder; when the run follows the name, another account has put there
        # a link that leads to itself.
        frontend = load_frontend()
        root = self.folder / "root"
        root.mkdir()
        realpath = os.path.realpath

        def looping(path, *more, **named):
            if os.fspath(path) == str(root) and not root.is_symlink():
                os.rename(str(root), str(self.folder / "moved"))
                os.symlink(str(root), str(root))
            return realpath(path, *more, **named)

        with mock.patch.object(os.path, "realpath", looping), \
                self.assertRaises(frontend.Stop) as stop:
            self.main_in_process(frontend, root, self.stand_ins(root))
        self.assertEqual(str(stop.exception), "the report root %s leads into a loop of symbolic "
                                              "links" % root)

    # (the folder the file system refuses to make, as the line names it)
    NOT_MADE = [("root", "the report root"), ("root.work", "the work folder")]

    def test_a_folder_that_cannot_be_made(self):
        # No room left: the run says so, and leaves no folder it made.
        frontend = load_frontend()
        mkdir = os.mkdir
        for name, what in self.NOT_MADE:
            with self.subTest(name):

                def full(path, *more, dir_fd=None, **named):
                    if path == name:
                        raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC), path)
                    return mkdir(path, *more, dir_fd=dir_fd, **named)

                root = self.folder / "root"
                programs = self.stand_ins(root)
                before = self.snapshot()
                with mock.patch.object(os, "mkdir", full), \
                        self.assertRaises(frontend.Stop) as stop:
                    self.main_in_process(frontend, root, programs)
                self.assertEqual(str(stop.exception), "%s %s cannot be made: No space left on "
                                                      "device" % (what, self.folder / name))
                self.assertEqual(self.snapshot(), before)


class StandardDescriptors(Fixture):
    """A run started with any of its standard descriptors 0-2 closed (a job a scheduler or a
    daemon starts) works: no folder or file of the run takes one of their numbers, and the
    programs find all three open."""

    # The engine stand-in notes what its descriptors 0-2 are.
    SEEN = """import stat
null = os.stat(os.devnull).st_rdev
kinds = []
for number in (0, 1, 2):
    try:
        status = os.fstat(number)
    except OSError:
        kinds.append("closed")
        continue
    if stat.S_ISCHR(status.st_mode) and status.st_rdev == null:
        kinds.append("null")
    else:
        kinds.append("pipe" if stat.S_ISFIFO(status.st_mode) else "other")
with open("standard-seen-by-engine", "w") as out:
    out.write(" ".join(kinds))
"""
    # (the descriptors closed at the start, what the engine finds)
    CASES = [((0,), "null pipe pipe"), ((1,), "null null pipe"), ((2,), "null pipe null"),
             ((0, 1, 2), "null null null")]

    def test_closed_at_the_start(self):
        for closed, seen in self.CASES:
            with self.subTest(closed=closed):
                root = self.folder / ("closed-" + "".join(map(str, closed)))
                programs = self.stand_ins(root, engine_first=self.SEEN)
                # A rerun: the earlier report's outputs are removed before the engine starts.
                self.assertEqual(self.run_front_end(["reports", str(root)], *programs).returncode,
                                 0)
                run = self.run_front_end(["reports", str(root)], *programs,
                                         preexec_fn=lambda: [os.close(n) for n in closed])
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stderr, b"")
                work = root.parent / (root.name + ".work")
                self.assertEqual((work / "standard-seen-by-engine").read_text(), seen)
                self.assertEqual((work / "root-handed-to-engine").read_bytes(),
                                 b"the root, locked")
                for name in OUTPUTS:
                    self.assertTrue((root / name).is_file(), name)


class Programs(Fixture):
    """The programs run are the ones found, started from the work folder under their names there;
    what they leave is read without following a link, and an engine that ends well has written
    every output the project switches on."""

    def test_a_program_put_in_place_of_a_link_is_not_run(self):
        # A program renamed over a link the moment after it is made.
        def replace(frontend, work, name):
            impostor = self.folder / ("impostor-" + name)
            impostor.write_text("#!/bin/sh\ntouch impostor-ran\n")
            impostor.chmod(0o755)
            os.rename(str(impostor), str(work.path / name))

        self.assertEqual(self.main_after_placing(replace), 0)
        work = self.folder / "root.work"
        self.assertFalse((work / "impostor-ran").exists())
        self.assertTrue((work / "lock-seen-by-utility").exists())
        self.assertTrue((work / "lock-seen-by-engine").exists())

    def test_programs_start_under_their_names_in_the_work_folder(self):
        # The programs find their folder, and so their input files, from their argv[0]: the
        # current folder, which the front end made the work folder it locked.
        compiler = shutil.which("cc")
        if compiler is None:
            self.skipTest("no C compiler to build a program that notes its argv[0]")
        root = self.folder / "root"
        programs = []
        for name, script in zip(("utility", "engine"), self.stand_ins(root)):
            program = self.folder / ("started-" + name)
            subprocess.run([compiler, "-DNAME=\"%s\"" % name, "-DSCRIPT=\"%s\"" % script,
                            "-o", str(program), "-x", "c", "-"],
                           input=STARTED_AS.encode(), check=True, timeout=60)
            programs.append(program)
        run = self.run_front_end(["reports", "root"], *programs)
        self.assertEqual(run.returncode, 0, run.stderr)
        work = self.folder / "root.work"
        for name, link in (("utility", "quorvane_xml_util"), ("engine", "quorvane_engine")):
            with self.subTest(name):
                self.assertEqual((work / ("started-as-" + name)).read_text(), "./" + link)

    def test_utility_output_that_is_a_link(self):
        for name in ("Quorvane_xml_util_done", "Quorvane xml_file_list", "Quorvane fmp_file_list",
                     "Quorvane xml_file_errors"):
            with self.subTest(name):
                root = self.folder / name.replace(" ", "_") / "root"
                root.parent.mkdir()
                outside = str(root.parent / "outside")
                utility, engine = self.stand_ins(
                    root, more="os.rename(%r, %r)\nos.symlink(%r, %r)" % (
                        name, outside, outside, name))
                run = self.run_front_end(["reports", str(root)], utility, engine)
                self.assert_one_line(run, "frontend: a name the run writes is a symbolic link: "
                                          "%s.work/%s" % (root, name))
                self.assertFalse((root.parent / "root.work" / "lock-seen-by-engine").exists())

    # (options, outputs the engine stand-in leaves out, further code it runs, the output named;
    # None: the run succeeds)
    OUTPUTS_LEFT_OUT = [
        ([], ["Summary.xml"], "", "Summary.xml"),
        ([], ["Objects.xml"], "", "Objects.xml"),
        ([], ["Index2.html"], "", "Index2.html"),
        ([], ["Details/html/Dashboard_Structure.html"], "",
         "Details/html/Dashboard_Structure.html"),
        ([], ["Objects.xml"], "os.mkdir(%r)", "Objects.xml"),
        ([], ["Summary.xml"], "os.symlink('Index2.html', %r)", "Summary.xml"),
        (["--xml-summary", "no", "--xml-objects", "no"], ["Summary.xml", "Objects.xml"], "", None),
        (["--xml-summary", "no"], ["Summary.xml"], "", None),
        (["--xml-objects", "no"], ["Objects.xml"], "", None),
        (["--html-report", "no"], ["Details/html/Dashboard_Structure.html"], "", None),
    ]

    def test_engine_that_ends_well_without_an_output(self):
        for number, (options, absent, more, named) in enumerate(self.OUTPUTS_LEFT_OUT):
            with self.subTest(options=options, absent=absent, more=more):
                root = self.folder / ("root%d" % number)
                if more:
                    more = more % str(root / absent[0])
                utility, engine = self.stand_ins(root, engine_more=more, absent=absent)
                run = self.run_front_end(["reports", str(root)] + options, utility, engine)
                if named is None:
                    self.assertEqual(run.returncode, 0, run.stderr)
                    if "--html-report" not in options:
                        self.assertIn(("Open the report in a browser: %s/Quorvane.html\n"
                                       % root).encode(), run.stdout)
                    continue
                self.assert_one_line(run, "frontend: the engine ended with status 0 without "
                                          "writing %s" % (root / named))
                self.assertNotIn(b"Open the report", run.stdout)


    def test_engine_ended_by_a_signal(self):
        # Every output written, then the end a crash or a kill gives.
        no_core = lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        for name in ("SIGKILL", "SIGSEGV"):
            with self.subTest(name):
                root = self.folder / name
                utility, engine = self.stand_ins(
                    root, engine_more="import signal\nos.kill(os.getpid(), signal.%s)" % name)
                run = self.run_front_end(["reports", str(root)], utility, engine,
                                         preexec_fn=no_core)
                self.assert_one_line(run, "frontend: the engine was ended by signal %s" % name)
                self.assertNotIn(b"Open the report", run.stdout)

    def test_file_name_that_is_a_section_header(self):
        # The utility stand-in names each file after its report; the engine would take the lines
        # after "--XMLINPUT--" in "--FILES--" for report names.
        (self.folder / "reports" / "--XMLINPUT--.xml").write_bytes(utf16_report("--XMLINPUT--"))
        root = self.folder / "root"
        utility, engine = self.stand_ins(root)
        run = self.run_front_end(["reports", "root"], utility, engine)
        self.assert_one_line(run, "frontend: the FileMaker file name in --XMLINPUT--.xml must not "
                                  "be a section header of the project file: --XMLINPUT--")
        self.assertFalse((self.folder / "root.work" / "lock-seen-by-engine").exists())

    def test_utility_that_writes_nothing_over_an_earlier_run(self):
        # The lists an earlier run left in the work folder are not this run's.
        root, work = self.folder / "root", self.folder / "root.work"
        utility, engine = self.stand_ins(root)
        self.assertEqual(self.run_front_end(["reports", "root"], utility, engine).returncode, 0)
        (work / "lock-seen-by-engine").unlink()
        silent = self.folder / "silent"
        silent.write_text("#!/bin/sh\nexit 0\n")
        silent.chmod(0o755)
        run = self.run_front_end(["reports", "root"], silent, engine)
        self.assert_one_line(run, "frontend: the XML utility could not check the reports "
                                  "(status 0).")
        self.assertFalse((work / "lock-seen-by-engine").exists())


class ProgramsEnded(Fixture):
    """A program that cannot be started, or that never ends, ends the run with one line; the
    run leaves no descriptor of its own open and no program running."""

    def test_a_program_that_cannot_start(self):
        frontend = load_frontend()
        root = self.folder / "root"
        # The work folder cannot be made current (another account shut it since).
        refused = PermissionError(errno.EACCES, os.strerror(errno.EACCES))
        with mock.patch.object(os, "fchdir", side_effect=refused), \
                self.assertRaises(frontend.Stop) as stop:
            self.main_in_process(frontend, root, self.stand_ins(root))
        self.assertEqual(str(stop.exception), "the XML utility could not be started in the work "
                                              "folder %s.work" % root)
        # What the engine has become since it was found, while the utility ran, and the reason
        # the system gives.
        for become, reason in (("os.remove(engine)", "No such file or directory"),
                               ("open(engine, 'wb').write(b'no program')", "Exec format error")):
            with self.subTest(reason):
                utility, engine = self.stand_ins(root)
                with utility.open("a") as more:
                    more.write("engine = %r\n%s\n" % (str(engine), become))
                run = self.run_front_end(["reports", "root"], utility, engine)
                self.assert_one_line(run, "frontend: the engine %s could not be started: %s"
                                          % (engine, reason))

    def test_a_utility_that_never_ends(self):
        frontend = load_frontend()
        root = self.folder / "root"
        mark = self.folder / "waiting"
        programs = self.stand_ins(root, more=self.WAITING.format(mark=str(mark)))
        popen = subprocess.Popen

        class WaitedOnceRunning(popen):
            # The time limit counts from the moment the utility runs: on a busy machine, starting
            # it may take longer than the limit.
            def wait(process, timeout=None):
                while process.poll() is None and not (mark.exists() and mark.read_text()):
                    time.sleep(0.01)
                return super().wait(timeout)

        self.limit_waiting(60)
        with mock.patch.object(frontend, "UTILITY_TIMEOUT_SECONDS", 1), \
                mock.patch.object(subprocess, "Popen", WaitedOnceRunning), \
                self.assertRaises(frontend.Stop) as stop:
            self.main_in_process(frontend, root, programs)
        self.assertEqual(str(stop.exception), "the XML utility did not finish within 1 seconds")
        # The root this run made, written nothing in, is removed again.
        self.assert_ended_and_free(int(mark.read_text()), root, root_left=False)

    def test_no_descriptor_left_open(self):
        frontend = load_frontend()
        root = self.folder / "root"
        before = os.listdir("/proc/self/fd")
        self.assertEqual(self.main_in_process(frontend, root, self.stand_ins(root)), 0)
        self.assertEqual(sorted(os.listdir("/proc/self/fd")), sorted(before))

    def test_program_links_replaced_on_a_rerun(self):
        root, work = self.folder / "root", self.folder / "root.work"
        utility, engine = self.stand_ins(root)
        for _ in range(2):
            run = self.run_front_end(["reports", "root"], utility, engine)
            self.assertEqual(run.returncode, 0, run.stderr)
        for name, program in (("quorvane_xml_util", utility), ("quorvane_engine", engine)):
            self.assertEqual(os.readlink(str(work / name)), str(program.resolve()))


class Handover(Fixture):
    """The engine is handed the project file the front end wrote and the report root it locked,
    as descriptors (QUORVANE_PROJECT_FD, QUORVANE_ROOT_FD), whatever the names lead to by the time
    it reads them; the utility is handed neither."""

    def test_the_project_file_written_is_the_one_handed(self):
        root, other = self.folder / "root", self.folder / "other"
        other.mkdir()
        # Put over the name just before the engine reads it.
        impostor = self.folder / "impostor.tab"
        impostor.write_bytes(b"--BEGIN--\r\n--ENVIRONMENT--\r\nReportRoot: %s\r\n"
                             % os.fsencode(str(other)))
        utility, engine = self.stand_ins(
            root, more='note_variables("variables-seen-by-utility")',
            engine_first="os.rename(%r, 'Quorvane_dat.tab')" % str(impostor))
        # Values of the variables in the front end's own environment are passed on to neither.
        environment = dict(os.environ, QUORVANE_PROJECT_FD="0", QUORVANE_ROOT_FD="0")
        run = self.run_front_end(["reports", "root"], utility, engine, env=environment)
        self.assertEqual(run.returncode, 0, run.stderr)
        work = self.folder / "root.work"
        handed = (work / "project-handed-to-engine").read_bytes()
        self.assertTrue(handed.startswith(
            b"--BEGIN--\r\n--ENVIRONMENT--\r\nReportRoot: %s\r\nXMLinputPath: %s/\r\n"
            % (os.fsencode(str(root)), os.fsencode(str(self.folder / "reports")))), handed)
        self.assertTrue(handed.endswith(b"\r\n--XMLINPUT--\r\norders.xml\r\n"), handed)
        self.assertEqual((work / "root-handed-to-engine").read_bytes(), b"the root, locked")
        self.assertEqual((work / "variables-seen-by-utility").read_text(), "none")
        self.assertEqual(os.listdir(str(other)), [])

    def test_root_handed_where_the_file_system_has_no_lock(self):
        # The engine checks through the descriptor that the root is the folder the front end laid
        # out, lock or none.
        frontend = load_frontend()
        root = self.folder / "root"
        utility, engine = self.stand_ins(root)
        no_lock = OSError(errno.ENOLCK, os.strerror(errno.ENOLCK))
        with mock.patch.object(frontend.fcntl, "flock", side_effect=no_lock):
            status = self.main_in_process(frontend, root, (utility, engine))
        self.assertEqual(status, 0)
        self.assertEqual((self.folder / "root.work" / "root-handed-to-engine").read_bytes(),
                         b"the root, locked")


class OutputsOfThisRun(Fixture):
    """An output counts as written, and is listed, only when this run's engine wrote it: a report
    root that holds an earlier report passes none of it off as this run's."""

    # (output, its label in the listing)
    LISTED = [("Summary.xml", "Summary.xml:"), ("Objects.xml", "Objects.xml:"),
              ("Index2.html", "Index2.html:"),
              ("Details/html/Dashboard_Structure.html", "Dashboard:  ")]

    def earlier_report(self, root):
        utility, engine = self.stand_ins(root)
        run = self.run_front_end(["reports", str(root)], utility, engine)
        self.assertEqual(run.returncode, 0, run.stderr)

    def assert_listed(self, run, root, not_written):
        for name, label in self.LISTED:
            shown = "(not written)" if name in not_written else str(root / name)
            self.assertIn(("%s %s\n" % (label, shown)).encode(), run.stdout)

    # A bigger "Index2.html" renamed over the one the front end wrote.
    REPLACED_INDEX2 = """index = {index!r}
with open(index, "rb") as page:
    grown = page.read() + INDEX2_FOOTER
with open(index + ".new", "wb") as out:
    out.write(grown)
os.rename(index + ".new", index)
"""

    # (options, outputs the engine leaves as they are, further code it runs, the output named;
    # None: the run succeeds)
    CASES = [
        ([], OUTPUTS, "", "Summary.xml"),
        ([], ["Summary.xml"], "", "Summary.xml"),
        ([], ["Objects.xml"], "", "Objects.xml"),
        ([], ["Details/html/Dashboard_Structure.html"], "",
         "Details/html/Dashboard_Structure.html"),
        # "Index2.html" as the front end wrote it: not grown.
        ([], ["Index2.html"], "", "Index2.html"),
        ([], ["Index2.html"], REPLACED_INDEX2, "Index2.html"),
        # Switched off: the earlier one stays, and is not listed as this run's.
        (["--xml-summary", "no"], ["Summary.xml"], "", None),
    ]

    def test_an_earlier_report_is_not_this_runs(self):
        for number, (options, skipped, more, named) in enumerate(self.CASES):
            with self.subTest(options=options, skipped=skipped, more=bool(more)):
                root = self.folder / ("root%d" % number)
                self.earlier_report(root)
                utility, engine = self.stand_ins(
                    root, skipped=skipped, engine_more=more.format(index=str(root / "Index2.html")))
                run = self.run_front_end(["reports", str(root)] + options, utility, engine)
                self.assert_listed(run, root, skipped)
                if named is None:
                    self.assertEqual(run.returncode, 0, run.stderr)
                    continue
                self.assert_one_line(run, "frontend: the engine ended with status 0 without "
                                          "writing %s" % (root / named))
                self.assertNotIn(b"Open the report", run.stdout)

    # (options, the links that end the beginning of "Index2.html": one to each output switched
    # on, none to one a fresh root would not hold)
    LINKS = [
        ([], INDEX2_LINKS),
        (["--xml-summary", "no"],
         b'<p><a href="Details/html/Dashboard_Structure.html" target="Dashboard">Dashboard</a>\n'
         b'| <a href="Objects.xml">Objects.xml</a></p>\n'),
        (["--xml-summary", "no", "--xml-objects", "no"],
         b'<p><a href="Details/html/Dashboard_Structure.html" target="Dashboard">Dashboard</a>'
         b'</p>\n'),
        (["--html-report", "no"],
         b'<p><a href="Summary.xml">Summary.xml</a>\n| <a href="Objects.xml">Objects.xml</a>'
         b'</p>\n'),
        (["--html-report", "no", "--xml-summary", "no", "--xml-objects", "no"], b""),
    ]

    def test_without_the_html_report(self):
        # Nothing that frames the HTML report: "Index2.html" with its style sheet and the
        # documents, every one listed, and no link that leads to nothing.
        root = self.folder / "root"
        dashboard = "Details/html/Dashboard_Structure.html"
        utility, engine = self.stand_ins(root, absent=[dashboard])
        run = self.run_front_end(["reports", "root", "--html-report", "no"], utility, engine)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assert_listed(run, root, [dashboard])
        self.assertNotIn(b"Open the report", run.stdout)
        self.assertEqual(files_below(root), XML_ONLY_ROOT)
        self.assertEqual(dead_links(root), [])

    def test_index2_links_what_is_switched_on(self):
        frontend = load_frontend()
        for options, links in self.LINKS:
            with self.subTest(options=options):
                args = frontend.parse_arguments(["reports", "root"] + options)
                self.assertEqual(frontend.index2_beginning(args), index2_beginning(links))

    def test_outputs_removed_before_the_engine_starts(self):
        # An output switched on is removed, a link itself and not what it leads to; one switched
        # off is left alone, and "Index2.html" is its beginning again.
        root = self.folder / "root"
        self.earlier_report(root)
        outside = self.folder / "outside.xml"
        outside.write_bytes(b"outside")
        (root / "Summary.xml").unlink()
        (root / "Summary.xml").symlink_to(outside)
        seen = """at_start = [name for name in {outputs!r}
            if os.path.lexists(os.path.join({root!r}, name))]
with open("outputs-at-start", "w") as out:
    out.write(" ".join(at_start))
with open(os.path.join({root!r}, "Index2.html"), "rb") as page:
    with open("index-at-start", "wb") as out:
        out.write(page.read())
""".format(outputs=OUTPUTS, root=str(root))
        utility, engine = self.stand_ins(root, engine_first=seen)
        run = self.run_front_end(["reports", "root", "--xml-objects", "no"], utility, engine)
        self.assertEqual(run.returncode, 0, run.stderr)
        work = self.folder / "root.work"
        self.assertEqual((work / "outputs-at-start").read_text(), "Objects.xml Index2.html")
        # Its beginning again, with no link to the output switched off.
        self.assertEqual((work / "index-at-start").read_bytes(), index2_beginning(
            b'<p><a href="Details/html/Dashboard_Structure.html" target="Dashboard">Dashboard</a>'
            b'\n| <a href="Summary.xml">Summary.xml</a></p>\n'))
        self.assertEqual(outside.read_bytes(), b"outside")

    def test_folder_on_the_way_swapped_for_a_link_to_another_report(self):
        # The engine leaves the dashboard out and puts a link to another report's folder on the
        # way to it: that report's dashboard is not this run's.
        for number, folder in enumerate(("Details", "Details/html")):
            with self.subTest(folder):
                root, other = self.folder / ("root%d" % number), self.folder / ("other%d" % number)
                self.earlier_report(other)
                swap = "os.rename({at!r}, {at!r} + '.moved')\nos.symlink({to!r}, {at!r})".format(
                    at=str(root / folder), to=str(other / folder))
                dashboard = "Details/html/Dashboard_Structure.html"
                utility, engine = self.stand_ins(root, skipped=[dashboard], engine_more=swap)
                run = self.run_front_end(["reports", str(root)], utility, engine)
                self.assert_listed(run, root, [dashboard])
                self.assert_one_line(run, "frontend: the engine ended with status 0 without "
                                          "writing %s" % (root / dashboard))

    def test_root_swapped_for_another_report_while_the_engine_runs(self):
        # The outputs are looked for in the root the front end locked, not where its name leads.
        root, other = self.folder / "root", self.folder / "other"
        self.earlier_report(other)
        swap = "os.rename({root!r}, {moved!r})\nos.symlink({other!r}, {root!r})".format(
            root=str(root), moved=str(self.folder / "moved"), other=str(other))
        utility, engine = self.stand_ins(root, skipped=OUTPUTS, engine_more=swap)
        run = self.run_front_end(["reports", "root"], utility, engine)
        self.assert_listed(run, root, OUTPUTS)
        self.assert_one_line(run, "frontend: the engine ended with status 0 without writing %s"
                                  % (root / "Summary.xml"))


class UtilityOutputs(Fixture):
    """What the XML utility leaves is read only when it is a plain file, line by line and within
    bounds: a list holds at most one line per report given, a line at most 64 KiB. Anything else
    ends the run with one line, before the engine runs."""

    # What the utility stand-in leaves in place of an output ("name").
    LEFT = {
        "fifo": "os.remove(name)\nos.mkfifo(name)",
        "folder": "os.remove(name)\nos.mkdir(name)",
        # 3 GB of nothing but a hole: made, not written.
        "huge": "open(name, 'wb').close()\nos.truncate(name, 3 << 30)",
        "more lines": "with open(name, 'ab') as out:\n    out.write(b'\\r\\nOther')",
        "long line": "with open(name, 'wb') as out:\n    out.write(b'x' * 65537 + b'.xml\\r\\n')",
    }
    # (the output, what is left there, the line after "frontend: ")
    CASES = [
        ("Quorvane xml_file_list", "fifo", "the XML utility's list {path} is not a plain file"),
        ("Quorvane fmp_file_list", "folder", "the XML utility's list {path} is not a plain file"),
        ("Quorvane xml_file_errors", "fifo",
         "the XML utility's error report {path} is not a plain file"),
        ("Quorvane_xml_util_done", "folder",
         "the XML utility's done marker {path} is not a plain file"),
        ("Quorvane xml_file_list", "huge",
         "the XML utility's list {path} holds a line longer than 65536 bytes"),
        ("Quorvane xml_file_errors", "huge",
         "the XML utility's error report {path} holds a line longer than 65536 bytes"),
        ("Quorvane fmp_file_list", "more lines",
         "the XML utility's list {path} holds more lines than the 1 report(s) given"),
        ("Quorvane xml_file_list", "long line",
         "the XML utility's list {path} holds a line longer than 65536 bytes"),
    ]

    def test_output_that_is_no_plain_file_or_too_big(self):
        # Far less memory than the huge file: reading it whole is a fault.
        small = lambda: resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))
        for number, (name, left, line) in enumerate(self.CASES):
            with self.subTest(name=name, left=left):
                root = self.folder / ("case%d" % number) / "root"
                root.parent.mkdir()
                utility, engine = self.stand_ins(
                    root, more="name = %r\n%s" % (name, self.LEFT[left]))
                run = self.run_front_end(["reports", str(root)], utility, engine,
                                         preexec_fn=small)
                work = root.parent / "root.work"
                self.assert_one_line(run, "frontend: " + line.format(path=work / name))
                self.assertFalse((work / "lock-seen-by-engine").exists())
                if left == "huge":
                    (work / name).unlink()


    # (what the list holds, the most lines it may hold, the end of the line that stops the run;
    # None: it is read as it is)
    BOUNDS = [
        (b"x" * 65536 + b"\r\n", 1, None),
        (b"x" * 65536 + b"\n", 1, None),
        (b"x" * 65536, 1, None),
        ((b"x" * 65536 + b"\r\n") * 2, 2, None),
        (b"x" * 65537 + b"\r\n", 1, "holds a line longer than 65536 bytes"),
        (b"x" * 65537, 1, "holds a line longer than 65536 bytes"),
        (b"x" * 65536 + b"\r\ny\r\n", 1, "holds more lines than the 1 given"),
    ]

    def test_lines_at_the_bound(self):
        frontend = load_frontend()
        for number, (held, most, stops) in enumerate(self.BOUNDS):
            with self.subTest(number=number, most=most):
                (self.folder / "list").write_bytes(held)
                with frontend.Writer(self.folder) as writer:
                    if stops is None:
                        self.assertEqual(frontend.utility_lines(
                            writer, "list", "the list", most, "the %d given" % most), held)
                        continue
                    with self.assertRaises(frontend.Stop) as stop:
                        frontend.utility_lines(writer, "list", "the list", most,
                                               "the %d given" % most)
                self.assertEqual(str(stop.exception),
                                 "the list %s %s" % (self.folder / "list", stops))


class WithRealPrograms(Fixture):
    """The front end with the engine and the XML utility built here (named by QV_ENGINE_EXE and
    QV_XML_UTIL_EXE, which CTest sets) on the sample project. A run takes some seconds (the utility
    pauses before it ends), so the tests are in three classes, which CTest runs side by side."""

    # Lines that differ from run to run: the step times.
    TIMES = re.compile(rb"[0-9]+ min, +[0-9.]+ sec")

    def setUp(self):
        super().setUp()
        self.engine = os.environ.get("QV_ENGINE_EXE", "")
        self.utility = os.environ.get("QV_XML_UTIL_EXE", "")
        if not (os.path.isfile(self.engine) and os.path.isfile(self.utility)):
            self.skipTest("QV_ENGINE_EXE and QV_XML_UTIL_EXE name no built programs")
        self.reports = str(REPO / "examples")

    def run_real(self, root, *options, engine=None):
        return self.run_front_end([self.reports, str(root), "--date", "2024-01-02"]
                                  + list(options), self.utility, engine or self.engine)

    def wrapper(self, code):
        """An engine that runs `code` in the work folder, then becomes the real engine, started as
        the front end starts it (under the name of its link there), with the same environment and
        descriptors."""
        program = self.folder / "wrapper"
        program.write_text("#!%s\nimport os\n%s\nos.execv(%r, [%r])\n"
                           % (sys.executable, code, self.engine, "./quorvane_engine"))
        program.chmod(0o755)
        return program

    def report(self, root):
        """Every file below `root` with what it holds, the step times left out; links and
        folders by kind."""
        seen = {}
        for folder, folders, files in os.walk(str(root)):
            for name in folders + files:
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, str(root))
                if os.path.islink(path):
                    seen[relative] = ("link", os.readlink(path))
                elif os.path.isdir(path):
                    seen[relative] = ("folder",)
                else:
                    seen[relative] = self.TIMES.sub(b"", pathlib.Path(path).read_bytes())
        return seen

    def assert_no_engine_output(self, root):
        # As the front end laid it out: no output, no page of a file, "Index2.html" its beginning.
        for name in OUTPUTS[:2] + OUTPUTS[3:]:
            self.assertFalse(os.path.lexists(str(root / name)), name)
        self.assertEqual((root / "Index2.html").read_bytes(), index2_beginning())
        self.assertEqual([path for path in (root / "Details").glob("File_*/*/*")], [])


class RealPrograms(WithRealPrograms):
    """A report written and written again."""

    def test_rerun_writes_the_same_report(self):
        root = self.folder / "root"
        first = self.run_real(root, "--search", "Repair")
        self.assertEqual(first.returncode, 0, first.stderr)
        written = self.report(root)
        self.assertIn("Summary.xml", written)
        again = self.run_real(root, "--search", "Repair")
        self.assertEqual(again.returncode, 0, again.stderr)
        rewritten = self.report(root)
        self.assertEqual(sorted(rewritten), sorted(written))
        for name in written:
            with self.subTest(name):
                self.assertEqual(rewritten[name], written[name])

    def test_without_the_html_report(self):
        # The engine writes no page of a file, and the front end nothing that frames the report.
        root = self.folder / "root"
        run = self.run_real(root, "--html-report", "no")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(files_below(root), XML_ONLY_ROOT)
        self.assertEqual(dead_links(root), [])

    def test_work_folder_that_is_the_root(self):
        root = self.folder / "root"
        run = self.run_real(root, "--work", str(root))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn(("Open the report in a browser: %s/Quorvane.html\n" % root).encode(),
                      run.stdout)
        self.assertTrue((root / "Summary.xml").is_file())
        self.assertTrue((root / "Quorvane_dat.tab").is_file())

    def test_file_name_that_is_a_section_header(self):
        # Not a report of the project: the utility enters it as corrupted, and the run stops
        # before the engine would take the names after it for report names.
        (self.folder / "reports" / "header.xml").write_bytes(utf16_report("--XMLINPUT--"))
        root = self.folder / "root"
        run = self.run_front_end([str(self.folder / "reports"), str(root)], self.utility,
                                 self.engine)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn(("*** XML file:\n      %s/header.xml\n    is corrupted\n"
                       % (self.folder / "reports")).encode(), run.stderr)
        self.assertFalse(os.path.lexists(str(root / "Summary.xml")))


class RealProgramsAgainstSwaps(WithRealPrograms):
    """What another process puts in the way while the real programs run: the run reads and
    writes only what it locked and wrote."""

    # The project file written, with one line changed, renamed over it just before the engine
    # reads it: (the line's key, where the changed line leads: "other" is another report root of
    # the user's, holding a report; "empty" a folder without reports).
    IMPOSTORS = [("ReportRoot: ", "other"), ("XMLinputPath: ", "empty/")]

    def test_impostor_project_file(self):
        other, empty = self.folder / "other", self.folder / "empty"
        run = self.run_real(other, "--title", "Other")
        self.assertEqual(run.returncode, 0, run.stderr)
        before = self.report(other)
        empty.mkdir()
        for number, (key, leads_to) in enumerate(self.IMPOSTORS):
            with self.subTest(key):
                root = self.folder / ("root%d" % number)
                changed = "%s%s/%s" % (key, self.folder, leads_to)
                engine = self.wrapper("""import re
with open("Quorvane_dat.tab", "rb") as project:
    text = project.read()
text = re.sub(%r, %r.encode(), text)
with open("impostor", "wb") as impostor:
    impostor.write(text)
os.rename("impostor", "Quorvane_dat.tab")""" % (b"(?m)^" + key.encode() + b"[^\r\n]*",
                                                changed))
                run = self.run_real(root, "--title", "Ours", engine=engine)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn(changed.encode(),
                              (self.folder / ("root%d.work" % number) / "Quorvane_dat.tab")
                              .read_bytes())
                self.assertIn(b"<project>Ours</project>", (root / "Summary.xml").read_bytes())
                self.assertEqual(self.report(other), before)

    def test_work_folder_swapped_for_a_link_once_locked(self):
        # Once the utility's inputs are written, another account renames the locked work folder
        # away and puts at its name a link to another folder, a report root another run holds:
        # the programs run in the folder that was locked, and nothing goes into the other.
        frontend = load_frontend()
        root, work = self.folder / "root", self.folder / "root.work"
        moved, other = self.folder / "moved.work", self.folder / "other"
        other.mkdir()
        holder = os.open(str(other), os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(os.close, holder)
        fcntl.flock(holder, fcntl.LOCK_EX | fcntl.LOCK_NB)
        write = frontend.Writer.write

        def write_then_swap(writer, relative, *more):
            written = write(writer, relative, *more)
            if relative == frontend.DIRECTORY_LIST:
                os.rename(str(work), str(moved))
                os.symlink(str(other), str(work))
            return written

        with mock.patch.object(frontend.Writer, "write", write_then_swap), quiet():
            status = frontend.main([self.reports, str(root), "--xml-util", self.utility,
                                    "--engine", self.engine])
        self.assertEqual(status, 0)
        self.assertEqual(os.listdir(str(other)), [])
        self.assertEqual((moved / "Quorvane_xml_util_done").read_bytes(), b"Done\r\n")
        self.assertTrue((root / "Summary.xml").is_file())


class RealProgramsAgainstRootSwaps(WithRealPrograms):
    """The report root, or the folder that holds it, swapped for a link to another report while
    the real programs run: the run writes only into the root it opened and locked."""

    def test_root_swapped_for_a_link_to_another_report(self):
        other = self.folder / "other"
        run = self.run_real(other)
        self.assertEqual(run.returncode, 0, run.stderr)
        before = self.report(other)
        root, moved = self.folder / "root", self.folder / "moved"
        engine = self.wrapper("os.rename(%r, %r)\nos.symlink(%r, %r)"
                              % (str(root), str(moved), str(other), str(root)))
        run = self.run_real(root, engine=engine)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn(("Report root is not the folder handed over to the run:\n%s" % root).encode(),
                      run.stderr)
        self.assertTrue(run.stderr.endswith(b"frontend: the engine stopped with status 1 (its "
                                            b"messages are above)\n"), run.stderr)
        self.assertEqual(self.report(other), before)
        self.assert_no_engine_output(moved)

    def test_folder_above_the_root_swapped_for_a_link_once_open(self):
        # The moment the run has opened the folder that holds the root, another account renames
        # that folder away and puts at its name a link to another folder, which holds a report
        # root of the same name: the run goes on in the root it opened, the engine refuses the
        # root its project file names, and the other report is untouched.
        frontend = load_frontend()
        other = self.folder / "other"
        other.mkdir()
        run = self.run_front_end(["reports", str(other / "root")], *self.stand_ins(other / "root"))
        self.assertEqual(run.returncode, 0, run.stderr)
        before = self.report(other)
        real_open = os.open
        for existed in (True, False):
            with self.subTest(existed=existed):
                above = self.folder / ("existed" if existed else "missing")
                moved = self.folder / (above.name + ".moved")
                above.mkdir()
                if existed:
                    (above / "root").mkdir()
                swapped = []

                def opening(path, flags, *more, dir_fd=None, **named):
                    descriptor = real_open(path, flags, *more, dir_fd=dir_fd, **named)
                    if not swapped and dir_fd is None and os.fspath(path) == str(above):
                        swapped.append(path)
                        os.rename(str(above), str(moved))
                        os.symlink(str(other), str(above))
                    return descriptor

                errors = self.folder / ("errors-" + above.name)
                with mock.patch.object(os, "open", opening), quiet(), errors_into(errors), \
                        self.assertRaises(frontend.Stop) as stop:
                    frontend.main([self.reports, str(above / "root"), "--date", "2024-01-02",
                                   "--xml-util", self.utility, "--engine", self.engine])
                self.assertTrue(swapped)
                self.assertEqual(str(stop.exception),
                                 "the engine stopped with status 1 (its messages are above)")
                self.assertIn(("Report root is not the folder handed over to the run:\n%s/root"
                               % above).encode(), errors.read_bytes())
                self.assertEqual(self.report(other), before)
                self.assert_no_engine_output(moved / "root")


# Error streams that cannot take a line, made in the front end's process before it starts.
def error_stream_on_dev_full():
    os.dup2(os.open("/dev/full", os.O_WRONLY), 2)


def error_stream_on_a_pipe_without_reader():
    reader, writer = os.pipe()
    os.dup2(writer, 2)
    os.close(reader)
    os.close(writer)


class Interrupt(Fixture):
    """Ctrl-C ends a run with one line and status 130, whatever program it is running or
    starting: that program is ended first, so that none outlives the run and the locks are free
    once the front end has ended. Once the run has begun to change the report root, the line says
    that the report there is incomplete until the command is run again."""

    def programs_waiting_in(self, phase, root, mark):
        waiting = self.WAITING.format(mark=str(mark))
        if phase == "utility":
            return self.stand_ins(root, more=waiting)
        return self.stand_ins(root, engine_first=waiting)

    def interrupted_in(self, phase, root, **more):
        """Runs the front end on `root`, a new one, and presses Ctrl-C once the program of `phase`
        waits; returns the front end's status and error stream, once the program is checked ended
        (and the root, made by the run, checked removed again when nothing was written in it)."""
        mark = root.parent / "waiting"
        programs = self.programs_waiting_in(phase, root, mark)
        command = [sys.executable, "-B", str(FRONTEND), "reports", str(root),
                   "--xml-util", str(programs[0]), "--engine", str(programs[1])]
        front_end = subprocess.Popen(command, cwd=str(self.folder), stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, **more)
        for _ in range(600):
            if mark.exists() and mark.read_text():
                break
            time.sleep(0.05)
        front_end.send_signal(signal.SIGINT)
        _, err = front_end.communicate(timeout=60)
        self.assert_ended_and_free(int(mark.read_text()), root, root_left=phase == "engine")
        return front_end.returncode, err

    def test_ctrl_c(self):
        for phase, line in (("utility", "frontend: the run was interrupted\n"),
                            ("engine", "frontend: the run was interrupted; the report in {root} "
                                       "is incomplete until the command is run again\n")):
            with self.subTest(phase):
                root = self.folder / ("at-" + phase) / "root"
                root.parent.mkdir()
                status, err = self.interrupted_in(phase, root)
                self.assertEqual(status, 130, err)
                self.assertEqual(err.decode(), line.format(root=root))

    # (the error stream the front end starts with)
    ERROR_STREAMS = [("closed", lambda: os.close(2)), ("/dev/full", error_stream_on_dev_full),
                     ("a pipe whose reader has gone", error_stream_on_a_pipe_without_reader)]

    def test_status_whatever_the_error_stream(self):
        # Ctrl-C gives 130 and a stop 1, whether the line is written (escaped, on the stream the
        # front end opened in place of a closed one: the root's name holds a byte that is not
        # UTF-8) or cannot be.
        for number, (stream, make) in enumerate(self.ERROR_STREAMS):
            with self.subTest(stream):
                root = self.folder / str(number) / os.fsdecode(b"r\xf6\xf6t")
                root.parent.mkdir()
                status, _ = self.interrupted_in("engine", root, preexec_fn=make)
                self.assertEqual(status, 130)
                # The stand-in utility writes no lists.
                run = self.run_front_end(["reports", str(root)], preexec_fn=make)
                self.assertEqual(run.returncode, 1)

    def test_ctrl_c_while_the_root_is_laid_out(self):
        # The report root has begun to change: the line must say that the report is incomplete.
        frontend = load_frontend()
        for step in ("folder", "write", "remove"):
            with self.subTest(step):
                root = self.folder / step / "root"
                root.parent.mkdir()
                original = getattr(frontend.Writer, step)

                def interrupting(writer, *more, **named):
                    if writer.path == root:
                        raise KeyboardInterrupt
                    return original(writer, *more, **named)

                programs = self.stand_ins(root)
                with mock.patch.object(frontend.Writer, step, interrupting), \
                        self.assertRaises(KeyboardInterrupt) as interrupted:
                    self.main_in_process(frontend, root, programs)
                self.assertEqual(getattr(interrupted.exception, "report_root", None), root)

    # (the step after which Ctrl-C is pressed, the folder it made or locked)
    MOMENTS = [("mkdir", "root.work"), ("flock", "root.work"), ("mkdir", "root"), ("flock", "root")]

    def test_ctrl_c_while_the_folders_are_made_and_locked(self):
        # Pressed the moment after a step: the run ends as interrupted before it has changed the
        # report root, and leaves neither folder it made.
        frontend = load_frontend()
        for number, (step, name) in enumerate(self.MOMENTS):
            with self.subTest(step=step, name=name):
                case = self.folder / ("case%d" % number)
                case.mkdir()
                folder = case / name
                module = fcntl if step == "flock" else os
                original = getattr(module, step)

                def on_the_folder(target):
                    if step == "mkdir":
                        return target == name
                    return same_folder(os.fstat(target), os.stat(str(folder)))

                def then_interrupted(target, *more, **named):
                    done = original(target, *more, **named)
                    if on_the_folder(target):
                        os.kill(os.getpid(), signal.SIGINT)
                        # Python raises the interrupt at the next step it takes.
                        time.sleep(0.1)
                    return done

                programs = self.stand_ins(case / "root")
                before = self.snapshot()
                with mock.patch.object(module, step, then_interrupted), \
                        self.assertRaises(KeyboardInterrupt) as interrupted:
                    self.main_in_process(frontend, case / "root", programs)
                self.assertIsNone(getattr(interrupted.exception, "report_root", None))
                self.assertEqual(self.snapshot(), before)

    def test_programs_start_with_the_runs_signal_mask(self):
        # Ctrl-C is held back only in the front end: each program takes the mask the run had, so
        # that a run started with Ctrl-C blocked (its engine to go on whatever is pressed) starts
        # its programs so.
        seen = """with open("/proc/self/status") as status:
    blocked = [line.split()[1] for line in status if line.startswith("SigBlk:")]
with open("blocked-in-{name}", "w") as out:
    out.write(blocked[0])
"""
        for blocked_at_start in (False, True):
            with self.subTest(blocked_at_start=blocked_at_start):
                root = self.folder / ("blocked" if blocked_at_start else "free") / "root"
                root.parent.mkdir()
                utility, engine = self.stand_ins(root, more=seen.format(name="utility"),
                                                 engine_first=seen.format(name="engine"))
                block = lambda: signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGINT})
                run = self.run_front_end(["reports", str(root)], utility, engine,
                                         preexec_fn=block if blocked_at_start else None)
                self.assertEqual(run.returncode, 0, run.stderr)
                for name in ("utility", "engine"):
                    blocked = (root.parent / "root.work" / ("blocked-in-" + name)).read_text()
                    self.assertEqual(bool(int(blocked, 16) & (1 << (signal.SIGINT - 1))),
                                     blocked_at_start, (name, blocked))

    def test_ctrl_c_while_a_program_starts(self):
        # The interrupt comes in the moment after the program has started and before the front
        # end knows it; the front end is run in this process, which Ctrl-C interrupts as well.
        frontend = load_frontend()
        popen = subprocess.Popen

        class InterruptedAtTheStart(popen):
            def __init__(started, args, *more, **named):
                super().__init__(args, *more, **named)
                if args == ["./" + started_now]:
                    started_pids.append(started.pid)
                    self.addCleanup(started.kill)
                    os.kill(os.getpid(), signal.SIGINT)
                    # Python raises the interrupt at the next step it takes.
                    time.sleep(0.1)

        for phase, program in (("utility", frontend.UTILITY), ("engine", frontend.ENGINE)):
            with self.subTest(phase):
                started_now, started_pids = program, []
                root = self.folder / ("at-" + phase) / "root"
                root.parent.mkdir()
                utility, engine = self.programs_waiting_in(phase, root, root.parent / "waiting")
                with mock.patch.object(subprocess, "Popen", InterruptedAtTheStart), \
                        self.assertRaises(KeyboardInterrupt) as interrupted:
                    self.main_in_process(frontend, root, (utility, engine))
                self.assertEqual(len(started_pids), 1)
                self.assert_ended_and_free(started_pids[0], root, root_left=phase == "engine")
                self.assertEqual(getattr(interrupted.exception, "report_root", None),
                                 root if phase == "engine" else None)


class LargeProject(Fixture):
    def test_many_reports_under_a_small_descriptor_limit(self):
        # 600 files make 2,400 folders of pages; a run may not hold them all open.
        count = 600
        (self.folder / "many").mkdir()
        for number in range(1, count + 1):
            (self.folder / "many" / ("r%03d.xml" % number)).write_bytes(utf16_report("F"))
        root = self.folder / "root"
        utility, engine = self.stand_ins(root)
        limit = lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (128, 128))
        run = self.run_front_end(["many", "root"], utility, engine, preexec_fn=limit)
        self.assertEqual(run.returncode, 0, run.stderr)
        details = root / "Details"
        made = sorted(path.relative_to(details).as_posix() for path in details.glob("File_*/*"))
        self.assertEqual(made, sorted("File_%d/%s" % (number, kind)
                                      for number in range(1, count + 1)
                                      for kind in ("Script", "Field", "Relation", "Layout")))
        self.assertTrue(all(details.joinpath(name).is_dir() for name in made))


class SearchTerms(unittest.TestCase):
    CASES = [
        ("Total", "Total"),
        ("Pr\u00e9nom", "Pr&#233;nom"),
        ("Parts & Labour", "Parts &amp; Labour"),
        ("a<b> \"c\"", "a&lt;b&gt; &quot;c&quot;"),
        ("it's", "it's"),
        ("\u20ac 5", "&#8364; 5"),
        ("\u2248", "&#8776;"),
        ("\U0001F600", "&#128512;"),
        # Already written in the engine's form: kept as it is.
        ("Pr&#233;nom", "Pr&#233;nom"),
        ("Parts &amp; Labour", "Parts &amp; Labour"),
        ("&lt;&gt;&quot;", "&lt;&gt;&quot;"),
        ("Caf\u00e9 & Cr&#232;me &amp; Co", "Caf&#233; &amp; Cr&#232;me &amp; Co"),
        # A one-digit reference, also at the end of the term.
        ("Tab&#9;", "Tab&#9;"),
        ("&#9;x", "&#9;x"),
        # An "&" that starts no reference the engine writes is a character of its own.
        ("AT&T", "AT&amp;T"),
        ("&amp", "&amp;amp"),
        ("&#;", "&amp;#;"),
        ("&#xE9;", "&amp;#xE9;"),
        ("&nbsp;", "&amp;nbsp;"),
        ("&&#233;", "&amp;&#233;"),
    ]

    def test_encoding(self):
        frontend = load_frontend()
        for term, written in self.CASES:
            with self.subTest(term):
                self.assertEqual(frontend.encoded_search_term(term), written)

    def test_project_file_holds_the_encoded_terms(self):
        frontend = load_frontend()
        self.assertEqual(frontend.search_lines(["Pr\u00e9nom", "a & b", "a &amp; b"]),
                         [b"Pr&#233;nom", b"a &amp; b", b"a &amp; b"])


class SectionHeaders(unittest.TestCase):
    """The engine seeks "--XMLINPUT--" from the start of the project file: a search term or a
    FileMaker file name equal to a section header is refused, one that only looks like one is
    not."""

    HEADERS = ["--BEGIN--", "--ENVIRONMENT--", "--FILES--", "--CUSTOM--", "--OPTIONS--",
               "--SEARCH--", "--HTML_OPTIONS--", "--XMLINPUT--"]
    # A line is a header only when it is one exactly.
    NEAR = ["--XMLINPUT-- ", " --XMLINPUT--", "--xmlinput--", "--XMLINPUT", "--Search--",
            "--XMLINPUT----XMLINPUT--"]

    def test_search_terms(self):
        frontend = load_frontend()
        for header in self.HEADERS:
            with self.subTest(header), self.assertRaises(frontend.Stop) as stop:
                frontend.search_lines([header])
            self.assertEqual(str(stop.exception), "a search term must not be a section header "
                                                  "of the project file: " + header)
        for near in self.NEAR:
            with self.subTest(near):
                self.assertEqual(frontend.search_lines([near]), [near.encode()])

    def test_file_maker_file_names(self):
        frontend = load_frontend()
        for header in self.HEADERS:
            with self.subTest(header), self.assertRaises(frontend.Stop) as stop:
                frontend.checked_fmp_name(b"a.xml", header.encode())
            self.assertEqual(str(stop.exception), "the FileMaker file name in a.xml must not be "
                                                  "a section header of the project file: "
                             + header)
        for near in self.NEAR:
            with self.subTest(near):
                self.assertEqual(frontend.checked_fmp_name(b"a.xml", near.encode()),
                                 near.encode())


class Help(unittest.TestCase):
    def test_help_names_the_page_of_each_category(self):
        run = subprocess.run([sys.executable, "-B", str(FRONTEND), "--help"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        text = run.stdout.decode()
        pages = {"SCR_ERR": "FatalErrors.html", "FILE_MISSG": "MissingFileRefs.html",
                 "LDG_TRLG_BLNK": "LdgTrlgBlnk.html", "EMB_PER": "EmbedPeriod.html",
                 "HAS_HALT": "HaltStatements.html", "LAY_DEP": "LayoutDependent.html",
                 "HAS_DEL": "DeleteStatements.html", "MAC_DEP": "MacDependent.html",
                 "WIN_DEP": "WinDependent.html", "USES_SQL": "SQLstatements.html"}
        lines = text.splitlines()
        for code, page in pages.items():
            with self.subTest(code):
                line = [line for line in lines if line.strip().startswith(code + " ")]
                self.assertEqual(len(line), 1, text)
                self.assertIn("(%s)" % page, line[0])
        self.assertIn("Quorvane.html", text)


if __name__ == "__main__":
    unittest.main()
