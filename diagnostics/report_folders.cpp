#include "diagnostics/report_folders.h"

#include "diagnostics/program_state.h"
#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace qv {
namespace {

struct HeldFolder {
    std::string path; ///< without trailing "/"
    int descriptor;   ///< -1 when the folder could not be held
    int parent;       ///< index of the held parent folder, or -1 (opened by its path)
    dev_t device;
    ino_t inode;
};

// Keys are looked up by the folder part of an output's path, without making a string of it.
struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const {
        return std::hash<std::string_view>{}(path);
    }
};

std::vector<HeldFolder> held_folders;
std::unordered_map<std::string, std::size_t, PathHash, std::equal_to<>> folder_index;
// Pages come in runs of one folder: the folder of the last output is looked at first.
std::size_t last_found = 0;

std::string_view without_trailing_slashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

// The folder part of a path whose last "/" is at `slash`: "/" for a name in the file-system root.
std::string_view folder_part(std::string_view path, std::size_t slash) {
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

const HeldFolder* find_held(std::string_view folder) {
    if (last_found < held_folders.size() && held_folders[last_found].path == folder)
        return &held_folders[last_found];
    const auto found = folder_index.find(folder);
    if (found == folder_index.end())
        return nullptr;
    last_found = found->second;
    return &held_folders[last_found];
}

// The name of `folder` as seen from where it is opened: its last part under a held parent, else
// its whole path.
struct NameInParent {
    int at;
    std::string name;
    int parent;
};

NameInParent name_in_parent(std::string_view folder) {
    const std::size_t slash = folder.rfind('/');
    if (slash != std::string_view::npos && slash + 1 < folder.size()) {
        const HeldFolder* parent = find_held(folder_part(folder, slash));
        if (parent != nullptr && parent->descriptor >= 0)
            return {parent->descriptor, std::string(folder.substr(slash + 1)),
                    static_cast<int>(parent - held_folders.data())};
    }
    return {AT_FDCWD, std::string(folder), -1};
}

bool is_link_at(int at, const std::string& name) {
    struct stat info {};
    return ::fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// Descriptors kept free beside the held folders: the outputs open at a time, the reports read.
constexpr std::size_t descriptors_for_the_rest = 64;

// A project of many files holds many folders, five a file: as the held folders near the soft
// limit on open descriptors, the limit is raised to the hard one (what the system allows beyond
// that is all there is).
void make_room_for_one_more_folder() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max ||
        held_folders.size() + descriptors_for_the_rest < limit.rlim_cur)
        return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

void close_held_folders() {
    for (const HeldFolder& folder : held_folders)
        if (folder.descriptor >= 0)
            ::close(folder.descriptor);
    held_folders.clear();
    folder_index.clear();
    last_found = 0;
}

[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::diagnostics, close_held_folders);

} // namespace

FolderHold hold_report_folder(const std::string& folder_path) {
    const std::string_view folder = without_trailing_slashes(folder_path);
    const NameInParent place = name_in_parent(folder);
    make_room_for_one_more_folder();
    int descriptor;
    do {
        descriptor =
            ::openat(place.at, place.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    HeldFolder record{std::string(folder), descriptor, place.parent, 0, 0};
    FolderHold outcome = FolderHold::held;
    struct stat info {};
    if (descriptor >= 0 && ::fstat(descriptor, &info) == 0) {
        record.device = info.st_dev;
        record.inode = info.st_ino;
    } else {
        if (descriptor >= 0)
            ::close(descriptor);
        record.descriptor = -1;
        outcome =
            is_link_at(place.at, place.name) ? FolderHold::symbolic_link : FolderHold::not_opened;
    }
    const auto [at, added] = folder_index.emplace(record.path, held_folders.size());
    if (added) {
        held_folders.push_back(std::move(record));
    } else {
        // Held twice: the newer outcome holds.
        HeldFolder& earlier = held_folders[at->second];
        if (earlier.descriptor >= 0)
            ::close(earlier.descriptor);
        earlier = std::move(record);
    }
    return outcome;
}

int report_folder_descriptor(const std::string& folder) {
    const HeldFolder* held = find_held(without_trailing_slashes(folder));
    return held != nullptr ? held->descriptor : -1;
}

OutputPlace output_place(const std::string& path) {
    if (held_folders.empty())
        return {AT_FDCWD, path.c_str()};
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {-1, path.c_str()};
    const HeldFolder* folder = find_held(folder_part(path, slash));
    if (folder == nullptr)
        return {-1, path.c_str()};
    return {folder->descriptor, path.c_str() + slash + 1};
}

ReplacedFolder first_replaced_report_folder() {
    for (const HeldFolder& folder : held_folders) {
        if (folder.descriptor < 0)
            continue;
        // Looked at from the held parent: a parent that was itself replaced is found first.
        const int at = folder.parent >= 0 ? held_folders[folder.parent].descriptor : AT_FDCWD;
        const std::string name =
            folder.parent >= 0 ? folder.path.substr(folder.path.rfind('/') + 1) : folder.path;
        struct stat info {};
        if (::fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return {FolderChange::replaced, folder.path};
        if (S_ISLNK(info.st_mode))
            return {FolderChange::symbolic_link, folder.path};
        if (info.st_dev != folder.device || info.st_ino != folder.inode)
            return {FolderChange::replaced, folder.path};
    }
    return {};
}

void end_run_for_report_folder(const ReplacedFolder& folder) {
    log_err() << (folder.change == FolderChange::symbolic_link
                      ? "Report folder is a symbolic link:\n"
                      : "Report folder was replaced during the run:\n")
              << folder.path << std::endl;
    run_shared([] { ++error_count; });
    fatal_error_exit();
}

void end_run_if_a_report_folder_was_replaced() {
    const ReplacedFolder replaced = first_replaced_report_folder();
    if (replaced.change != FolderChange::none)
        end_run_for_report_folder(replaced);
}

} // namespace qv
