#include "diagnostics/deferred_writes.h"

namespace qv {

namespace {
// Chunks start small (most lists hold a few writes) and double up to a size where one more
// allocation per chunk costs nothing against the writes it holds.
constexpr std::size_t first_chunk = 512;
constexpr std::size_t largest_chunk = std::size_t{1} << 18;
} // namespace

void DeferredWrites::add_chunk(std::size_t need) {
    if (!chunks_.empty())
        chunks_.back().used = static_cast<std::size_t>(next_ - chunks_.back().bytes.get());
    std::size_t size = chunks_.empty()
                           ? first_chunk
                           : 2 * static_cast<std::size_t>(end_ - chunks_.back().bytes.get());
    if (size > largest_chunk)
        size = largest_chunk;
    if (size < need)
        size = need;
    chunks_.push_back(Chunk{std::make_unique_for_overwrite<char[]>(size), 0});
    next_ = chunks_.back().bytes.get();
    end_ = next_ + size;
}

void DeferredWrites::drain(bool run) {
    if (!chunks_.empty())
        chunks_.back().used = static_cast<std::size_t>(next_ - chunks_.back().bytes.get());
    for (Chunk& chunk : chunks_) {
        char* const bytes = chunk.bytes.get();
        std::size_t at = 0;
        while (at < chunk.used) {
            Runner runner = nullptr;
            std::memcpy(&runner, bytes + at, sizeof(Runner));
            at += header_size + runner(bytes + at + header_size, run);
        }
        chunk.bytes.reset(); // each chunk goes as soon as its writes have run
    }
    chunks_.clear();
    chunks_.shrink_to_fit();
    next_ = end_ = nullptr;
    count_ = 0;
}

void DeferredWrites::run_all() {
    drain(true);
}

void DeferredWrites::clear() {
    drain(false);
}

} // namespace qv
