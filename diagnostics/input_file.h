#pragma once
/// \file
/// `InputFile`: the input stream of a regular file read as text (the project file). It reads
/// through the file's descriptor with positioned reads from an offset of its own, so a descriptor
/// that the starting program handed over reads from the file's start whatever that program left
/// its offset at, and `rewind` reads the same file again from its start without looking its name
/// up a second time.
///
/// Only a regular file that can be read is taken: a folder, a FIFO (whose open never blocks
/// here), a device or a descriptor open for writing only fails to open.

#include <istream>
#include <memory>
#include <streambuf>
#include <string>

namespace qv {

/// The buffer behind `InputFile`.
class InputFileBuf : public std::streambuf {
  public:
    InputFileBuf();
    ~InputFileBuf() override;
    InputFileBuf(const InputFileBuf&) = delete;
    InputFileBuf& operator=(const InputFileBuf&) = delete;

    bool open(const std::string& path); ///< false when already open or not a readable file
    bool adopt(int descriptor);         ///< takes `descriptor` over (closed by `close`) or fails
    bool rewind();                      ///< back to the file's start; false when not open
    bool close();                       ///< false when not open or the close failed
    bool is_open() const { return fd_ >= 0; }

  protected:
    int_type underflow() override;

  private:
    int fd_ = -1;
    long long offset_ = 0; ///< of the next read
    std::unique_ptr<char[]> buffer_;
};

class InputFile : public std::istream {
  public:
    InputFile();

    /// Opens the file at `path`; on failure the stream is not open and failbit is set, on success
    /// the state is cleared.
    bool open(const std::string& path);
    /// The same for a descriptor handed over, which the stream then owns.
    bool adopt(int descriptor);
    /// Reads again from the file's start, the state cleared; false (failbit) when not open.
    bool rewind();
    bool is_open() const { return buf_.is_open(); }
    /// Closes the file; false (failbit) when it was not open or the close failed.
    bool close();

  private:
    bool opened(bool ok);

    InputFileBuf buf_;
};

} // namespace qv
