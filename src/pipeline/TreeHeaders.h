#pragma once
// The headers of a file list, read once per operation so that every source
// of a tree knows the types of the headers it includes.
#include <memory>
#include <string>
#include <vector>

#include "safety/HeaderTypes.h"

namespace tessel {

// Nothing when the list holds no header (a file or a folder of sources); a
// header that cannot be read teaches nothing.
std::shared_ptr<const safety::HeaderTypes> ReadTreeHeaders(const std::vector<std::string>& files);

}  // namespace tessel
