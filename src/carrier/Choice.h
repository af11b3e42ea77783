#pragma once
// One choice of the wide carrier: a stretch of the text that may be written
// in any of radix forms, all of which the compiler treats alike.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel::carrier {

struct Choice {
    int32_t begin = 0;  // the bytes that the forms replace, end excluded
    int32_t end = 0;
    uint64_t radix = 1;
    uint64_t found = 0;  // the form that the text holds
    // The bytes of a form; form 0 is the canonical one.
    std::function<std::string(uint64_t form)> write;
};

using Choices = std::vector<Choice>;

// The text with choice k written in the form forms[k] (choices in text
// order, none overlapping another). Every choice is written, so a form comes
// out in its one spelling whatever spacing the text gave it.
std::string WriteForms(std::string_view text, const Choices& choices,
                       const std::vector<uint64_t>& forms);

// The forms that the text holds.
std::vector<uint64_t> FoundForms(const Choices& choices);

}  // namespace tessel::carrier
