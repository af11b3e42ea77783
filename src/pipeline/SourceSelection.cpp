/*
 * Fills the file list from one chosen path, either by scanning it as a folder or by taking it as a
 * single file, and records what it lists in FoundFiles as well. Single insertions and the sort
 * after a scan share the order of PathLessIgnoringCase, so the list comes out the same either way.
 */
#include "pipeline/SourceSelection.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tessel {

namespace fs = std::filesystem;

namespace {

// Folds only A to Z, independent of the locale; bytes from 128 up stay as they are.
unsigned char FoldCase(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool LessFolded(unsigned char a, unsigned char b) { return FoldCase(a) < FoldCase(b); }

bool HasSourceExtension(const std::string& name) {
    return EndsWithIgnoringCase(name, ".c") || EndsWithIgnoringCase(name, ".cpp");
}

}  // namespace

bool EndsWithIgnoringCase(const std::string& name, const std::string& suffix) {
    // Keeps the start of the comparison below from falling before the beginning of name.
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<long>(suffix.size()),
                      [](unsigned char a, unsigned char b) { return FoldCase(a) == FoldCase(b); });
}

bool PathLessIgnoringCase(const std::string& a, const std::string& b) {
    // Viewed as unsigned bytes, since a signed char would put bytes from 128 up before the ASCII
    // ones.
    const auto bytes = [](const std::string& s) {
        return std::pair(reinterpret_cast<const unsigned char*>(s.data()),
                         reinterpret_cast<const unsigned char*>(s.data() + s.size()));
    };
    const auto [aBegin, aEnd] = bytes(a);
    const auto [bBegin, bEnd] = bytes(b);
    if (std::lexicographical_compare(aBegin, aEnd, bBegin, bEnd, LessFolded)) return true;
    if (std::lexicographical_compare(bBegin, bEnd, aBegin, aEnd, LessFolded)) return false;
    // Reached only when the folded paths are equal: A.c and a.c tie above, and here A (65) goes
    // before a (97).
    return std::lexicographical_compare(aBegin, aEnd, bBegin, bEnd);
}

void AddToFileList(ProcessingState& state, const std::string& path) {
    auto& list = state.FileList;
    // The list must already be in order for the binary search; a path that is there already is
    // added again, after its equal.
    list.insert(std::upper_bound(list.begin(), list.end(), path, PathLessIgnoringCase), path);
}

void SelectSourceFile(ProcessingState& state, const std::string& path) {
    state.FileList.clear();
    AddToFileList(state, path);
    state.FoundFiles.insert(path);
}

// As if each name were added in turn, but sorted once: a large folder
// costs no more per file than a small one.
void ScanSourceFolder(ProcessingState& state, const std::string& folder) {
    std::error_code ec;
    // A folder that cannot be searched contributes no entries.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!HasSourceExtension(name)) continue;
        state.FileList.push_back((fs::path(folder) / name).string());
        state.FoundFiles.insert(state.FileList.back());
    }
    // Sorts the whole list, so entries left from before the scan would be mixed in.
    std::stable_sort(state.FileList.begin(), state.FileList.end(), PathLessIgnoringCase);
}

void SelectSourcePath(ProcessingState& state, const std::string& path) {
    std::error_code ec;
    // An error counts as not a folder, so a path that does not exist is taken as the one source.
    const bool isFolder = fs::is_directory(path, ec);
    if (isFolder) {
        state.FileList.clear();
        ScanSourceFolder(state, path);
    } else {
        SelectSourceFile(state, path);
    }
    state.DialogAccepted = isFolder ? 2 : 1;
    state.SelectedPath = path;
}

}  // namespace tessel
