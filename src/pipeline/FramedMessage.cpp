/*
 * Turns a message of arbitrary bytes into bits sized to the combined capacity of its cover, and
 * back, on top of the plain bit write and read. For a write, FramedCover surveys the passes and
 * gathers capacity and digest, FramedMessageBits encodes against both, and the result goes to
 * WriteStegoMessage. A read collects the raw bits in memory and decodes them, trying the second
 * carrier when the first yields nothing. Under a password the key depends on the cover digest, so
 * writer and reader must arrive at the same one.
 */
#include "pipeline/FramedMessage.h"

#include <utility>

#include "message/Message.h"
#include "pipeline/Drivers.h"
#include "pipeline/MessageBits.h"
#include "platform/Errors.h"
#include "platform/FileServices.h"

namespace tessel {

namespace {

// A write places at most 2^32 bits, so no larger file could ever fit.
constexpr int64_t kLargestHiddenFile = int64_t{1} << 29;

// The platform of an operation on bits that serves a framed message: its
// closing messages speak of bits, so they are not shown; the caller tells of
// the message instead.
class ClosingMessagesHeld : public Platform {
public:
    explicit ClosingMessagesHeld(Platform& ui) : ui_(ui) {}
    void ShowMessage(const std::string& /*text*/) override {}
    bool AskYesNo(const std::string& text) override { return ui_.AskYesNo(text); }
    void PumpMessages() override { ui_.PumpMessages(); }
    bool ChooseSources(ProcessingState& state) override { return ui_.ChooseSources(state); }
    std::string DestinationFolder() override { return ui_.DestinationFolder(); }
    void TraceAdded(const std::string& line) override { ui_.TraceAdded(line); }
    bool WantsTrace() const override { return ui_.WantsTrace(); }

private:
    Platform& ui_;
};

std::string ReadBits(const ProcessingState& state, ProgressBar& progress, CarrierKind carrier) {
    // Declared before reader, which is built on it, so that it is destroyed after it.
    ClosingMessagesHeld held(state.Ui);
    ProcessingState reader(held);
    reader.FileList = state.FileList;
    reader.FoundFiles = state.FoundFiles;
    reader.Jobs = state.Jobs;
    reader.Carrier = carrier;
    reader.StopRequested = state.StopRequested;
    HeldResultField bits;
    ReadStegoMessage(reader, progress, bits);
    return bits.Text();
}

// Runs the same survey as FramedCover::AddPass but keeps only the digest; the bit count that the
// survey returns is dropped.
std::string DigestOf(const ProcessingState& state, CarrierKind carrier) {
    CoverDigest digest;
    SurveySources(state.FileList, state.Jobs, carrier, state.Ui, digest);
    return digest.Digest();
}

// The pointer refers into the optional passed in, so that optional must outlive its use; both
// callers keep theirs in a local until the codec returns.
const MessageKey* KeyOrNone(const std::optional<MessageKey>& key) { return key ? &*key : nullptr; }

// The digest, and so the key, belongs to the carrier that is read.
std::optional<std::string> ReadFramedWith(const ProcessingState& state, ProgressBar& progress,
                                          const std::string* password, CarrierKind carrier) {
    const std::string bits = ReadBits(state, progress, carrier);
    std::optional<MessageKey> key;
    // Without a password the sources are not surveyed at all, as nothing then needs the digest.
    if (password != nullptr) key.emplace(DeriveMessageKey(*password, DigestOf(state, carrier)));
    return DecodeMessage(bits, KeyOrNone(key));
}

// ReadFramedMessage relies on this swap to reach both carriers in two reads, whichever comes
// first.
CarrierKind OtherCarrier(CarrierKind carrier) {
    return carrier == CarrierKind::Basic ? CarrierKind::Wide : CarrierKind::Basic;
}

}  // namespace

// Both ways to fail end as HiddenFileUnreadable: an IoError passes on its text, and an empty
// result gets a message with the path.
std::string ReadHiddenFile(const std::string& path) {
    std::optional<std::string> bytes;
    try {
        bytes = ReadRegularFile(path, kLargestHiddenFile);
    } catch (const IoError& error) {
        throw HiddenFileUnreadable(error.what());
    }
    if (!bytes) throw HiddenFileUnreadable("Cannot read the file to hide: " + path);
    return std::move(*bytes);
}

// capacityBits must not be negative, since the cast to size_t would turn -1 into an enormous
// capacity.
std::string TextCapacityLine(int64_t capacityBits) {
    const std::optional<size_t> bytes = MessageCapacityBytes(static_cast<size_t>(capacityBits));
    if (!bytes) return "Text capacity=none (a message needs at least " + std::to_string(FramedBits(0)) + " bits)";
    return "Text capacity=" + std::to_string(*bytes) + " bytes";
}

void FramedCover::AddPass(const std::vector<std::string>& files, int32_t jobs, CarrierKind carrier,
                          Platform& ui) {
    const int64_t bits = SurveySources(files, jobs, carrier, ui, hasher_);
    capacityBits_ += bits;
    // Passes of 100, 0, 50 and 0 bits give a capacity of 150 and 3 passes used: the third moves
    // the mark past the empty second, the fourth leaves it. The first pass counts even without
    // bits, so one call is enough to set the digest.
    if (bits > 0 || passes_ == 0) {
        passesUsed_ = passes_ + 1;
        // A snapshot, because hasher_ runs on over later passes; it takes in empty passes that lie
        // before this one, but not those that trail the last one with bits.
        digest_ = hasher_.Digest();
    }
    ++passes_;
}

std::string FramedMessageBits(std::string_view bytes, const FramedCover& cover,
                              const std::string* password) {
    const auto capacity = static_cast<size_t>(cover.CapacityBits());
    RequireRoom(bytes.size(), capacity);  // before the key's derivation, which takes a while
    std::optional<MessageKey> key;
    if (password != nullptr) key.emplace(DeriveMessageKey(*password, cover.Digest()));
    return EncodeMessage(bytes, KeyOrNone(key), capacity);
}

void WriteFramedMessage(ProcessingState& state, ProgressBar& progress, std::string_view bytes,
                        const FramedCover& cover, const std::string* password) {
    WriteStegoMessage(state, progress, FramedMessageBits(bytes, cover, password));
}

std::optional<std::string> ReadFramedMessage(const ProcessingState& state, ProgressBar& progress,
                                             const std::string* password) {
    // The test is whether a message was found, not whether it has text, so an empty message is
    // returned here without a second read.
    if (std::optional<std::string> message = ReadFramedWith(state, progress, password, state.Carrier))
        return message;
    // After a stop, the second read ends at once, as every read does.
    return ReadFramedWith(state, progress, password, OtherCarrier(state.Carrier));
}

}  // namespace tessel
