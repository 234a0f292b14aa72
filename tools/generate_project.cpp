// Generates a large synthetic project for benchmarks: one UTF-16LE design report per FileMaker
// file, the project file "Quorvane_dat.tab" and the report-root folder tree the engine writes into.
//
//   generate_project --out DIR [--files N] [--objects N] [--refs N] [--xml] [--html] [--findings]
//                    [--steps N] [--descriptions N] [--entities N] [--terms N] [--match P]
//                    [--exported]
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
// Knobs for the shapes of real reports, which cost more per byte than the default one (each is off
// by default; without them the output is byte for byte what it has always been):
// --steps N        every script has N steps (at least 3): a comment, an If, N - 3 steps taken in
//                  turn from Set Field, Perform Script, a comment, Go to Layout, Set Variable,
//                  Show Custom Dialog, Go to Field and Commit Records (each names one field,
//                  script or layout where it takes one), and an End If. A script's first call
//                  goes to any script, later ones to sub-scripts (every fourth script), which call
//                  none. --refs then counts only for fields and layouts.
// --descriptions N every field, every layout object and every script step carries a
//                  <Description> of about N characters of prose, and every comment step's text is
//                  about N characters long.
// --entities N     formula text is entity-heavy: every chunk of a calculation and of an If, Set
//                  Field or Set Variable step holds N entity and character references
//                  ("&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#8220;" and the like) and
//                  characters outside ASCII (written as UTF-16 units), amid formula text.
// --terms N        N search terms in the project file (1 to 100; default 2). Without --match they
//                  are "Field 12", "Script 7", then "Layout 3", "Rel 4", "Field 5", ... (kinds in
//                  turn, the term's number).
// --match P        each search term is a word of its own ("Invoice", "Customer", ...) that P
// percent
//                  of all object names carry (0 to 100; each name and term decided independently),
//                  so every term matches about that share of the names, and of the step and
//                  formula texts that name those objects.
// --exported       the report is laid out as FileMaker exports it: every element that holds child
//                  elements has each child on a line of its own, indented by one tab per level,
//                  and lines end with CR LF; leaf elements stay on one line with their text.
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
    int steps = 0;        // steps per script; 0 keeps the default script shape
    int descriptions = 0; // characters per description; 0: none
    int entities = 0;     // entity and character references per formula chunk; 0: plain formulas
    int terms = 2;        // search terms in the project file
    int match = -1;       // percent of the names that carry each term; -1: the fixed terms
    bool exported = false;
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

enum class Kind { field, relation, layout, script };

std::string file_name(int f) {
    return "Gen_" + std::to_string(f);
}

// The word of search term k (from 1) when terms match a share of the names: no term is part of
// another term, of another name or of any other generated text.
std::string term_word(int k) {
    static const char* const words[] = {"Invoice", "Customer", "Payment", "Address",
                                        "Contact", "Order",    "Product", "Supplier",
                                        "Archive", "Budget",   "Ledger",  "Shipment"};
    constexpr int count = static_cast<int>(sizeof words / sizeof words[0]);
    return k <= count ? words[k - 1] : "Topic" + std::to_string(k) + "x";
}

// Whether the name of one object carries search term k: an even spread, the same for the object's
// definition and for every reference to it.
bool carries_term(const Options& o, Kind kind, int file, int id, int k) {
    std::uint64_t x = (static_cast<std::uint64_t>(file) << 40) ^
                      (static_cast<std::uint64_t>(kind) << 36) ^
                      (static_cast<std::uint64_t>(k) << 28) ^ static_cast<std::uint64_t>(id);
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return static_cast<int>(x % 1000) < o.match * 10;
}

std::string object_name(const Options& o, Kind kind, int file, int id) {
    static const char* const stems[] = {"Field ", "Rel ", "Layout ", "Script "};
    std::string name = stems[static_cast<int>(kind)] + std::to_string(id);
    if (o.match > 0)
        for (int k = 1; k <= o.terms; ++k)
            if (carries_term(o, kind, file, id, k))
                name += " " + term_word(k);
    return name;
}

std::vector<std::string> search_terms(const Options& o) {
    static const char* const kinds[] = {"Field ", "Script ", "Layout ", "Rel "};
    std::vector<std::string> terms;
    for (int k = 1; k <= o.terms; ++k) {
        if (o.match >= 0)
            terms.push_back(term_word(k));
        else if (k == 1)
            terms.push_back("Field 12");
        else if (k == 2)
            terms.push_back("Script 7");
        else
            terms.push_back(kinds[(k - 1) % 4] + std::to_string(k));
    }
    return terms;
}

// Lays a report out as FileMaker exports it: an element that holds child elements has each child
// on a line of its own, one tab deeper; a leaf keeps its text and closing tag on its line; lines
// end with CR LF. The text given has no text between elements, and its own line ends are dropped.
std::string lay_out_as_exported(const std::string& flat_text) {
    std::string xml;
    xml.reserve(flat_text.size());
    for (char c : flat_text)
        if (c != '\n')
            xml += c;
    std::string out;
    out.reserve(xml.size() + xml.size() / 2);
    int depth = 0;
    auto start_line = [&](int level) {
        if (!out.empty())
            out += "\r\n";
        out.append(static_cast<std::size_t>(level), '\t');
    };
    std::size_t i = 0;
    while (i < xml.size()) {
        const std::size_t end = xml.find('>', i);
        if (xml[i] != '<' || end == std::string::npos) {
            out += xml[i++];
            continue;
        }
        const bool closing = xml[i + 1] == '/';
        if (closing)
            --depth;
        start_line(depth);
        out.append(xml, i, end + 1 - i);
        i = end + 1;
        if (closing || xml[i - 2] == '/' || xml[i - 2] == '?')
            continue;
        if (i + 1 < xml.size() && xml[i] == '<' && xml[i + 1] != '/') {
            ++depth;
            continue;
        }
        const std::size_t close = xml.find('>', xml.find('<', i));
        if (close == std::string::npos)
            break;
        out.append(xml, i, close + 1 - i);
        i = close + 1;
    }
    out += "\r\n";
    return out;
}

// Appends text to a report as UTF-16LE and flushes it to disk in large pieces. The text is ASCII,
// or UTF-8 for characters outside ASCII (two- and three-byte sequences). An exported report is
// kept whole and laid out when it is finished.
class Utf16Writer {
  public:
    Utf16Writer(const std::string& path, bool exported)
        : out_(path, std::ios::binary), exported_(exported) {
        buffer_.reserve(1 << 20);
        buffer_ += "\xff\xfe";
    }
    bool ok() const { return static_cast<bool>(out_); }
    Utf16Writer& operator<<(const std::string& text) {
        if (exported_) {
            text_ += text;
            return *this;
        }
        encode(text);
        if (buffer_.size() >= (1u << 20))
            flush();
        return *this;
    }
    void finish() {
        if (exported_) {
            const std::string laid_out = lay_out_as_exported(text_);
            text_.clear();
            // Pieces end at line ends, which never split a character.
            for (std::size_t from = 0; from < laid_out.size();) {
                std::size_t to = laid_out.find('\n', from + (1u << 19));
                to = to == std::string::npos ? laid_out.size() : to + 1;
                encode(laid_out.substr(from, to - from));
                flush();
                from = to;
            }
            exported_ = false;
        }
        flush();
    }
    ~Utf16Writer() { finish(); }

  private:
    void encode(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x80) {
                buffer_ += static_cast<char>(c);
                buffer_ += '\0';
                continue;
            }
            unsigned unit = 0;
            if (c >= 0xe0 && i + 2 < text.size()) {
                unit = (c & 0x0fu) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3fu) << 6 |
                       (static_cast<unsigned char>(text[i + 2]) & 0x3fu);
                i += 2;
            } else if (i + 1 < text.size()) {
                unit = (c & 0x1fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3fu);
                i += 1;
            }
            buffer_ += static_cast<char>(unit & 0xffu);
            buffer_ += static_cast<char>(unit >> 8);
        }
    }
    void flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }

    std::ofstream out_;
    bool exported_;
    std::string text_;
    std::string buffer_;
};

// The texts that the shape knobs add. They draw on a random stream of their own, so that every
// reference is the same with and without them.
class ShapeTexts {
  public:
    ShapeTexts(const Options& o, int file) : o_(o), rnd_(static_cast<std::uint64_t>(file) + 7919) {}

    // A <Description> element, or nothing when descriptions are off.
    std::string description() {
        if (o_.descriptions == 0)
            return "";
        return "<Description>" + prose(o_.descriptions) + "</Description>";
    }
    std::string comment() {
        return o_.descriptions == 0 ? "generated step list" : prose(o_.descriptions);
    }
    // Formula text: the plain text, then, with entities on, a concatenation of entity-heavy text.
    std::string formula(const std::string& plain) {
        return o_.entities == 0 ? plain : plain + " &amp; " + entity_text();
    }
    bool entities() const { return o_.entities > 0; }

  private:
    std::string prose(int length) {
        static const char* const words[] = {
            "the",  "record",  "value",      "is",     "kept",    "for",    "each",  "entry",
            "when", "a",       "user",       "enters", "new",     "one",    "and",   "checks",
            "it",   "against", "list",       "of",     "totals",  "set",    "by",    "this",
            "step", "shows",   "don&apos;t", "change", "without", "asking", "first", "owner"};
        constexpr int count = static_cast<int>(sizeof words / sizeof words[0]);
        std::string text = "Note:";
        while (static_cast<int>(text.size()) < length) {
            text += ' ';
            text += words[rnd_.below(count)];
            if (rnd_.below(9) == 0)
                text += rnd_.below(2) == 0 ? "," : ".";
        }
        return text;
    }
    // Entity and character references and characters outside ASCII among formula words; never
    // a text that starts with a comma or holds a missing-object marker.
    std::string entity_text() {
        static const char* const references[] = {
            "&amp;",   "&lt;",   "&gt;",     "&quot;",       "&apos;",   "&#8220;",
            "&#8221;", "&#233;", "\xc3\xa9", "\xe2\x80\x9c", "\xc3\xbc", "&#x2022;"};
        static const char* const words[] = {"Total", " ", "b", "td", " x ", "/", "Name", " 1 "};
        std::string text;
        for (int r = 0; r < o_.entities; ++r) {
            text += references[rnd_.below(12)];
            text += words[rnd_.below(8)];
        }
        return text;
    }

    const Options& o_;
    Random rnd_;
};

std::string field_ref(const Options& o, int file, int id, const std::string& relationship = "") {
    std::string ref = "<Reference><Type>FIELD_REF</Type><Name>" +
                      object_name(o, Kind::field, file, id) + "</Name><ID>" + std::to_string(id) +
                      "</ID><FileName>" + file_name(file) + "</FileName>";
    if (!relationship.empty())
        ref += "<RelationshipName>" + relationship + "</RelationshipName>";
    return ref + "</Reference>";
}

std::string script_ref(const Options& o, int file, int id) {
    return "<Reference><Type>SCRIPT_REF</Type><Name>" + object_name(o, Kind::script, file, id) +
           "</Name><ID>" + std::to_string(id) + "</ID><FileName>" + file_name(file) +
           "</FileName></Reference>";
}

std::string layout_ref(const Options& o, int file, int id) {
    return "<Reference><Type>LAYOUT_REF</Type><Name>" + object_name(o, Kind::layout, file, id) +
           "</Name><ID>" + std::to_string(id) + "</ID><FileName>" + file_name(file) +
           "</FileName></Reference>";
}

std::string chunk(const std::string& text) {
    return "<Chunk>" + text + "</Chunk>";
}

void write_fields(Utf16Writer& w, const Options& o, int f, int next, Random& rnd,
                  ShapeTexts& shape) {
    static const char* data_types[] = {"TEXT", "NUMBER", "DATE", "TIME", "BINARY_DATA"};
    w << "<FieldCatalog>\n";
    for (int id = 1; id <= o.objects; ++id) {
        const int kind = id % 8;
        std::string body = "<Field><Name>" + object_name(o, Kind::field, f, id) + "</Name><ID>" +
                           std::to_string(id) + "</ID>";
        if (kind < 5) {
            body += std::string("<DataType>") + data_types[kind] +
                    "</DataType><FieldType>NORMAL</FieldType>";
        } else if (kind == 5) {
            body += "<DataType>NUMBER</DataType><FieldType>CALCULATED</FieldType><Calculation>";
            for (int r = 0; r < o.refs; ++r) {
                if (r > 0)
                    body += chunk(shape.entities() ? shape.formula(" +") + " + " : " + ");
                if (r % 2 == 0)
                    body += field_ref(o, f, 1 + rnd.below(o.objects));
                else {
                    const int rel = 1 + rnd.below(o.objects);
                    body += field_ref(o, next, 1 + rnd.below(o.objects),
                                      object_name(o, Kind::relation, f, rel));
                }
            }
            if (shape.entities())
                body += chunk(shape.formula(" + 0"));
            body += "</Calculation>";
        } else if (kind == 6) {
            body += "<DataType>NUMBER</DataType><FieldType>SUMMARY</FieldType>";
        } else {
            body += "<DataType>TEXT</DataType><FieldType>NORMAL</"
                    "FieldType><StorageOptions><Global>TRUE</Global>"
                    "</StorageOptions>";
        }
        w << body << shape.description() << "</Field>\n";
    }
    w << "</FieldCatalog>\n";
}

void write_relations(Utf16Writer& w, const Options& o, int f, int next, Random& rnd) {
    w << "<RelationCatalog>\n";
    for (int id = 1; id <= o.objects; ++id) {
        w << "<Relation><Name>" + object_name(o, Kind::relation, f, id) + "</Name><ID>" +
                 std::to_string(id) + "</ID><ParentField>" +
                 field_ref(o, f, 1 + rnd.below(o.objects)) + "</ParentField><ChildField>" +
                 field_ref(o, next, 1 + rnd.below(o.objects)) + "</ChildField></Relation>\n";
    }
    w << "</RelationCatalog>\n";
}

void write_layouts(Utf16Writer& w, const Options& o, int f, Random& rnd, ShapeTexts& shape) {
    w << "<LayoutCatalog>\n";
    for (int id = 1; id <= o.objects; ++id) {
        std::string body = "<Layout><Name>" + object_name(o, Kind::layout, f, id) + "</Name><ID>" +
                           std::to_string(id) + "</ID>";
        for (int r = 0; r < o.refs; ++r)
            body += "<Object><Type>Field</Type>" + field_ref(o, f, 1 + rnd.below(o.objects)) +
                    shape.description() + "</Object>";
        body += "<Object><Type>BUTTON</Type><Command>Perform Script</Command>" +
                script_ref(o, f, 1 + rnd.below(o.objects)) + shape.description() + "</Object>";
        if (o.findings && id % 10 == 0)
            body += "<Object><Type>Field</Type>" + field_ref(o, f, o.objects + id) + "</Object>";
        w << body << "</Layout>\n";
    }
    w << "</LayoutCatalog>\n";
}

// The steps between a script's If and End If when --steps sets their number: eight kinds in turn.
// Call chains stay as short as in real projects however many calls a script makes: a script's
// first call goes to any script, its later ones to sub-scripts (every fourth script), which call
// none (they exit where others call).
std::string middle_step(const Options& o, int f, int id, int turn, Random& rnd, ShapeTexts& shape,
                        std::string& command) {
    switch (turn % 8) {
    case 0:
        command = "Set Field";
        return chunk("[ ") + field_ref(o, f, 1 + rnd.below(o.objects)) +
               chunk(", " + shape.formula("1") + " ]");
    case 1:
        if (id % 4 == 0 || o.objects < 4) {
            command = "Exit Script";
            return chunk("[ Result: 1 ]");
        }
        command = "Perform Script";
        return chunk("[ Sub-scripts, External: ") +
               script_ref(o, 1 + rnd.below(o.files),
                          turn == 1 ? 1 + rnd.below(o.objects) : 4 + 4 * rnd.below(o.objects / 4)) +
               chunk(" ]");
    case 2:
        command = "# ";
        return chunk(shape.comment());
    case 3:
        command = "Go to Layout";
        return chunk("[ ") + layout_ref(o, f, 1 + rnd.below(o.objects)) + chunk(" ]");
    case 4:
        command = "Set Variable";
        return chunk("[ $value; Value:") + field_ref(o, f, 1 + rnd.below(o.objects)) +
               chunk(shape.formula(" * 2") + " ]");
    case 5:
        command = "Show Custom Dialog";
        return chunk("[ Title: &quot;Notice&quot;; Message: &quot;Done&quot;; Buttons: "
                     "&quot;OK&quot; ]");
    case 6:
        command = "Go to Field";
        return chunk("[ ") + field_ref(o, f, 1 + rnd.below(o.objects)) + chunk(" ]");
    default:
        command = "Commit Records/Requests";
        return chunk("[ No dialog ]");
    }
}

void write_scripts(Utf16Writer& w, const Options& o, int f, Random& rnd, ShapeTexts& shape) {
    auto step = [&](const std::string& command, const std::string& inner) {
        return "<Step><Command>" + command + "</Command>" + inner + shape.description() + "</Step>";
    };
    w << "<ScriptCatalog>\n";
    for (int id = 1; id <= o.objects; ++id) {
        std::string body = "<Script><Name>" + object_name(o, Kind::script, f, id) + "</Name><ID>" +
                           std::to_string(id) + "</ID>";
        body += step("# ", chunk(shape.comment()));
        body += step("If", chunk("[ ") + field_ref(o, f, 1 + rnd.below(o.objects)) +
                               chunk(shape.formula(" &gt; 0") + " ]"));
        if (o.steps > 0) {
            for (int turn = 0; turn < o.steps - 3; ++turn) {
                std::string command;
                const std::string inner = middle_step(o, f, id, turn, rnd, shape, command);
                body += step(command, inner);
            }
        } else {
            for (int r = 0; r < o.refs; ++r) {
                if (r % 2 == 0)
                    body +=
                        step("Set Field", chunk("[ ") + field_ref(o, f, 1 + rnd.below(o.objects)) +
                                              chunk(", " + shape.formula("1") + " ]"));
                else
                    body += step("Perform Script", chunk("[ Sub-scripts, External: ") +
                                                       script_ref(o, 1 + rnd.below(o.files),
                                                                  1 + rnd.below(o.objects)) +
                                                       chunk(" ]"));
            }
        }
        body += step("End If", "");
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
    Utf16Writer w(path, o.exported);
    if (!w.ok())
        return false;
    Random rnd(static_cast<std::uint64_t>(f));
    ShapeTexts shape(o, f);
    const int next = o.files > 1 ? f % o.files + 1 : f;
    w << "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<FMPReport "
         "type=\"Report\">\n<File>\n<Name>" +
             file_name(f) + "</Name>\n";
    write_fields(w, o, f, next, rnd, shape);
    write_relations(w, o, f, next, rnd);
    write_layouts(w, o, f, rnd, shape);
    write_scripts(w, o, f, rnd, shape);
    w << "</File>\n</FMPReport>\n";
    w.finish();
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
         "HAS_DEL: yes\n\n--SEARCH--\n";
    for (const std::string& term : search_terms(o))
        p << term << "\n";
    p << "\n--HTML_OPTIONS--\n";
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
        // A whole number from `least` up, after the option.
        auto number = [&](int& target, int least = 1) {
            if (i + 1 >= argc)
                return false;
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < least || value > 100000000)
                return false;
            target = static_cast<int>(value);
            return true;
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
        } else if (arg == "--steps") {
            if (!number(o.steps, 3))
                return false;
        } else if (arg == "--descriptions") {
            if (!number(o.descriptions))
                return false;
        } else if (arg == "--entities") {
            if (!number(o.entities))
                return false;
        } else if (arg == "--terms") {
            if (!number(o.terms) || o.terms > 100)
                return false;
        } else if (arg == "--match") {
            if (!number(o.match, 0) || o.match > 100)
                return false;
        } else if (arg == "--xml")
            o.xml = true;
        else if (arg == "--findings")
            o.findings = true;
        else if (arg == "--html")
            o.html = true;
        else if (arg == "--exported")
            o.exported = true;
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
                     "[--xml] [--html] [--findings]\n"
                     "                        [--steps N] [--descriptions N] [--entities N] "
                     "[--terms N] [--match P] [--exported]\n";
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
