#pragma once
/// \file
/// `TaskLog`: the console output of one reading task that runs on a worker thread, kept until the
/// main thread writes it where a sequential run would have written it.
///
/// The log records, in order, text segments tagged with their stream (standard output or the error
/// stream) and the flushes (`std::endl`, `std::flush`) made after them. `replay` writes every
/// segment to its stream and flushes where a flush was recorded, so both streams, and their
/// interleaving when they share a file, come out as if the text had been written directly.

#include <iosfwd>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace qv {

enum class LogStream : unsigned char { out, err };

class TaskLog {
  public:
    TaskLog();
    TaskLog(const TaskLog&) = delete;
    TaskLog& operator=(const TaskLog&) = delete;
    ~TaskLog();

    /// The streams that take this log's standard output and error stream text.
    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }

    /// Writes the recorded segments in order onto `out` and `err`, flushing where recorded.
    void replay(std::ostream& out, std::ostream& err) const;
    /// True when nothing was written.
    bool empty() const { return segments_.empty(); }
    /// Drops everything recorded (and its memory).
    void clear() { std::vector<Segment>().swap(segments_); }

    struct Segment {
        LogStream stream;
        bool flush_after = false;
        std::string text;
    };
    const std::vector<Segment>& segments() const { return segments_; }

  private:
    class Buffer : public std::streambuf {
      public:
        Buffer(TaskLog& log, LogStream stream) : log_(log), stream_(stream) {}

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

      private:
        TaskLog& log_;
        LogStream stream_;
    };

    void append(LogStream stream, const char* s, std::size_t n);
    void flush(LogStream stream);

    std::vector<Segment> segments_;
    Buffer out_buffer_;
    Buffer err_buffer_;
    std::ostream out_;
    std::ostream err_;
};

} // namespace qv
