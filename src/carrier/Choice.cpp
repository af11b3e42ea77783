/*
 * Rebuilds a text with each choice put in a given form, and reads off the forms that a text
 * already holds; the list of forms runs parallel to the choices.
 */
#include "carrier/Choice.h"

namespace tessel::carrier {

std::string WriteForms(std::string_view text, const Choices& choices,
                       const std::vector<uint64_t>& forms) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    size_t copied = 0;
    for (size_t k = 0; k < choices.size(); ++k) {
        const Choice& choice = choices[k];
        // Needs choices in text order: with an overlap this unsigned length would wrap round.
        out.append(text.substr(copied, static_cast<size_t>(choice.begin) - copied));
        out += choice.write(forms[k]);
        copied = static_cast<size_t>(choice.end);
    }
    out.append(text.substr(copied));
    return out;
}

std::vector<uint64_t> FoundForms(const Choices& choices) {
    std::vector<uint64_t> forms;
    forms.reserve(choices.size());
    for (const Choice& choice : choices) forms.push_back(choice.found);
    return forms;
}

}  // namespace tessel::carrier
