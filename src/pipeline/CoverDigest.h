#pragma once
// The cover digest that a password's key is salted with: a hash of the
// sources as they read with every group in canonical order, which a write
// does not change, so that a reader of the copies derives the same key.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "message/Sodium.h"
#include "platform/Platform.h"
#include "state/FileState.h"

namespace tessel {

// The cover digest of the files added to it, in the order they were added.
class CoverDigest {
public:
    CoverDigest();
    // One file that a write copies: the text of its CanonicalCopy.
    void AddFile(std::string_view canonicalText);
    // 32 bytes over the files added so far; more may follow.
    std::string Digest() const { return stream_.Digest(); }

private:
    Blake2bStream stream_;
};

// A file as a write with every group in canonical order makes it.
struct CanonicalFile {
    int32_t bits = 0;  // the file's capacity
    // What no write changes in the copy: its text outside braces in order,
    // then the bytes within braces in ascending order, without whitespace (a
    // write reorders the groups of function bodies and moves what stands
    // among their items). None for a file that a write does not copy.
    std::optional<std::string> text;
};
// carrier: the choices that take their canonical form too.
// headers: a tree's, as the write used them.
CanonicalFile CanonicalCopy(const std::string& path, CarrierKind carrier,
                            std::shared_ptr<const safety::HeaderTypes> headers = nullptr);

// Adds the files of one pass, in list order, to digest, side by side with
// jobs workers (ui pumps while it waits); gives the pass's capacity in bits.
int64_t SurveySources(const std::vector<std::string>& files, int32_t jobs, CarrierKind carrier, Platform& ui,
                      CoverDigest& digest);

}  // namespace tessel
