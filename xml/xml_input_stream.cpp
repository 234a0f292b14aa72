#include "xml/xml_input_stream.h"

#include "diagnostics/program_state.h"

#include <bit>
#include <cerrno>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QV_NARROW_AVX2 1
#endif
#include <sys/stat.h>

namespace qv {

namespace {

// Reports are read in slices of this size; an even size keeps units from straddling slices except
// after an odd read, which `refill` handles by carrying the odd byte over. A report is not read
// whole: that would add its size to the peak memory, for no gain in speed. With the narrowed
// characters (half as many bytes again) a stream holds 768 KiB.
constexpr std::size_t buffer_size = 1 << 19;
std::size_t slice_bytes = buffer_size; // tests may set a smaller slice

std::string memory_report_path;
const std::string* memory_report_bytes = nullptr;

// A stream over the served bytes. An empty report is served as one odd byte, which the reading
// drops just as it drops the odd last byte of a file.
std::FILE* open_memory_report(long long& size) {
    static char odd_byte = 0;
    size = static_cast<long long>(memory_report_bytes->size());
    if (size == 0)
        return fmemopen(&odd_byte, 1, "rb");
    return fmemopen(const_cast<char*>(memory_report_bytes->data()), memory_report_bytes->size(),
                    "rb");
}

/// The size of a regular file, or -1 when the path names no regular file.
long long regular_file_size(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}

/// A small report gets a buffer of its own size (rounded up to even), so opening many small reports
/// does not allocate and clear a whole slice each time; a larger one is read in full slices.
std::size_t buffer_size_for(long long file_size) {
    const std::size_t wanted = (static_cast<std::size_t>(file_size) + 16) & ~std::size_t{1};
    return wanted < slice_bytes ? wanted : slice_bytes;
}

#if defined(QV_NARROW_AVX2)
// Narrows whole blocks of 32 units from the front of `bytes` into `out` as `narrow_units` does, and
// gives the count narrowed; `seen_end` is set when a unit 0xFFFF is among them. Built for AVX2 and
// called only where the processor has it: twice the units of a step of the SSE2 loop.
[[gnu::target("avx2")]] std::size_t narrow_blocks_avx2(const unsigned char* bytes, char* out,
                                                       std::size_t units, unsigned& seen_end) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i high_bits = _mm256_set1_epi16(static_cast<short>(0xFF80));
    const __m256i all_ones = _mm256_set1_epi16(-1);
    const __m256i mark = _mm256_set1_epi16(0x80);
    __m256i ends = zero;
    std::size_t i = 0;
    for (; i + 32 <= units; i += 32) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 2 * i));
        const __m256i high =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 2 * i + 32));
        // (A lambda would not be built for AVX2: the steps are written out for both halves.)
        const __m256i low_ascii = _mm256_cmpeq_epi16(_mm256_and_si256(low, high_bits), zero);
        const __m256i high_ascii = _mm256_cmpeq_epi16(_mm256_and_si256(high, high_bits), zero);
        ends = _mm256_or_si256(ends, _mm256_or_si256(_mm256_cmpeq_epi16(low, all_ones),
                                                     _mm256_cmpeq_epi16(high, all_ones)));
        const __m256i low_chars =
            _mm256_or_si256(_mm256_and_si256(low, low_ascii), _mm256_andnot_si256(low_ascii, mark));
        const __m256i high_chars = _mm256_or_si256(_mm256_and_si256(high, high_ascii),
                                                   _mm256_andnot_si256(high_ascii, mark));
        // The pack works within 128-bit lanes; the permute puts the four quarters back in order.
        const __m256i packed = _mm256_packus_epi16(low_chars, high_chars);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_permute4x64_epi64(packed, 0xD8));
    }
    if (_mm256_movemask_epi8(ends) != 0)
        seen_end = 1U;
    return i;
}

bool processor_has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

const bool has_avx2 = processor_has_avx2();
#endif

} // namespace

XmlInputStream::~XmlInputStream() {
    if (file_ != nullptr)
        std::fclose(file_);
}

void set_xml_input_slice_bytes(std::size_t bytes) {
    slice_bytes = bytes == 0 ? buffer_size : (bytes < 2 ? 2 : bytes & ~std::size_t{1});
}

void XmlInputStream::narrow_units(std::size_t units) {
    // One pass: every unit to its character or the wide mark, noting on the way whether a unit
    // 0xFFFF is among them.
    const unsigned char* const bytes = buffer_.data();
    char* const out = narrow_.data();
    unsigned seen_end = 0;
    std::size_t i = 0;
#if defined(QV_NARROW_AVX2)
    if (has_avx2)
        i = narrow_blocks_avx2(bytes, out, units, seen_end);
#endif
#if defined(__SSE2__)
    if constexpr (std::endian::native == std::endian::little) {
        // Sixteen units at a time, without a branch: the units below 0x80 kept, the others made
        // the wide mark, then packed to bytes.
        const __m128i zero = _mm_setzero_si128();
        const __m128i high_bits = _mm_set1_epi16(static_cast<short>(0xFF80));
        const __m128i all_ones = _mm_set1_epi16(-1);
        const __m128i mark = _mm_set1_epi16(0x80);
        __m128i ends = zero;
        const auto narrow8 = [&](__m128i units8) {
            const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(units8, high_bits), zero);
            ends = _mm_or_si128(ends, _mm_cmpeq_epi16(units8, all_ones));
            return _mm_or_si128(_mm_and_si128(units8, ascii), _mm_andnot_si128(ascii, mark));
        };
        for (; i + 16 <= units; i += 16) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i));
            const __m128i high =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i + 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_packus_epi16(narrow8(low), narrow8(high)));
        }
        if (_mm_movemask_epi8(ends) != 0)
            seen_end = 1U;
    }
#endif
    for (; i < units; ++i) {
        std::uint16_t unit = 0;
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(&unit, bytes + 2 * i, 2);
        else
            unit = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        out[i] = unit < 0x80 ? static_cast<char>(unit) : wide_mark;
        seen_end |= unit == 0xFFFF ? 1U : 0U;
    }
    end_ = units;
    out[units] = wide_mark; // the bound for scans that stop at wide units
    if (seen_end != 0) {
        // The input ends at the first 0xFFFF: nothing from there on is ever delivered.
        std::size_t i = 0;
        while (unit_at(i) != 0xFFFF)
            ++i;
        end_ = i;
        stops_at_end_ = true;
    }
}

bool XmlInputStream::refill() {
    // Keep a byte left over from an odd-sized read at the front of the buffer.
    const std::size_t kept = bytes_ - 2 * end_;
    if (kept > 0)
        buffer_[0] = buffer_[2 * end_];
    bytes_ = kept;
    pos_ = end_ = 0;
    while (bytes_ < 2) {
        std::size_t got = std::fread(buffer_.data() + bytes_, 1, buffer_.size() - bytes_, file_);
        if (got == 0)
            return false;
        bytes_ += got;
    }
    narrow_units(bytes_ / 2);
    return true;
}

bool XmlInputStream::fill_waiting() {
    if (source_done_ || file_ == nullptr || fail_)
        return false;
    while (pos_ == end_) {
        if (stops_at_end_ || !refill()) {
            source_done_ = true; // an odd last byte is dropped here
            return false;
        }
    }
    return true;
}

bool XmlInputStream::get_slow(std::uint16_t& unit) {
    if (!fill_waiting()) {
        eof_ = fail_ = true;
        return false;
    }
    unit = unit_at(pos_++);
    return true;
}

bool XmlInputStream::peek_slow(std::uint16_t& unit) {
    if (!fill_waiting()) {
        eof_ = fail_ = true;
        return false;
    }
    unit = unit_at(pos_);
    return true;
}

bool open_xml_input(XmlInputStream& stream, const std::string& path) {
    if (stream.file_ != nullptr)
        return false;
    long long size = -1;
    std::FILE* file = nullptr;
    stream.open_error_ = 0;
    if (memory_report_bytes != nullptr && path == memory_report_path) {
        file = open_memory_report(size);
    } else {
        size = regular_file_size(path);
        if (size >= 0) {
            file = std::fopen(path.c_str(), "rb");
            if (file == nullptr)
                stream.open_error_ = errno;
        }
    }
    if (file == nullptr) {
        stream.fail_ = true;
        return false;
    }
    stream.file_ = file;
    stream.buffer_.resize(buffer_size_for(size));
    stream.narrow_.resize(stream.buffer_.size() / 2 + 1 + XmlInputStream::scan_pad);
    stream.bytes_ = stream.pos_ = stream.end_ = 0;
    stream.stops_at_end_ = false;
    stream.source_done_ = false;
    stream.narrow_[0] = XmlInputStream::wide_mark;
    return true;
}

void serve_report_from_memory(const std::string& path, const std::string* bytes) {
    memory_report_path = path;
    memory_report_bytes = bytes;
}

namespace {
// The reset of this file's program-wide values (no report served from memory, the usual slice),
// run by `reset_program_state`.
void reset_report_input() {
    serve_report_from_memory(std::string(), nullptr);
    set_xml_input_slice_bytes(0);
}
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::xml, reset_report_input);
} // namespace

bool close_xml_input(XmlInputStream& stream) {
    if (stream.file_ == nullptr)
        return false;
    stream.eof_ = stream.fail_ = false;
    stream.bytes_ = stream.pos_ = stream.end_ = 0;
    stream.stops_at_end_ = false;
    int status = std::fclose(stream.file_);
    stream.file_ = nullptr;
    if (status != 0)
        stream.fail_ = true;
    std::vector<unsigned char>().swap(stream.buffer_);
    std::vector<char>().swap(stream.narrow_);
    return true;
}

} // namespace qv
