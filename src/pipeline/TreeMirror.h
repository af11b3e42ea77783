#pragma once
// The write of a whole project tree: DEST becomes its mirror, every folder,
// file and symbolic link at the same relative path with the same name and
// permission bits, byte for byte, except the sources that carry part of the
// message, which are rewritten in place of their names. Links are recreated
// as links, never followed; FIFOs, devices and sockets are not mirrored
// (each is named in a message). The mirror is filled beside DEST and put in
// place once complete: after an error DEST is as it was before.
#include <string>

#include "state/ProcessingState.h"

namespace tessel {

// The text that refuses dest as the mirror of the tree at root, empty when
// it may be one: absent or an empty folder, in a folder that exists, and
// not inside root.
std::string MirrorDestinationError(const std::string& root, const std::string& dest);

// Shows "Message was completely written." once the mirror is in place;
// the message refused as too long leaves MessagePos at 0.
void WriteStegoTree(ProcessingState& state, ProgressBar& progress, const std::string& message,
                    const std::string& root, const std::string& dest);

}  // namespace tessel
