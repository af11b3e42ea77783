#pragma once
// Filling the file list from a chosen file or folder.
#include <string>

#include "state/ProcessingState.h"

namespace tessel {

// Ascending by full path without regard to case (bytes, ASCII letters folded);
// ties by plain byte order, so the order is total and the same for every run.
bool PathLessIgnoringCase(const std::string& a, const std::string& b);
// Whether name ends in suffix, ASCII letters compared without regard to case.
bool EndsWithIgnoringCase(const std::string& name, const std::string& suffix);
void AddToFileList(ProcessingState& state, const std::string& path);
// The file list becomes exactly path.
void SelectSourceFile(ProcessingState& state, const std::string& path);
// Adds folder's *.c and *.cpp entries (case-insensitive, folders included,
// subfolders not searched); the caller clears the list first.
void ScanSourceFolder(ProcessingState& state, const std::string& folder);
// What the source chooser does on acceptance, deciding the mode by what path
// is: a folder is scanned (DialogAccepted 2), anything else is taken as the
// one source (DialogAccepted 1); SelectedPath := path.
void SelectSourcePath(ProcessingState& state, const std::string& path);

}  // namespace tessel
