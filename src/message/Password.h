#pragma once
// A password held for one operation and wiped from memory when it goes. It
// is neither copied nor moved, so that no copy outlives it unwiped.
#include <sodium.h>

#include <optional>
#include <string>

namespace tessel {

class Password {
public:
    Password() = default;  // no password
    explicit Password(std::string text) : text_(std::move(text)) {}
    ~Password() {
        if (text_) sodium_memzero(text_->data(), text_->size());
    }
    Password(const Password&) = delete;
    Password& operator=(const Password&) = delete;

    // nullptr when there is none.
    const std::string* get() const { return text_ ? &*text_ : nullptr; }

private:
    std::optional<std::string> text_;
};

}  // namespace tessel
