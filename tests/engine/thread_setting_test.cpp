// The engine's reading threads change no output: a generated project read with QUORVANE_THREADS=1
// and =4 gives the same console, error stream, exit status, XML documents and pages, also when a
// fatal error ends the run in the middle of a pass.
#include "tests/support/console_texts.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace qv::test {
namespace {

#if defined(QV_ENGINE_EXE) && defined(QV_GENERATE_PROJECT_EXE) && defined(QV_SOURCE_DIR)

namespace fs = std::filesystem;

// Lines that differ from run to run: the run's date, the build date and the times. The patterns
// are tried only on lines that can match, so thousands of pages are sifted quickly.
const std::regex date_line("^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z][a-z] [ 0-9][0-9] "
                           "[0-9:]{8} [0-9]{4}\r?$");
const std::regex minutes("[0-9]+ min, +[0-9.]+ sec");

bool starts_with(const std::string& line, const char* start) {
    return line.rfind(start, 0) == 0;
}

bool is_volatile(const std::string& line) {
    if (starts_with(line, "Compiled: ") || starts_with(line, "Time: ") ||
        starts_with(line, "Total time"))
        return true;
    if (line.find(" min,") != std::string::npos && std::regex_search(line, minutes))
        return true;
    return line.size() >= 24 && line.size() <= 25 && std::regex_search(line, date_line);
}

std::string without_volatile_lines(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (!is_volatile(line))
            kept.append(text, at, end - at);
        at = end;
    }
    return kept;
}

// Everything a run left: its console, error stream and exit status, and every file under the
// project folder by relative path (the design reports left out).
struct RunResult {
    int exit_status = -1;
    std::string out;
    std::string err;
    std::map<std::string, std::string> files;
};

class ThreadSetting : public ::testing::Test {
  protected:
    // Generates the project in the folder the runs use, then keeps it as the pristine copy.
    void generate(const std::vector<std::string>& flags) {
        fs::remove_all(project());
        fs::remove_all(pristine());
        std::vector<std::string> args = {"--out",     project(), "--files", "3",
                                         "--objects", "500",     "--xml"};
        args.insert(args.end(), flags.begin(), flags.end());
        const ProgramRun generated = run_program(QV_GENERATE_PROJECT_EXE, temp.path(), args);
        ASSERT_EQ(generated.exit_status, 0) << generated.out << generated.err;
        fs::copy(std::string(QV_SOURCE_DIR) + "/tools/frontend/static", project() + "/report",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::rename(project(), pristine());
    }

    // Runs the engine on a fresh copy of the pristine project at the same path, after `change`.
    template <class Change> RunResult run(const char* threads, Change change) {
        fs::remove_all(project());
        fs::copy(pristine(), project(), fs::copy_options::recursive);
        change(project());
        fs::create_symlink(QV_ENGINE_EXE, project() + "/quorvane_engine");
        setenv("QUORVANE_THREADS", threads, 1);
        const ProgramRun run = run_program(project() + "/quorvane_engine", project());
        unsetenv("QUORVANE_THREADS");
        RunResult result;
        result.exit_status = run.exit_status;
        result.out = without_volatile_lines(run.out);
        result.err = without_volatile_lines(run.err);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(project())) {
            if (!entry.is_regular_file() || entry.is_symlink())
                continue;
            const std::string relative = fs::relative(entry.path(), project()).string();
            if (relative.rfind("reports/", 0) == 0)
                continue;
            result.files[relative] = without_volatile_lines(read_file(entry.path().string()));
        }
        return result;
    }
    RunResult run(const char* threads) {
        return run(threads, [](const std::string&) {});
    }

    static void expect_same(const RunResult& one, const RunResult& four) {
        EXPECT_EQ(one.exit_status, four.exit_status);
        EXPECT_EQ(one.out, four.out);
        EXPECT_EQ(one.err, four.err);
        ASSERT_EQ(one.files.size(), four.files.size());
        for (const auto& [path, bytes] : one.files) {
            const auto other = four.files.find(path);
            ASSERT_NE(other, four.files.end()) << path;
            EXPECT_TRUE(other->second == bytes) << path << " differs";
        }
    }

    std::string project() const { return temp / "project"; }
    std::string pristine() const { return temp / "pristine"; }
    TempFolder temp;
};

TEST_F(ThreadSetting, OneAndFourThreadsWriteTheSameReport) {
    for (const bool findings : {false, true}) {
        SCOPED_TRACE(findings ? "with findings" : "without findings");
        std::vector<std::string> flags = {"--html"};
        if (findings)
            flags.push_back("--findings");
        generate(flags);
        const RunResult one = run("1");
        const RunResult four = run("4");
        ASSERT_EQ(one.exit_status, 0) << one.err;
        EXPECT_NE(one.out.find("\nReport complete.\n"), std::string::npos);
        // Objects.xml, Summary.xml and the pages of 3 files x 4 kinds x 500 objects.
        EXPECT_GT(one.files.size(), 3u * 4u * 500u * 3u);
        expect_same(one, four);
    }
}

TEST_F(ThreadSetting, TwoReportsOfOneFileAreReadInListOrderAndTheLastOneServesPassTwo) {
    generate({"--findings"});
    // A second report of the first file listed last, and the second report listed twice.
    const auto list_more_reports = [](const std::string& dir) {
        fs::copy_file(dir + "/reports/Gen_1.xml", dir + "/reports/Gen_1_again.xml");
        std::string text = read_file(dir + "/Quorvane_dat.tab");
        const std::string last = "Gen_3.xml\n";
        text.insert(text.rfind(last) + last.size(), "Gen_2.xml\nGen_1_again.xml\n");
        std::ofstream(dir + "/Quorvane_dat.tab", std::ios::binary) << text;
    };
    const RunResult one = run("1", list_more_reports);
    const RunResult four = run("4", list_more_reports);
    ASSERT_EQ(one.exit_status, 0) << one.err;
    const std::size_t pass_2 = one.out.find("\nStarting Pass 2\n");
    ASSERT_NE(pass_2, std::string::npos) << one.out;
    const std::string pass_1_log = one.out.substr(0, pass_2);
    const std::string pass_2_log = one.out.substr(pass_2);
    const std::size_t first = pass_1_log.find("\nReading file: Gen_1.xml\n");
    const std::size_t again = pass_1_log.find("\nReading file: Gen_1_again.xml\n");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(again, std::string::npos);
    EXPECT_LT(first, again);
    // The second listing of Gen_2.xml is not read again.
    EXPECT_EQ(pass_1_log.find("Reading file: Gen_2.xml"),
              pass_1_log.rfind("Reading file: Gen_2.xml"));
    // Pass 2 reads the file from the report read last for it.
    EXPECT_NE(pass_2_log.find("\nReading file: Gen_1_again.xml\n"), std::string::npos);
    EXPECT_EQ(pass_2_log.find("Reading file: Gen_1.xml"), std::string::npos);
    expect_same(one, four);
}

TEST_F(ThreadSetting, AFatalErrorInTheSecondReportEndsTheRunAtTheSamePlace) {
    generate({});
    // Pass 1: the second listed report cannot be opened.
    const auto remove_second_report = [](const std::string& dir) {
        fs::remove(dir + "/reports/Gen_2.xml");
    };
    const RunResult one = run("1", remove_second_report);
    const RunResult four = run("4", remove_second_report);
    EXPECT_EQ(one.exit_status, 1);
    EXPECT_NE(one.out.find("\nReading file: Gen_1.xml\n"), std::string::npos) << one.out;
    EXPECT_EQ(one.out.find("Gen_3"), std::string::npos) << one.out;
    EXPECT_TRUE(ends_with(one.out, fatal_notice)) << one.out;
    EXPECT_EQ(one.err, "\n*** Error 800: unable to open XML file: \"" + project() +
                           "/reports/Gen_2.xml\" for input.\n");
    expect_same(one, four);
}

TEST_F(ThreadSetting, AFatalErrorInTheSecondFileOfPassTwoEndsTheRunAtTheSamePlace) {
    generate({});
    // Pass 2: the second file's report is not listed, so pass 1 never read it.
    const auto unlist_second_report = [](const std::string& dir) {
        std::string text = read_file(dir + "/Quorvane_dat.tab");
        const std::string line = "Gen_2.xml\n";
        text.erase(text.rfind(line), line.size());
        std::ofstream(dir + "/Quorvane_dat.tab", std::ios::binary) << text;
    };
    const RunResult one = run("1", unlist_second_report);
    const RunResult four = run("4", unlist_second_report);
    EXPECT_EQ(one.exit_status, 1);
    const std::size_t pass_2 = one.out.find("\nStarting Pass 2\n");
    ASSERT_NE(pass_2, std::string::npos) << one.out;
    EXPECT_NE(one.out.find("\nReading file: Gen_1.xml\n", pass_2), std::string::npos) << one.out;
    EXPECT_EQ(one.out.find("Gen_3", pass_2), std::string::npos) << one.out;
    EXPECT_TRUE(ends_with(one.out, fatal_notice)) << one.out;
    EXPECT_EQ(one.err, "\n*** Error 800: unable to open XML file: \"" + project() +
                           "/reports/\" for input.\n");
    expect_same(one, four);
}

#endif

} // namespace
} // namespace qv::test
