#include "diagnostics/task_log.h"

#include <ostream>

namespace qv {

TaskLog::TaskLog()
    : out_buffer_(*this, LogStream::out), err_buffer_(*this, LogStream::err), out_(&out_buffer_),
      err_(&err_buffer_) {}

TaskLog::~TaskLog() = default;

void TaskLog::append(LogStream stream, const char* s, std::size_t n) {
    if (n == 0)
        return;
    // Text goes on the last segment while it is of the same stream and no flush followed it.
    if (segments_.empty() || segments_.back().stream != stream || segments_.back().flush_after)
        segments_.push_back(Segment{stream, false, std::string()});
    segments_.back().text.append(s, n);
}

void TaskLog::flush(LogStream stream) {
    if (!segments_.empty() && segments_.back().stream == stream) {
        segments_.back().flush_after = true;
        return;
    }
    // A flush with no text of its own stream just before it still flushes on replay.
    segments_.push_back(Segment{stream, true, std::string()});
}

void TaskLog::replay(std::ostream& out, std::ostream& err) const {
    for (const Segment& segment : segments_) {
        std::ostream& target = segment.stream == LogStream::out ? out : err;
        if (!segment.text.empty())
            target.write(segment.text.data(), static_cast<std::streamsize>(segment.text.size()));
        if (segment.flush_after)
            target.flush();
    }
}

TaskLog::Buffer::int_type TaskLog::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    log_.append(stream_, &ch, 1);
    return c;
}

std::streamsize TaskLog::Buffer::xsputn(const char* s, std::streamsize n) {
    if (n > 0)
        log_.append(stream_, s, static_cast<std::size_t>(n));
    return n;
}

int TaskLog::Buffer::sync() {
    log_.flush(stream_);
    return 0;
}

} // namespace qv
