#include "diagnostics/deferred_writes.h"

namespace qv {

char* DeferredWrites::reserve(Runner runner, std::size_t size) {
    const std::size_t rounded = (size + slot - 1) / slot * slot;
    const std::size_t at = bytes_.size();
    bytes_.resize(at + header_size + rounded);
    const Header header{runner, rounded};
    std::memcpy(bytes_.data() + at, &header, sizeof(Header));
    return bytes_.data() + at + header_size;
}

void DeferredWrites::drain(bool run) {
    std::size_t at = 0;
    while (at < bytes_.size()) {
        Header header{};
        std::memcpy(&header, bytes_.data() + at, sizeof(Header));
        header.runner(bytes_.data() + at + header_size, run);
        at += header_size + header.size;
    }
    bytes_.clear();
    bytes_.shrink_to_fit();
    count_ = 0;
}

void DeferredWrites::run_all() {
    drain(true);
}

void DeferredWrites::clear() {
    drain(false);
}

} // namespace qv
