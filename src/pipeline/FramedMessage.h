#pragma once
// Messages of any bytes over the bit channel: framed for the whole capacity of
// their sources (docs/message-format.md), enciphered under a password when
// one is given (nullptr: none), its key salted with the cover digest.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/CoverDigest.h"
#include "state/ProcessingState.h"

namespace tessel {

// What a framed read that finds nothing says.
inline constexpr char kNoMessageFound[] = "No message found (wrong password, or the sources carry none)";

// A file to hide that cannot be read; what() names it.
class HiddenFileUnreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of the file to hide.
std::string ReadHiddenFile(const std::string& path);

// "Text capacity=K bytes": the longest message that capacityBits hold, frame
// included; a line that says so when not even the empty message fits.
std::string TextCapacityLine(int64_t capacityBits);

// The sources of a framed write, pass by pass: a frame is sized to all of
// them before the first copy is made.
class FramedCover {
public:
    // One more pass, its files listed as the pass will list them.
    void AddPass(const std::vector<std::string>& files, int32_t jobs, CarrierKind carrier, Platform& ui);

    int64_t CapacityBits() const { return capacityBits_; }
    // The passes that a write runs: up to the last one that carries bits
    // (the first always runs), since a write ends when its bits are placed.
    size_t PassesUsed() const { return passesUsed_; }
    // Over the passes used, as a reader of their copies computes it.
    const std::string& Digest() const { return digest_; }

private:
    CoverDigest hasher_;
    int64_t capacityBits_ = 0;
    size_t passes_ = 0;
    size_t passesUsed_ = 0;
    std::string digest_;
};

// The bits that carry bytes over the whole of cover. Throws MessageTooLong
// before the key's derivation when the frame does not fit.
std::string FramedMessageBits(std::string_view bytes, const FramedCover& cover,
                              const std::string* password);

// Frames bytes for the whole of cover and writes them as WriteStegoMessage
// does, state.FileList holding the first pass's files and the platform
// choosing the later passes' in order. Throws MessageTooLong before anything
// is written when the frame does not fit.
void WriteFramedMessage(ProcessingState& state, ProgressBar& progress, std::string_view bytes,
                        const FramedCover& cover, const std::string* password);

// The message that the files of state.FileList carry, whichever carrier
// wrote it: state.Carrier is read first, then the other (the frame's check
// tells a message from the bits of the wrong carrier). None when they carry
// none, or none that password opens. Shows no closing message.
std::optional<std::string> ReadFramedMessage(const ProcessingState& state, ProgressBar& progress,
                                             const std::string* password);

}  // namespace tessel
