#pragma once
// Keys derived once per test process: each derivation takes 64 MiB and some
// tens of milliseconds.
#include "message/MessageKey.h"

namespace tessel::testing {

inline const MessageKey& TestKey() {
    static const MessageKey key = DeriveMessageKey("correct horse", "cover digest");
    return key;
}

// Another password on the same cover.
inline const MessageKey& OtherPasswordKey() {
    static const MessageKey key = DeriveMessageKey("correct horsf", "cover digest");
    return key;
}

// The same password on another cover.
inline const MessageKey& OtherCoverKey() {
    static const MessageKey key = DeriveMessageKey("correct horse", "cover digesu");
    return key;
}

}  // namespace tessel::testing
