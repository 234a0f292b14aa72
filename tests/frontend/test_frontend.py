"""The stand-in front end's checks of what it is given, its search-term encoding and its --help.

Every refused input must end the run with one line on the error stream ("frontend: ..."), status
1, no traceback, before anything is written or run. Python 3 standard library only.
"""
import importlib
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
FRONTEND = REPO / "tools" / "frontend" / "frontend.py"


def load_frontend():
    # Imported by name from its own folder; running it as a program is left to the tests below.
    sys.path.insert(0, str(FRONTEND.parent))
    try:
        return importlib.import_module("frontend")
    finally:
        sys.path.pop(0)


# A program stand-in that leaves a mark wherever it is run: neither program may start after a
# refused input.
STAND_IN = "#!/bin/sh\ntouch \"$(dirname \"$0\")/program-ran\"\n"


def utf16_report(fmp_name):
    text = "<FMPReport><File><Name>%s</Name></File></FMPReport>" % fmp_name
    return b"\xff\xfe" + text.encode("utf-16-le")


class Fixture(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="frontend-test-"))
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        (self.folder / "reports").mkdir()
        (self.folder / "reports" / "orders.xml").write_bytes(utf16_report("Orders"))
        (self.folder / "file").write_text("not a folder")
        self.program = self.folder / "program"
        self.program.write_text(STAND_IN)
        self.program.chmod(0o755)

    def run_front_end(self, args):
        command = [sys.executable, "-B", str(FRONTEND)] + args + [
            "--engine", str(self.program), "--xml-util", str(self.program)]
        return subprocess.run(command, cwd=str(self.folder), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=60)

    def listing(self):
        return sorted(str(path.relative_to(self.folder)) for path in self.folder.rglob("*"))


class InputChecks(Fixture):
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
        ("report root cannot be written", ["reports", "/proc"],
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
                # The stand-in utility writes no lists, so the run stops after it, naming that.
                self.assertEqual(run.returncode, 1)
                self.assertIn(b"the XML utility could not check the reports", run.stderr)
                self.assertTrue((self.folder / "new root").is_dir())
                program_ran = self.folder / "new root.work" / "program-ran"
                self.assertTrue(program_ran.exists())
                program_ran.unlink()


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
