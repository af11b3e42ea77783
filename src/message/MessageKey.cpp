/*
 * Turns a password into the key bytes by one Argon2id run. The salt is hashed from the cover's
 * digest, so the same password and digest give the same keys again and no salt has to be stored.
 */
#include "message/MessageKey.h"

#include <sodium.h>

#include <stdexcept>

namespace tessel {
namespace {

// libsodium's interactive limits for Argon2id, written out: the format keeps
// them whatever later versions of libsodium call interactive.
constexpr unsigned long long kOpsLimit = 2;
// 64 MiB, which the derivation must be able to allocate.
constexpr size_t kMemLimit = size_t{64} << 20;

}  // namespace

// Moving a std::array copies its bytes, so the source is wiped here instead of holding the keys
// until its destructor runs.
MessageKey::MessageKey(MessageKey&& other) noexcept : bytes_(other.bytes_) {
    sodium_memzero(other.bytes_.data(), other.bytes_.size());
}

MessageKey::~MessageKey() { sodium_memzero(bytes_.data(), bytes_.size()); }

MessageKey DeriveMessageKey(std::string_view password, std::string_view coverDigest) {
    if (password.empty()) throw std::invalid_argument("the password is empty");
    std::array<unsigned char, crypto_pwhash_argon2id_SALTBYTES> salt{};
    Blake2b(salt, coverDigest, "tessel-salt");
    MessageKey key;
    if (crypto_pwhash_argon2id(key.bytes_.data(), key.bytes_.size(), password.data(), password.size(),
                               salt.data(), kOpsLimit, kMemLimit, crypto_pwhash_argon2id_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("the key cannot be derived from the password: out of memory");
    return key;
}

}  // namespace tessel
