#include "diagnostics/report_folders.h"

#include "diagnostics/platform.h"
#include "diagnostics/program_state.h"
#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <ostream>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace qv {
namespace {

struct Folder {
    std::string path; ///< as shown in messages
    std::string name; ///< within the parent; the root's is its path as written
    ReportFolder parent;
    ReportFolder group; ///< a `while_used` folder's outermost `while_used` folder; else itself
    FolderStay stay;
    int descriptor = -1;
    bool known = false;                          ///< opened once: its identity is recorded
    bool failed = false;                         ///< its first open failed: it is not tried again
    FolderOpen failure = FolderOpen::not_opened; ///< why, when it failed
    dev_t device = 0;
    ino_t inode = 0;
    /// While open, once an output asked: each name in it with its type, as the directory gives
    /// it (`DT_REG`, ...); null when not listed, or when the listing failed.
    std::unique_ptr<std::unordered_map<std::string, unsigned char>> listing = nullptr;
    bool listed = false; ///< the listing was tried since the folder was opened
};

std::vector<Folder> folders;
// The `while_used` folders that are open.
std::vector<ReportFolder> open_while_used;
// The root's path with every link resolved, as found when it was opened; empty when it could not
// be found (the final check then follows the path as written).
std::string resolved_root;

bool same_folder(const Folder& folder, const struct stat& info) {
    return info.st_dev == folder.device && info.st_ino == folder.inode;
}

void close_folder(Folder& folder) {
    if (folder.descriptor >= 0)
        ::close(folder.descriptor);
    folder.descriptor = -1;
    folder.listing.reset();
    folder.listed = false;
}

// Closes the open `while_used` folders of other groups than `group`.
void close_other_groups(ReportFolder group) {
    std::size_t kept = 0;
    for (const ReportFolder id : open_while_used) {
        if (folders[id].group == group)
            open_while_used[kept++] = id;
        else
            close_folder(folders[id]);
    }
    open_while_used.resize(kept);
}

void close_all_folders() {
    for (Folder& folder : folders)
        close_folder(folder);
    folders.clear();
    open_while_used.clear();
    resolved_root.clear();
}

[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::diagnostics, close_all_folders);

bool is_link_at(int at, const char* name) {
    struct stat info {};
    return ::fstatat(at, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// "Can't open report folder:" and the folder's path, then the limit line when that was the cause.
[[noreturn]] void end_run_for_unopened_folder(const std::string& folder, int error) {
    std::ostream& err = log_err();
    err << "Can't open report folder:\n" << folder << '\n';
    if (is_descriptor_limit(error))
        err << descriptor_limit_line(error) << '\n';
    err << std::flush;
    run_shared([] { ++error_count; });
    fatal_error_exit();
}

// Why a folder opened before cannot be opened again: its name is now a link, leads to another
// folder or to none, or still leads to that folder, which can no longer be opened (its rights
// were taken away).
[[noreturn]] void end_run_for_folder_not_reopened(const Folder& folder, int at, int error) {
    struct stat info {};
    if (::fstatat(at, folder.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        end_run_for_report_folder({FolderChange::replaced, folder.path});
    if (S_ISLNK(info.st_mode))
        end_run_for_report_folder({FolderChange::symbolic_link, folder.path});
    if (!S_ISDIR(info.st_mode) || !same_folder(folder, info))
        end_run_for_report_folder({FolderChange::replaced, folder.path});
    end_run_for_unopened_folder(folder.path, error);
}

// The root's path with its links resolved, when that path leads to the folder just opened.
std::string resolved_path_of(const Folder& root) {
    char* resolved = ::realpath(root.path.c_str(), nullptr);
    if (resolved == nullptr)
        return {};
    std::string path(resolved);
    std::free(resolved);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || !same_folder(root, info))
        return {};
    return path;
}

// Opens one folder whose parent is open (or the root). A folder opened before that is found to be
// a link or another folder ends the run.
FolderOpen open_one(ReportFolder id) {
    Folder& folder = folders[id];
    const bool is_root = folder.parent == no_report_folder;
    const int at = is_root ? AT_FDCWD : folders[folder.parent].descriptor;
    // The root is named by the user, links and all; nothing below it is a link.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (is_root ? 0 : O_NOFOLLOW);
    if (folder.stay == FolderStay::while_used)
        close_other_groups(folder.group);
    int descriptor;
    do {
        descriptor = ::openat(at, folder.name.c_str(), flags);
    } while (descriptor < 0 && errno == EINTR);
    struct stat info {};
    if (descriptor >= 0 && ::fstat(descriptor, &info) != 0) {
        ::close(descriptor);
        descriptor = -1;
    }
    if (descriptor < 0) {
        const int error = errno;
        if (is_descriptor_limit(error))
            end_run_for_unopened_folder(folder.path, error);
        // Only a folder below the root is opened again: the root stays open for the whole run.
        if (folder.known)
            end_run_for_folder_not_reopened(folder, at, error);
        const bool link = !is_root && is_link_at(at, folder.name.c_str());
        folder.failed = true;
        folder.failure = link ? FolderOpen::symbolic_link : FolderOpen::not_opened;
        return folder.failure;
    }
    if (folder.known && !same_folder(folder, info)) {
        ::close(descriptor);
        end_run_for_report_folder({FolderChange::replaced, folder.path});
    }
    if (!folder.known) {
        folder.known = true;
        folder.device = info.st_dev;
        folder.inode = info.st_ino;
        if (is_root)
            resolved_root = resolved_path_of(folder);
    }
    folder.descriptor = descriptor;
    if (folder.stay == FolderStay::while_used)
        open_while_used.push_back(id);
    return FolderOpen::opened;
}

struct Opening {
    FolderOpen outcome;
    ReportFolder at; ///< the folder the outcome is about: `id` or one of its parents
};

// Opens `id` and the closed folders above it, outermost first.
Opening open_with_parents(ReportFolder id) {
    std::vector<ReportFolder> closed;
    for (ReportFolder at = id; at != no_report_folder && folders[at].descriptor < 0;
         at = folders[at].parent)
        closed.push_back(at);
    for (auto at = closed.rbegin(); at != closed.rend(); ++at) {
        const Folder& folder = folders[*at];
        const FolderOpen outcome = folder.failed ? folder.failure : open_one(*at);
        if (outcome != FolderOpen::opened)
            return {outcome, *at};
    }
    return {FolderOpen::opened, id};
}

// Each name in the open folder with the type its directory entry gives; null when the folder cannot
// be read.
std::unique_ptr<std::unordered_map<std::string, unsigned char>> list_folder(int descriptor) {
    if (::lseek(descriptor, 0, SEEK_SET) != 0)
        return nullptr;
    auto listing = std::make_unique<std::unordered_map<std::string, unsigned char>>();
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::getdents64(descriptor, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return nullptr;
        if (got == 0)
            return listing;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
            at += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (name != "." && name != "..")
                listing->emplace(name, entry->d_type);
        }
    }
}

bool is_added(ReportFolder id) {
    return id >= 0 && static_cast<std::size_t>(id) < folders.size();
}

} // namespace

ReportFolder add_report_root(const std::string& path) {
    close_all_folders();
    folders.push_back({path, path, no_report_folder, 0, FolderStay::whole_run});
    return 0;
}

ReportFolder add_report_folder(ReportFolder parent, std::string_view name, FolderStay stay) {
    const auto id = static_cast<ReportFolder>(folders.size());
    const Folder& above = folders[parent];
    const ReportFolder group =
        stay == FolderStay::while_used && above.stay == FolderStay::while_used ? above.group : id;
    folders.push_back(
        {join_path(above.path, std::string(name)), std::string(name), parent, group, stay});
    return id;
}

const std::string& report_folder_path(ReportFolder folder) {
    return folders[folder].path;
}

FolderOpen open_report_folder(ReportFolder folder) {
    const Opening opening = open_with_parents(folder);
    // A parent that could not be opened was answered for when it was opened itself.
    return opening.at == folder ? opening.outcome : FolderOpen::not_opened;
}

int report_folder_descriptor(ReportFolder folder) {
    return is_added(folder) ? folders[folder].descriptor : -1;
}

void close_while_used_report_folders() {
    close_other_groups(no_report_folder);
}

OutputPath::OutputPath(ReportFolder in, std::string whole_path)
    : folder(in), path(std::move(whole_path)) {
    const std::size_t slash = path.rfind('/');
    name_at = slash == std::string::npos ? 0 : slash + 1;
}

OutputPath output_in(ReportFolder folder, std::string_view name) {
    return {folder, join_path(folders[folder].path, std::string(name))};
}

OutputPlace output_place(const OutputPath& output) {
    if (folders.empty())
        return {AT_FDCWD, output.path.c_str()};
    if (!is_added(output.folder))
        return {-1, output.name()};
    const int descriptor = folders[output.folder].descriptor;
    if (descriptor >= 0)
        return {descriptor, output.name()};
    const Opening opening = open_with_parents(output.folder);
    if (opening.outcome == FolderOpen::symbolic_link)
        end_run_for_report_folder({FolderChange::symbolic_link, folders[opening.at].path});
    if (opening.outcome != FolderOpen::opened)
        return {-1, output.name()};
    return {folders[output.folder].descriptor, output.name()};
}

FolderEntry listed_entry(const OutputPath& output) {
    if (!is_added(output.folder))
        return FolderEntry::unknown;
    Folder& folder = folders[output.folder];
    if (folder.descriptor < 0)
        return FolderEntry::unknown;
    if (!folder.listed) {
        folder.listed = true;
        folder.listing = list_folder(folder.descriptor);
    }
    if (!folder.listing)
        return FolderEntry::unknown;
    const auto found = folder.listing->find(output.name());
    if (found == folder.listing->end())
        return FolderEntry::none;
    switch (found->second) {
    case DT_REG:
        return FolderEntry::regular_file;
    case DT_UNKNOWN:
        return FolderEntry::unknown;
    default:
        return FolderEntry::other;
    }
}

ReplacedFolder first_replaced_report_folder() {
    for (std::size_t id = 0; id < folders.size(); ++id) {
        const Folder& folder = folders[id];
        if (!folder.known)
            continue;
        struct stat info {};
        int found;
        if (folder.parent == no_report_folder) {
            found = resolved_root.empty() ? ::stat(folder.path.c_str(), &info)
                                          : ::lstat(resolved_root.c_str(), &info);
        } else {
            // The parent was checked just before: its name still leads to it.
            if (open_with_parents(folder.parent).outcome != FolderOpen::opened)
                return {FolderChange::replaced, folders[folder.parent].path};
            found = ::fstatat(folders[folder.parent].descriptor, folder.name.c_str(), &info,
                              AT_SYMLINK_NOFOLLOW);
        }
        if (found != 0)
            return {FolderChange::replaced, folder.path};
        if (S_ISLNK(info.st_mode))
            return {FolderChange::symbolic_link, folder.path};
        if (!same_folder(folder, info))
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

bool is_descriptor_limit(int error) {
    return error == EMFILE || error == ENFILE;
}

std::string descriptor_limit_line(int error) {
    if (error == ENFILE)
        return "The system's limit of open files was reached.";
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return "The limit of open files was reached.";
    return "The limit of open files (" + std::to_string(limit.rlim_cur) + ") was reached.";
}

} // namespace qv
