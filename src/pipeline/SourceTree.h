#pragma once
// A project tree: everything under a root folder, walked without following
// symbolic links and without entering version-control folders. Its sources
// are taken in ascending order of their paths relative to the root, so that
// a mirror of the tree gives the same order.
#include <filesystem>
#include <string>
#include <vector>

#include "state/ProcessingState.h"

namespace tessel {

struct TreeEntry {
    enum class Kind { Folder, File, Link, Special };  // Special: FIFOs, devices, sockets

    std::string relative;  // folder names joined by "/"
    Kind kind = Kind::File;
    std::filesystem::perms permissions = std::filesystem::perms::none;
};

struct TreeListing {
    std::string root;
    std::filesystem::perms rootPermissions = std::filesystem::perms::none;
    std::vector<TreeEntry> entries;  // every folder before what it holds
};

// Raises IoError naming a folder that cannot be read or an entry that
// vanished while the tree was walked.
TreeListing ListTree(const std::string& root);

// .c .cc .cpp .cxx .h .hh .hpp .hxx, letter case ignored.
bool IsTreeSourceName(const std::string& name);
bool IsTreeSource(const TreeEntry& entry);

// The relative paths of the tree's sources (regular files with a source
// name), ascending by PathLessIgnoringCase.
std::vector<std::string> TreeSources(const TreeListing& listing);

// The file list becomes the sources of the tree at root, as full paths in
// the order of TreeSources; DialogAccepted 2, SelectedPath := root.
void SelectSourceTree(ProcessingState& state, const std::string& root);

}  // namespace tessel
