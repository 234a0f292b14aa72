#pragma once
/// \file
/// `OutputFile`: the output stream of every file the programs write. It is an std::ostream (so `<<`
/// and `std::endl` work) over a file, and writes each "\n" as CR LF, so the files are byte for byte
/// what a text-mode write on the old platform gave.
///
/// Opening creates the file, or appends to it for `OpenMode::append`. An existing regular file is
/// replaced, never emptied in place: it is removed and a new file is created under its name, so
/// another name of the old file (a hard link) keeps the old contents, and a read-only file is
/// replaced as well. Only a file that its folder does not let the program remove is emptied in
/// place. No folder is created, and a folder or other non-writable path fails to open. So does an
/// existing path that is neither a regular file nor a character device (a FIFO, a socket): the open
/// fails at once, it never blocks; a character device such as /dev/null is written to. A symbolic
/// link at the name fails to open too, whatever it points to, and is left in place; only a link
/// put where the folder's listing saw a regular file is removed as that file would have been, and
/// the output created anew. No output is ever written through a link. An output of the report tree
/// (`OutputPath`, diagnostics/report_folders.h) is opened by its name relative to its folder's
/// descriptor, so no folder on the way is followed either; once a report root is added, an output
/// whose folder cannot be opened fails to open, and so does one opened by a plain path. A failed
/// write (a full disk) sets badbit; `close` reports whether every write since the open, the final
/// write-out and the release of the file succeeded. The stream can be reopened on another path
/// after a close. Destroying an open stream closes it and ignores any failure.

#include "diagnostics/report_folders.h"

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace qv {

enum class OpenMode { truncate, append };

/// The buffer behind `OutputFile` (a POSIX file descriptor with "\n" to CR LF translation).
class CrlfFileBuf : public std::streambuf {
  public:
    CrlfFileBuf();
    ~CrlfFileBuf() override;
    CrlfFileBuf(const CrlfFileBuf&) = delete;
    CrlfFileBuf& operator=(const CrlfFileBuf&) = delete;

    bool open(const OutputPath& output, OpenMode mode); ///< false when already open or on failure
    bool close();                                       ///< false when not open or anything failed
    bool is_open() const { return fd_ >= 0; }
    int open_error() const { return open_error_; }

  protected:
    int_type overflow(int_type ch) override;
    int sync() override;

  private:
    void take(int fd);   ///< the stream writes to `fd` from here on
    bool flush_buffer(); ///< translates and writes the put area
    bool write_all(const char* data, std::size_t size);

    int fd_ = -1;
    int open_error_ = 0;  ///< errno of the last failed open; 0 when it was no system error
    bool failed_ = false; ///< some write since the open failed
    /// an open met an existing name: where no folder's listing tells what stands at a name, later
    /// opens look at it before they create
    bool paths_exist_ = false;
    std::unique_ptr<char[]> buffer_;     ///< the put area
    std::unique_ptr<char[]> translated_; ///< the put area with CR LF line ends, twice its size
};

class OutputFile : public std::ostream {
  public:
    OutputFile();
    explicit OutputFile(const std::string& path, OpenMode mode = OpenMode::truncate);
    ~OutputFile() override;

    /// Opens the output; on failure the stream is not open and failbit is set; on success the
    /// state is cleared. Fails when the stream is already open.
    bool open(const OutputPath& output, OpenMode mode = OpenMode::truncate);
    /// Opens an output by its path alone (no folder of the report tree).
    bool open(const std::string& path, OpenMode mode = OpenMode::truncate);
    bool is_open() const { return buf_.is_open(); }
    /// The errno value of the last open that failed by a system error (EMFILE when no more files
    /// can be opened); 0 when it failed otherwise.
    int open_error() const { return buf_.open_error(); }
    /// Writes out what is buffered and closes the file. Returns false (and sets failbit) when the
    /// stream was not open, when any write since the open failed, or when the close failed.
    bool close();

  private:
    CrlfFileBuf buf_;
};

} // namespace qv
