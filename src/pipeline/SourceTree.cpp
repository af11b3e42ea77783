/*
 * Walks a folder tree depth first into a flat listing, then picks and orders the entries that
 * count as sources. The helpers raise IoError on a failed status or folder read, so ListTree never
 * returns a partial listing. Entries stand in walk order, by bytes within each folder, while
 * TreeSources sorts the relative paths anew without regard to case, and that second order is what
 * SelectSourceTree puts into the file list.
 */
#include "pipeline/SourceTree.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "pipeline/SourceSelection.h"
#include "platform/Errors.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

bool IsVersionControlFolder(const std::string& name) {
    return name == ".git" || name == ".hg" || name == ".svn";
}

TreeEntry::Kind KindOf(const fs::file_status& status) {
    // StatusOf does not follow links, so a link to a folder is a Link here and is never entered;
    // the walk cannot circle through it.
    if (fs::is_symlink(status)) return TreeEntry::Kind::Link;
    if (fs::is_directory(status)) return TreeEntry::Kind::Folder;
    if (fs::is_regular_file(status)) return TreeEntry::Kind::File;
    return TreeEntry::Kind::Special;
}

fs::file_status StatusOf(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec) throw IoError(path.string(), ec.message());
    return status;
}

// The names in folder, sorted by bytes so that every walk lists alike.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // The loop ends both after the last name and on an error; ec tells the two apart, so a folder
    // read halfway does not pass as complete.
    if (ec) throw IoError(folder.string(), ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

void ListFolder(const fs::path& root, const std::string& relative, std::vector<TreeEntry>& entries) {
    for (const std::string& name : NamesIn(relative.empty() ? root : root / relative)) {
        const std::string path = relative.empty() ? name : relative + "/" + name;
        const fs::file_status status = StatusOf(root / path);
        const TreeEntry::Kind kind = KindOf(status);
        // Skipped before it is recorded, so neither the folder nor its contents are listed; a
        // regular file named .git still is.
        if (kind == TreeEntry::Kind::Folder && IsVersionControlFolder(name)) continue;
        // Recorded before the descent: a folder src holding a.c gives src, then src/a.c.
        entries.push_back({path, kind, status.permissions()});
        if (kind == TreeEntry::Kind::Folder) ListFolder(root, path, entries);
    }
}

}  // namespace

TreeListing ListTree(const std::string& root) {
    TreeListing listing;
    listing.root = root;
    listing.rootPermissions = StatusOf(root).permissions();
    ListFolder(root, "", listing.entries);
    return listing;
}

bool IsTreeSourceName(const std::string& name) {
    static const std::array<std::string, 8> kExtensions = {".c", ".cc", ".cpp", ".cxx",
                                                           ".h", ".hh", ".hpp", ".hxx"};
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&](const std::string& extension) { return EndsWithIgnoringCase(name, extension); });
}

bool IsTreeSource(const TreeEntry& entry) {
    return entry.kind == TreeEntry::Kind::File &&
           IsTreeSourceName(fs::path(entry.relative).filename().string());
}

std::vector<std::string> TreeSources(const TreeListing& listing) {
    std::vector<std::string> sources;
    for (const TreeEntry& entry : listing.entries)
        if (IsTreeSource(entry)) sources.push_back(entry.relative);
    // The walk order will not do: by bytes B.c comes before a.c, without regard to case after it.
    std::sort(sources.begin(), sources.end(), PathLessIgnoringCase);
    return sources;
}

// The list is cleared before the walk, so an IoError from ListTree leaves it empty, with
// DialogAccepted and SelectedPath as they were.
void SelectSourceTree(ProcessingState& state, const std::string& root) {
    state.FileList.clear();
    for (const std::string& relative : TreeSources(ListTree(root))) {
        state.FileList.push_back((fs::path(root) / relative).string());
        state.FoundFiles.insert(state.FileList.back());
    }
    state.DialogAccepted = 2;
    state.SelectedPath = root;
}

}  // namespace tessel
