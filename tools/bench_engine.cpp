// Runs the engine on one or more generated projects and reports its time and peak memory.
//
//   bench_engine --engine PATH DIR [DIR ...]
//
// Each DIR holds a project made by generate_project ("Quorvane_dat.tab", reports/, report/). The
// engine is started as if it stood in DIR (its argv[0] names DIR, so DIR becomes its folder), with
// standard input from /dev/null and its console log in DIR/engine.log. For each project the tool
// prints the exit status, the wall-clock and CPU time, the peak resident memory and the numbered
// warnings and errors of the log; with two or more projects it also prints each time relative to
// the first.
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct RunFigures {
    int status = -1;
    double seconds = 0;     // wall clock
    double cpu_seconds = 0; // user and system time of the engine
    long peak_kib = 0;
    int warnings = 0;
    int errors = 0;
};

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos;
         p = text.find(what, p + what.size()))
        ++n;
    return n;
}

bool run_engine(const std::string& engine, const std::string& dir, RunFigures& figures) {
    const std::string log = dir + "/engine.log";
    const std::string shown_path = dir + "/quorvane_engine";
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        char* args[] = {const_cast<char*>(shown_path.c_str()), nullptr};
        execv(engine.c_str(), args);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    figures.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    figures.peak_kib = usage.ru_maxrss;
    figures.cpu_seconds =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    figures.warnings = count_of(text.str(), "*** Warning ");
    figures.errors = count_of(text.str(), "*** Error ");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string engine;
    std::vector<std::string> dirs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--engine" && i + 1 < argc)
            engine = argv[++i];
        else
            dirs.push_back(arg);
    }
    if (engine.empty() || dirs.empty()) {
        std::cerr << "usage: bench_engine --engine PATH DIR [DIR ...]\n";
        return 2;
    }
    char* resolved = realpath(engine.c_str(), nullptr);
    if (resolved == nullptr) {
        std::cerr << "no engine at " << engine << "\n";
        return 2;
    }
    engine = resolved;
    std::free(resolved);

    int failures = 0;
    double first_seconds = 0;
    double first_cpu = 0;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        RunFigures f;
        if (!run_engine(engine, dirs[i], f)) {
            std::cerr << "cannot run the engine on " << dirs[i] << "\n";
            return 1;
        }
        if (i == 0) {
            first_seconds = f.seconds;
            first_cpu = f.cpu_seconds;
        }
        std::printf("%s: exit %d, %.2f s (cpu %.2f s), peak %.1f MiB, %d warnings, %d errors",
                    dirs[i].c_str(), f.status, f.seconds, f.cpu_seconds,
                    static_cast<double>(f.peak_kib) / 1024.0, f.warnings, f.errors);
        if (i > 0 && first_seconds > 0 && first_cpu > 0)
            std::printf(", time x%.2f (cpu x%.2f) of the first", f.seconds / first_seconds,
                        f.cpu_seconds / first_cpu);
        std::printf("\n");
        if (f.status != 0 || f.errors != 0)
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
