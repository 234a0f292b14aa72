// Generates a large synthetic project for benchmarks: one UTF-16LE design report per FileMaker
// file, the project file "Quorvane_dat.tab" and the report-root folder tree the engine writes into.
//
//   generate_project --out DIR [--files N] [--objects N] [--refs N] [--xml] [--html] [--findings]
//
// --files    number of FileMaker files (default 10)
// --objects  fields, relationships, layouts and scripts per file, each (default 20000)
// --refs     references per calculation field, layout and script (default 3)
// --xml      switch "Objects.xml" and "Summary.xml" on (default: off, the run reads and counts
// only)
// --html     switch the HTML report and every file's detail pages on (default: off)
// --findings every tenth script halts and copies (halt and layout-dependent steps) and calls a
//            script of a file outside the project, every tenth layout shows a field that does
//            not exist, so the error/warning pages have entries (default: off, nothing is found)
//
// Files are named "Gen_1" ... "Gen_N"; every reference names an object that exists (fields through
// their file and ID, relationships of the calculation's own file), so a run reports no missing
// objects. Calculations and relationships reach into the next file, script calls into any file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string out;
    int files = 10;
    int objects = 20000;
    int refs = 3;
    bool xml = false;
    bool html = false;
    bool findings = false;
};

// A small deterministic generator, so that the same arguments give the same project.
class Random {
  public:
    explicit Random(std::uint64_t seed)
        : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    int below(int n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
    }

  private:
    std::uint64_t state_;
};

std::string file_name(int f) {
    return "Gen_" + std::to_string(f);
}
std::string field_name(int id) {
    return "Field " + std::to_string(id);
}

// Appends ASCII text to a report as UTF-16LE and flushes it to disk in large pieces.
class Utf16Writer {
  public:
    explicit Utf16Writer(const std::string& path) : out_(path, std::ios::binary) {
        buffer_.reserve(1 << 20);
        buffer_ += "\xff\xfe";
    }
    bool ok() const { return static_cast<bool>(out_); }
    Utf16Writer& operator<<(const std::string& text) {
        for (char c : text) {
            buffer_ += c;
            buffer_ += '\0';
        }
        if (buffer_.size() >= (1u << 20))
            flush();
        return *this;
    }
    void flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
    ~Utf16Writer() { flush(); }

  private:
    std::ofstream out_;
    std::string buffer_;
};

std::string field_ref(int file, int id, const std::string& relationship = "") {
    std::string ref = "<Reference><Type>FIELD_REF</Type><Name>" + field_name(id) + "</Name><ID>" +
                      std::to_string(id) + "</ID><FileName>" + file_name(file) + "</FileName>";
    if (!relationship.empty())
        ref += "<RelationshipName>" + relationship + "</RelationshipName>";
    return ref + "</Reference>";
}

std::string script_ref(int file, int id) {
    return "<Reference><Type>SCRIPT_REF</Type><Name>Script " + std::to_string(id) + "</Name><ID>" +
           std::to_string(id) + "</ID><FileName>" + file_name(file) + "</FileName></Reference>";
}

void write_fields(Utf16Writer& w, const Options& o, int f, int next, Random& rnd) {
    static const char* data_types[] = {"TEXT", "NUMBER", "DATE", "TIME", "BINARY_DATA"};
    w << "<FieldCatalog>\n";
    for (int id = 1; id <= o.objects; ++id) {
        const int kind = id % 8;
        std::string body =
            "<Field><Name>" + field_name(id) + "</Name><ID>" + std::to_string(id) + "</ID>";
        if (kind < 5) {
            body += std::string("<DataType>") + data_types[kind] +
                    "</DataType><FieldType>NORMAL</FieldType>";
        } else if (kind == 5) {
            body += "<DataType>NUMBER</DataType><FieldType>CALCULATED</FieldType><Calculation>";
            for (int r = 0; r < o.refs; ++r) {
                if (r > 0)
                    body += "<Chunk> + </Chunk>";
                if (r % 2 == 0)
                    body += field_ref(f, 1 + rnd.below(o.objects));
                else
                    body += field_ref(next, 1 + rnd.below(o.objects),
                                      "Rel " + std::to_string(1 + rnd.below(o.objects)));
            }
            body += "</Calculation>";
        } else if (kind == 6) {
            body += "<DataType>NUMBER</DataType><FieldType>SUMMARY</FieldType>";
        } else {
            body += "<DataType>TEXT</DataType><FieldType>NORMAL</"
                    "FieldType><StorageOptions><Global>TRUE</Global>"
                    "</StorageOptions>";
        }
        w << body << "</Field>\n";
    }
    w << "</FieldCatalog>\n";
}

void write_relations(Utf16Writer& w, const Options& o, int f, int next, Random& rnd) {
    w << "<RelationCatalog>\n";
    for (int id = 1; id <= o.objects; ++id) {
        w << "<Relation><Name>Rel " + std::to_string(id) + "</Name><ID>" + std::to_string(id) +
                 "</ID><ParentField>" + field_ref(f, 1 + rnd.below(o.objects)) +
                 "</ParentField><ChildField>" + field_ref(next, 1 + rnd.below(o.objects)) +
                 "</ChildField></Relation>\n";
    }
    w << "</RelationCatalog>\n";
}

void write_layouts(Utf16Writer& w, const Options& o, int f, Random& rnd) {
    w << "<LayoutCatalog>\n";
    for (int id = 1; id <= o.objects; ++id) {
        std::string body = "<Layout><Name>Layout " + std::to_string(id) + "</Name><ID>" +
                           std::to_string(id) + "</ID>";
        for (int r = 0; r < o.refs; ++r)
            body +=
                "<Object><Type>Field</Type>" + field_ref(f, 1 + rnd.below(o.objects)) + "</Object>";
        body += "<Object><Type>BUTTON</Type><Command>Perform Script</Command>" +
                script_ref(f, 1 + rnd.below(o.objects)) + "</Object>";
        if (o.findings && id % 10 == 0)
            body += "<Object><Type>Field</Type>" + field_ref(f, o.objects + id) + "</Object>";
        w << body << "</Layout>\n";
    }
    w << "</LayoutCatalog>\n";
}

void write_scripts(Utf16Writer& w, const Options& o, int f, Random& rnd) {
    w << "<ScriptCatalog>\n";
    for (int id = 1; id <= o.objects; ++id) {
        std::string body = "<Script><Name>Script " + std::to_string(id) + "</Name><ID>" +
                           std::to_string(id) + "</ID>";
        body += "<Step><Command># </Command><Chunk>generated step list</Chunk></Step>";
        body += "<Step><Command>If</Command><Chunk>[ </Chunk>" +
                field_ref(f, 1 + rnd.below(o.objects)) + "<Chunk> &gt; 0 ]</Chunk></Step>";
        for (int r = 0; r < o.refs; ++r) {
            if (r % 2 == 0)
                body += "<Step><Command>Set Field</Command><Chunk>[ </Chunk>" +
                        field_ref(f, 1 + rnd.below(o.objects)) + "<Chunk>, 1 ]</Chunk></Step>";
            else
                body += "<Step><Command>Perform Script</Command><Chunk>[ Sub-scripts, External: "
                        "</Chunk>" +
                        script_ref(1 + rnd.below(o.files), 1 + rnd.below(o.objects)) +
                        "<Chunk> ]</Chunk></Step>";
        }
        body += "<Step><Command>End If</Command></Step>";
        if (o.findings && id % 10 == 0)
            body += "<Step><Command>Copy</Command></Step><Step><Command>Perform Script</Command>"
                    "<Reference><Type>SCRIPT_REF</Type><Name>Gone</Name><ID>1</ID><FileName>"
                    "Outside</FileName></Reference></Step><Step><Command>Halt Script</Command>"
                    "</Step>";
        w << body << "</Script>\n";
    }
    w << "</ScriptCatalog>\n";
}

bool write_report(const std::string& path, const Options& o, int f) {
    Utf16Writer w(path);
    if (!w.ok())
        return false;
    Random rnd(static_cast<std::uint64_t>(f));
    const int next = o.files > 1 ? f % o.files + 1 : f;
    w << "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<FMPReport "
         "type=\"Report\">\n<File>\n<Name>" +
             file_name(f) + "</Name>\n";
    write_fields(w, o, f, next, rnd);
    write_relations(w, o, f, next, rnd);
    write_layouts(w, o, f, rnd);
    write_scripts(w, o, f, rnd);
    w << "</File>\n</FMPReport>\n";
    w.flush();
    return w.ok();
}

bool write_project_file(const std::string& path, const Options& o, const std::string& root,
                        const std::string& reports) {
    std::ofstream p(path, std::ios::binary);
    const char* html_flag = o.html ? "yes" : "no";
    const char* xml_flag = o.xml ? "yes" : "no";
    p << "--BEGIN--\n--ENVIRONMENT--\nReportRoot: " << root << "\nXMLinputPath: " << reports
      << "/\n\n--FILES--\n";
    for (int f = 1; f <= o.files; ++f)
        p << file_name(f) << "\n";
    p << "\n--CUSTOM--\nClient: Benchmark\nProject: Synthetic project\nProgrammer: "
         "generate_project\n"
         "Comments: "
      << o.files << " files, " << o.objects << " objects per kind, " << o.refs
      << " references per object\nVersion: 1\nDate: 2024-01-01\n\n";
    p << "--OPTIONS--\nXML_OBJS: " << xml_flag << "\nXML_SUMM: " << xml_flag
      << "\nHTML_RPT: " << html_flag << "\nOUTPUT_LIMIT:100\n"
      << "SCR_ERR: yes\nFILE_MISSG: yes\nLDG_TRLG_BLNK: yes\nEMB_PER: yes\nHAS_HALT: yes\nLAY_DEP: "
         "yes\n"
         "HAS_DEL: yes\n\n--SEARCH--\nField 12\nScript 7\n\n--HTML_OPTIONS--\n";
    for (int f = 1; f <= o.files; ++f)
        p << file_name(f) << "\n"
          << html_flag << "\n"
          << html_flag << "\n"
          << html_flag << "\n"
          << html_flag << "\n";
    p << "\n--XMLINPUT--\n";
    for (int f = 1; f <= o.files; ++f)
        p << file_name(f) << ".xml\n";
    p << "\n";
    return static_cast<bool>(p);
}

bool make_report_tree(const std::string& root, int files) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(root) / "Details" / "html", ec);
    fs::create_directories(fs::path(root) / "Details" / "QuorvaneExtras", ec);
    for (int f = 1; f <= files; ++f)
        for (const char* kind : {"Script", "Field", "Relation", "Layout"})
            fs::create_directories(
                fs::path(root) / "Details" / ("File_" + std::to_string(f)) / kind, ec);
    return !ec;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto number = [&](int& target) {
            if (i + 1 >= argc)
                return false;
            target = std::atoi(argv[++i]);
            return target > 0;
        };
        if (arg == "--out" && i + 1 < argc)
            o.out = argv[++i];
        else if (arg == "--files") {
            if (!number(o.files))
                return false;
        } else if (arg == "--objects") {
            if (!number(o.objects))
                return false;
        } else if (arg == "--refs") {
            if (!number(o.refs))
                return false;
        } else if (arg == "--xml")
            o.xml = true;
        else if (arg == "--findings")
            o.findings = true;
        else if (arg == "--html")
            o.html = true;
        else
            return false;
    }
    return !o.out.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: generate_project --out DIR [--files N] [--objects N] [--refs N] "
                     "[--xml] [--html] [--findings]\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string out = fs::absolute(o.out).lexically_normal().string();
    const std::string reports = out + "/reports";
    const std::string root = out + "/report";
    std::error_code ec;
    fs::create_directories(reports, ec);
    if (ec || !make_report_tree(root, o.files)) {
        std::cerr << "cannot create the folders under " << out << "\n";
        return 1;
    }
    for (int f = 1; f <= o.files; ++f) {
        if (!write_report(reports + "/" + file_name(f) + ".xml", o, f)) {
            std::cerr << "cannot write the report of " << file_name(f) << "\n";
            return 1;
        }
    }
    if (!write_project_file(out + "/Quorvane_dat.tab", o, root, reports)) {
        std::cerr << "cannot write the project file\n";
        return 1;
    }
    std::cout << "generated " << o.files << " files x " << o.objects << " objects per kind in "
              << out << "\n";
    return 0;
}
