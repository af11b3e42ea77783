#pragma once
// The libsodium primitives of the message layer, each used one way only.
#include <sodium.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tessel {

using KeyBytes = std::span<const unsigned char, 32>;

// Initialises libsodium once; throws std::runtime_error when it cannot.
void RequireSodium();
// BLAKE2b of input into out (16 to 64 bytes), keyed when key is not empty,
// with personal (at most 16 characters, padded with zero bytes) as the
// personalisation, which keeps the uses of the hash apart.
void Blake2b(std::span<unsigned char> out, std::string_view input, std::string_view personal,
             std::span<const unsigned char> key = {});
// BLAKE2b of input given piece by piece, unkeyed, with a personalisation as
// Blake2b takes it.
class Blake2bStream {
public:
    Blake2bStream(size_t digestBytes, std::string_view personal);
    void Add(std::string_view input);
    // The digest of what was added so far; more may be added afterwards.
    std::string Digest() const;

private:
    crypto_generichash_blake2b_state state_{};
    size_t digestBytes_;
};

// The first count bytes of the IETF ChaCha20 stream of key with the zero
// nonce: every key it is given is used for one stream only.
std::string ChaCha20Stream(size_t count, KeyBytes key);
// count bytes from the system's random source.
std::string RandomBytes(size_t count);

}  // namespace tessel
