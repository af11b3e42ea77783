/*
 * Builds a copy of a folder tree in a staging folder beside the destination and renames it into
 * place as the last step that can change the destination. The tree is listed once, and that
 * listing drives every stage: the source list handed to WriteStegoTreeSources, the folders, links
 * and plain files made by Prepare, and the permission bits. Prepare runs as a callback of the
 * source writing, and it creates the staging folder that all target paths depend on. Bits are set
 * only after every file is written, just before the commit.
 */
#include "pipeline/TreeMirror.h"

#include <algorithm>
#include <map>
#include <filesystem>
#include <optional>
#include <system_error>

#include "pipeline/Drivers.h"
#include "pipeline/OrderedWorkers.h"
#include "pipeline/SourceTree.h"
#include "platform/Errors.h"
#include "platform/FileServices.h"
#include "platform/StagedFile.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

using Kind = TreeEntry::Kind;

// Compares whole path components, so /a/bc does not lie inside /a/b. Equal paths do count as
// inside.
bool LiesInside(const fs::path& inner, const fs::path& outer) {
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// Absolute, links resolved as far as the path exists, no trailing "/".
fs::path Canonical(const std::string& path) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(fs::absolute(path, ec), ec);
    // A path ending in "/" has an empty last component, which parent_path drops.
    return canonical.has_filename() ? canonical : canonical.parent_path();
}

// Makes one level only, so the parent must exist: Prepare relies on the listing naming a folder
// before what it holds.
void CreateFolder(const fs::path& path) {
    std::error_code ec;
    fs::create_directory(path, ec);
    if (ec) throw IoError(path.string(), ec.message());
}

// The link itself, pointing where the tree's link points.
void CopyLink(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    const fs::path pointsTo = fs::read_symlink(source, ec);
    if (ec) throw IoError(source.string(), ec.message());
    fs::create_symlink(pointsTo, target, ec);
    if (ec) throw IoError(target.string(), ec.message());
}

class Mirror {
public:
    Mirror(ProcessingState& state, const std::string& root, const std::string& dest)
        : state_(state), listing_(ListTree(root)), dest_(dest) {}

    // An error names the file by where the mirror would have held it.
    void Write(ProgressBar& progress, const std::string& message) {
        try {
            WriteStaged(progress, message);
        } catch (const IoError& error) {
            const std::string& path = error.path();
            // Only paths under the staging folder are translated: with dest /w/out, an error on
            // <staging>/a/b.c is reported as /w/out/a/b.c. Errors on the tree's own files pass
            // unchanged.
            if (!staged_ || !path.starts_with(staged_->path())) throw;
            throw IoError(dest_ + path.substr(staged_->path().size()), error.systemText());
        }
    }

private:
    void WriteStaged(ProgressBar& progress, const std::string& message) {
        state_.FileList.clear();
        std::map<std::string, std::string> relativeOf;
        for (const std::string& relative : TreeSources(listing_)) {
            state_.FileList.push_back(SourceOf(relative).string());
            relativeOf[state_.FileList.back()] = relative;
        }
        // Maps a full source path back to its relative one. It may be called only once Prepare has
        // run, because TargetOf dereferences staged_.
        const auto target = [&](const std::string& source) { return TargetOf(relativeOf.at(source)).string(); };
        // A false result leaves without a commit; any staging folder is then removed along with
        // this object.
        if (!WriteStegoTreeSources(state_, progress, message, target, [this] { Prepare(); })) return;
        SetPermissions();
        staged_->Commit();
        for (const TreeEntry& entry : listing_.entries)
            if (entry.kind == Kind::Special) state_.Ui.ShowMessage("Not mirrored, not a file: " + entry.relative);
        state_.Ui.ShowMessage("Message was completely written.");
    }

    fs::path TargetOf(const std::string& relative) const { return fs::path(staged_->path()) / relative; }
    fs::path SourceOf(const std::string& relative) const { return fs::path(listing_.root) / relative; }

    // Everything but the sources, in place before the sources are written.
    void Prepare() {
        staged_.emplace(dest_);
        std::vector<const TreeEntry*> copies;
        for (const TreeEntry& entry : listing_.entries) {
            // Folders are made at once while copies are only collected, so each copy finds its
            // parent folder in place.
            if (entry.kind == Kind::Folder) CreateFolder(TargetOf(entry.relative));
            if (entry.kind == Kind::Link || (entry.kind == Kind::File && !IsTreeSource(entry)))
                copies.push_back(&entry);
        }
        // CopyOf leaves a file under a temporary name, and the second callback renames it to its
        // target. A link is complete when CopyOf returns, so there is nothing to commit.
        RunInOrder<std::optional<StagedFile>>(
            copies.size(), state_.Jobs, [&](size_t i) { return CopyOf(*copies[i]); },
            [](size_t, std::optional<StagedFile>& copy) {
                if (copy) copy->Commit();
            },
            [this] { state_.Ui.PumpMessages(); });
    }

    std::optional<StagedFile> CopyOf(const TreeEntry& entry) const {
        const fs::path source = SourceOf(entry.relative);
        const fs::path target = TargetOf(entry.relative);
        if (entry.kind == Kind::Link) {
            CopyLink(source, target);
            return std::nullopt;
        }
        return StagedFile(target.string(), ReadFileBytes(source.string()));
    }

    // Folders last and the deepest first, so that none is closed to writing
    // while what it holds is still being given its own bits.
    void SetPermissions() const {
        // Links are left out because fs::permissions follows them and would change the bits of
        // what they point to.
        for (auto entry = listing_.entries.rbegin(); entry != listing_.entries.rend(); ++entry)
            if (entry->kind == Kind::File) SetPermissions(TargetOf(entry->relative), entry->permissions);
        for (auto entry = listing_.entries.rbegin(); entry != listing_.entries.rend(); ++entry)
            if (entry->kind == Kind::Folder) SetPermissions(TargetOf(entry->relative), entry->permissions);
        SetPermissions(staged_->path(), listing_.rootPermissions);
    }

    // Replaces the bits outright, since those given at creation were cut by the process's umask.
    static void SetPermissions(const fs::path& path, fs::perms permissions) {
        std::error_code ec;
        fs::permissions(path, permissions, fs::perm_options::replace, ec);
        if (ec) throw IoError(path.string(), ec.message());
    }

    ProcessingState& state_;
    const TreeListing listing_;
    const std::string dest_;
    // Empty until Prepare runs.
    std::optional<StagedFolder> staged_;
};

}  // namespace

std::string MirrorDestinationError(const std::string& root, const std::string& dest) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return "Not a folder: " + root;
    const fs::path tree = Canonical(root);
    const fs::path mirror = Canonical(dest);
    // Both paths have their links resolved, so a destination that reaches into the tree through a
    // link is refused too, as is the tree itself.
    if (LiesInside(mirror, tree)) return "The mirror must not lie inside the tree: " + dest;
    if (!fs::is_directory(mirror.parent_path(), ec)) return "No such folder: " + mirror.parent_path().string();
    // symlink_status does not follow a link in the last component, so a dangling link counts as
    // existing and is refused by the next check.
    if (!fs::exists(fs::symlink_status(dest, ec))) return "";
    if (!fs::is_directory(fs::symlink_status(dest, ec))) return "Destination is not a folder: " + dest;
    // A folder that cannot be listed is refused with the same text.
    if (!fs::is_empty(dest, ec) || ec) return "Destination is not empty: " + dest;
    return "";
}

void WriteStegoTree(ProcessingState& state, ProgressBar& progress, const std::string& message,
                    const std::string& root, const std::string& dest) {
    // Canonical also drops a trailing "/", without which the parent of "/w/out/" would be /w/out
    // itself and the staging folder would be made inside the destination.
    Mirror(state, root, Canonical(dest).string()).Write(progress, message);
}

}  // namespace tessel
