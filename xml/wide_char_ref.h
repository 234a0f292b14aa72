#pragma once
/// \file
/// Numeric character references for the code units of 0x80 and above, which the scanner writes
/// into every text it returns, so that text taken from a design report is plain ASCII.
///
/// Contract:
/// - A unit is first looked up once in `wide_char_remap` (16 fixed substitutions, kept as they are
///   because the reports of the old exporter depend on them); the result, or the unit itself when
///   it has no substitution, is written as "&#" + decimal + ";" (0x00E9 gives "&#233;", 0x00A6
///   gives "&#8776;", 0x00BE gives "&#185;").
/// - A high surrogate followed by a low surrogate stands for one character and gives one
///   reference to it ("&#128512;"); a surrogate without its partner gives "&#65533;".
/// - While `record_wide_char_refs` is true (the engine) every reference made is entered into the
///   program-wide set `encodings_used` (the first of each code on a thread's present task, which is
///   the same set); the XML utility switches it off.

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

/// One key/value pair of a `CodeMap`.
struct CodePair {
    std::uint16_t key;
    std::uint16_t value;
};

/// A table of 16-bit key/value pairs, keys ascending, searched by halving.
class CodeMap {
  public:
    /// Takes `count` pairs (ascending keys) and the value returned for a key not in the map.
    void build(const CodePair* pairs, int count, std::uint16_t default_value);
    std::uint16_t lookup(const std::uint16_t& key) const;
    /// Releases the pairs; the map is then empty.
    void free();

    int pair_count() const { return pair_count_; }
    int search_step() const { return search_step_; }

  private:
    int pair_count_ = 0;
    int search_step_ = 1;
    std::uint16_t default_value_ = 0;
    std::vector<std::uint16_t> keys_;
    std::vector<std::uint16_t> values_;
};

/// The 16 substitutions applied to wide units before they are written as references.
extern const CodePair wide_char_remap[16];

/// True in the engine: every reference made is entered into `encodings_used`.
extern bool record_wide_char_refs;

/// The reference text of one wide unit (0x80 or above); a surrogate unit on its own gives
/// "&#65533;".
std::string wide_char_ref(std::uint16_t unit);

/// The reference text of the character that a high and a low surrogate stand for together.
std::string wide_pair_ref(std::uint16_t high, std::uint16_t low);

/// As `wide_char_ref` and `wide_pair_ref`, appending the reference to `out`.
void append_wide_char_ref(std::string& out, std::uint16_t unit);
void append_wide_pair_ref(std::string& out, std::uint16_t high, std::uint16_t low);

inline bool is_high_surrogate(std::uint16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool is_low_surrogate(std::uint16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace qv
