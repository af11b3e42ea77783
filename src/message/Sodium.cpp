/*
 * Wraps libsodium's BLAKE2b, ChaCha20 stream and random source. The hash, stream and random
 * functions and the Blake2bStream constructor initialise the library themselves, so callers need
 * no set-up call; Add and Digest rely on the constructor having done it. Refused hash parameters
 * surface as std::logic_error.
 */
#include "message/Sodium.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace tessel {

void RequireSodium() {
    // sodium_init returns 1 when the library was initialised before, which counts as ready too.
    // The static keeps the outcome, so a failure is not tried again.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

namespace {

using Personal = std::array<unsigned char, crypto_generichash_blake2b_PERSONALBYTES>;

Personal Padded(std::string_view personal) {
    // Zero-filled first, so a short name is padded by what the copy leaves untouched. A longer one
    // is refused, since cutting it could make two uses alike.
    Personal padded{};
    if (personal.size() > padded.size()) throw std::logic_error("personalisation too long");
    personal.copy(reinterpret_cast<char*>(padded.data()), personal.size());
    return padded;
}

const unsigned char* Bytes(std::string_view input) {
    return reinterpret_cast<const unsigned char*>(input.data());
}

void Require(bool accepted) {
    if (!accepted) throw std::logic_error("BLAKE2b refused its parameters");
}

}  // namespace

void Blake2b(std::span<unsigned char> out, std::string_view input, std::string_view personal,
             std::span<const unsigned char> key) {
    RequireSodium();
    const Personal padded = Padded(personal);
    // An empty key goes in as null with length 0, which selects the unkeyed hash.
    Require(crypto_generichash_blake2b_salt_personal(out.data(), out.size(), Bytes(input), input.size(),
                                                     key.empty() ? nullptr : key.data(), key.size(),
                                                     nullptr, padded.data()) == 0);
}

Blake2bStream::Blake2bStream(size_t digestBytes, std::string_view personal) : digestBytes_(digestBytes) {
    RequireSodium();
    const Personal padded = Padded(personal);
    Require(crypto_generichash_blake2b_init_salt_personal(&state_, nullptr, 0, digestBytes, nullptr,
                                                          padded.data()) == 0);
}

void Blake2bStream::Add(std::string_view input) {
    Require(crypto_generichash_blake2b_update(&state_, Bytes(input), input.size()) == 0);
}

std::string Blake2bStream::Digest() const {
    // Finalising alters the state it is given, so it works on a copy and state_ can take further
    // input.
    crypto_generichash_blake2b_state finishing = state_;
    std::string digest(digestBytes_, '\0');
    Require(crypto_generichash_blake2b_final(&finishing, reinterpret_cast<unsigned char*>(digest.data()),
                                             digest.size()) == 0);
    return digest;
}

std::string ChaCha20Stream(size_t count, KeyBytes key) {
    RequireSodium();
    // With the nonce constant, the stream depends on the key alone, and a larger count extends the
    // same bytes.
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
