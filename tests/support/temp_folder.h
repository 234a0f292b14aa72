#pragma once
/// \file
/// A fresh folder under the system's temporary folder, removed with everything in it when the
/// object goes out of scope. End-to-end tests lay out a project in one.

#include <string>

namespace qv::test {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    /// `path()` joined with a relative name.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    /// Writes `bytes` to the relative path `name`, creating the folders on the way.
    void write(const std::string& name, const std::string& bytes) const;
    /// The bytes of the relative path `name`; empty when it cannot be read.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    /// Creates the relative folder `name` and its parents.
    void make_folder(const std::string& name) const;

  private:
    std::string path_;
};

/// The whole content of a file, or an empty string.
std::string read_file(const std::string& path);

/// Makes a node of the full device (/dev/full: every write fails for want of space) at `path`, for
/// tests of an output that the disk does not take. The programs never write through a symbolic
/// link, so the device itself must stand at the output's name. False when no usable node can be
/// made here (no privilege, or a file system that refuses devices); the path is then left free.
bool make_full_device(const std::string& path);

} // namespace qv::test
