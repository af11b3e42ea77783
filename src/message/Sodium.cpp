#include "message/Sodium.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace tessel {

void RequireSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

void Blake2b(std::span<unsigned char> out, std::string_view input, std::string_view personal,
             std::span<const unsigned char> key) {
    RequireSodium();
    std::array<unsigned char, crypto_generichash_blake2b_PERSONALBYTES> padded{};
    if (personal.size() > padded.size()) throw std::logic_error("personalisation too long");
    personal.copy(reinterpret_cast<char*>(padded.data()), personal.size());
    const auto* in = reinterpret_cast<const unsigned char*>(input.data());
    if (crypto_generichash_blake2b_salt_personal(out.data(), out.size(), in, input.size(),
                                                 key.empty() ? nullptr : key.data(), key.size(),
                                                 nullptr, padded.data()) != 0)
        throw std::logic_error("BLAKE2b refused its parameters");
}

std::string ChaCha20Stream(size_t count, KeyBytes key) {
    RequireSodium();
    static constexpr std::array<unsigned char, crypto_stream_chacha20_ietf_NONCEBYTES> kNonce{};
    std::string stream(count, '\0');
    crypto_stream_chacha20_ietf(reinterpret_cast<unsigned char*>(stream.data()), stream.size(),
                                kNonce.data(), key.data());
    return stream;
}

std::string RandomBytes(size_t count) {
    RequireSodium();
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace tessel
