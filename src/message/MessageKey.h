#pragma once
// The keys of a message written with a password, derived from the password
// and the cover; wiped when they go.
#include <array>
#include <string_view>

#include "message/Sodium.h"

namespace tessel {

class MessageKey {
public:
    MessageKey(MessageKey&& other) noexcept;
    MessageKey(const MessageKey&) = delete;
    MessageKey& operator=(const MessageKey&) = delete;
    ~MessageKey();

    // Enciphers the length and the message.
    KeyBytes CipherKey() const { return Part(0); }
    // Keys the check over the enciphered bits.
    KeyBytes CheckKey() const { return Part(1); }
    // Seeds the filler.
    KeyBytes FillerKey() const { return Part(2); }

private:
    friend MessageKey DeriveMessageKey(std::string_view password, std::string_view coverDigest);
    MessageKey() = default;
    KeyBytes Part(size_t index) const {
        return KeyBytes(bytes_.data() + index * KeyBytes::extent, KeyBytes::extent);
    }

    std::array<unsigned char, 3 * KeyBytes::extent> bytes_{};
};

// Argon2id of the password, salted by a hash of coverDigest (what the cover
// reads as in canonical order, which a write does not change). Throws
// std::invalid_argument for an empty password, std::runtime_error when the
// derivation fails (out of memory).
MessageKey DeriveMessageKey(std::string_view password, std::string_view coverDigest);

}  // namespace tessel
