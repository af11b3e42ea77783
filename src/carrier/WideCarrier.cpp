/*
 * Finds the places in a C or C++ text where a form can be chosen, and writes the text with each
 * choice in a wanted form. FindChoices tokenizes the text, walks it once with the wanted families
 * as observers, filters what they found and puts it in text order. ViewWide brings the outer layer
 * to form 0 and then finds the inner choices in that text. WriteWide sets the inner forms first
 * and the outer ones after, searching again before each step, and throws when the radices differ
 * from those of the view.
 */
#include "carrier/WideCarrier.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "carrier/CodeWalk.h"
#include "carrier/Comparisons.h"
#include "carrier/Conditionals.h"
#include "carrier/DeclarationRuns.h"
#include "carrier/DefineRuns.h"
#include "carrier/EndlessLoops.h"
#include "carrier/ForwardDeclarations.h"
#include "carrier/FunctionRuns.h"
#include "carrier/Increments.h"
#include "carrier/MemberFunctions.h"
#include "carrier/Prototypes.h"
#include "carrier/TypedefRuns.h"
#include "carrier/UsingDeclarations.h"

namespace tessel::carrier {

namespace {

// Hands every step of the walk to each family in turn.
// Which layers of choices a reading needs: a reading that keeps one layer
// leaves the other's families out of the walk.
struct Wanted {
    bool inner = true;
    bool outer = true;
};

// The walk sees one observer and this class passes each step on. An object must stay where it was
// built: active_ holds the addresses of its own members, and a copy would still point into the old
// object.
class Families : public WalkObserver {
public:
    Families(Choices& inner, Choices& outer, Wanted wanted)
        : increments_(inner),
          comparisons_(inner),
          loops_(inner),
          declarations_(inner),
          prototypes_(inner, reader_),
          forwards_(inner),
          usings_(inner),
          typedefs_(inner),
          functions_(outer, reader_),
          members_(outer, reader_) {
        // The families are constructed in either case; one that is not wanted stays out of
        // active_, so no step of the walk reaches it.
        if (wanted.inner)
            active_ = {&increments_, &comparisons_, &loops_, &declarations_, &prototypes_, &forwards_, &usings_, &typedefs_};
        if (wanted.outer) active_.insert(active_.end(), {&functions_, &members_});
    }

    void BlockBegin(const Walk& w) override { Each([&](WalkObserver& f) { f.BlockBegin(w); }); }
    void BlockEnd(const Walk& w) override { Each([&](WalkObserver& f) { f.BlockEnd(w); }); }
    void SimpleStatement(const Walk& w, int32_t first, int32_t last, const BuiltinDeclaration* d) override {
        Each([&](WalkObserver& f) { f.SimpleStatement(w, first, last, d); });
    }
    void CompoundStatement(const Walk& w) override { Each([&](WalkObserver& f) { f.CompoundStatement(w); }); }
    void ForHead(const Walk& w, int32_t open, int32_t first, int32_t second, int32_t close) override {
        Each([&](WalkObserver& f) { f.ForHead(w, open, first, second, close); });
    }
    void Condition(const Walk& w, ConditionKind kind, int32_t open, int32_t close) override {
        Each([&](WalkObserver& f) { f.Condition(w, kind, open, close); });
    }
    void DeclarationLevel(const Walk& w, const std::vector<Element>& elements) override {
        Each([&](WalkObserver& f) { f.DeclarationLevel(w, elements); });
    }

private:
    template <typename Step>
    void Each(Step step) {
        for (WalkObserver* family : active_) step(*family);
    }

    // Declared before the families because members are constructed in this order and three of them
    // take it in their constructors.
    std::optional<FunctionReader> reader_;  // what the function families share
    Increments increments_;
    Comparisons comparisons_;
    EndlessLoops loops_;
    DeclarationRuns declarations_;
    Prototypes prototypes_;
    ForwardDeclarations forwards_;
    UsingDeclarations usings_;
    TypedefRuns typedefs_;
    FunctionRuns functions_;
    MemberFunctions members_;
    std::vector<WalkObserver*> active_;  // in the order above
};

struct Layers {
    Choices inner;
    Choices outer;
    bool conditional = false;  // the text holds a conditional directive
};

// Text order; a choice that overlaps the one before it is left out.
void InTextOrder(Choices& choices) {
    // Stable, so that choices beginning at the same byte keep the order in which they were added,
    // and the result is the same on each run.
    std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) { return a.begin < b.begin; });
    Choices kept;
    // Ends are exclusive, so neighbours may touch. Of the spans 10 to 40, 30 to 50 and 40 to 60
    // the second is dropped, as 40 lies past 30, and the third is kept.
    for (Choice& choice : choices)
        if (kept.empty() || kept.back().end <= choice.begin) kept.push_back(std::move(choice));
    choices = std::move(kept);
}

// A moved function takes the conditionals of its body along (see
// FunctionItems.h); no outer choice holds any other directive.
void DropOuterChoicesAcrossDirectives(const Tokens& tokens, Choices& outer) {
    std::erase_if(outer, [&](const Choice& c) {
        // Starts at the first directive at or after the choice's begin; one that begins exactly at
        // its end is already outside.
        const auto first = std::lower_bound(tokens.directives.begin(), tokens.directives.end(), c.begin);
        for (auto k = static_cast<size_t>(first - tokens.directives.begin());
             k < tokens.directives.size() && tokens.directives[k] < c.end; ++k)
            if (!tokens.directiveConditional[k]) return true;
        return false;
    });
}

// Only where every configuration of the file sees the same code.
void KeepConfigurationProof(const Tokens& tokens, Layers& layers) {
    DropChoicesAcrossDirectives(tokens, layers.inner);
    DropOuterChoicesAcrossDirectives(tokens, layers.outer);
    DropChoicesInConfiguredBlocks(tokens, {&layers.inner, &layers.outer});
}

// A text the walk cannot follow, or whose conditional sections split a
// construct in a way that no one configuration stands for, has no choices.
Layers FindChoices(std::string_view text, const safety::HeaderTypes* headers, Wanted wanted = {}) {
    const Tokens tokens = Tokenize(text);
    Layers layers;
    // Set before any return, so that a text without choices still reports its conditionals.
    layers.conditional = HoldsConditionals(tokens);
    std::optional<OneConfiguration> settled;
    if (layers.conditional && !ConditionalsAreSound(tokens)) {
        settled = SettleUnevenConditionals(tokens);
        if (!settled) return layers;
    }
    // A reference, not a copy: settled and tokens both have to outlive the walk and the filters
    // below.
    const Tokens& walked = settled ? settled->tokens : tokens;
    Families families(layers.inner, layers.outer, wanted);
    // The families may have added choices before the walk gave up, so an empty result is returned
    // in place of the partly filled one.
    if (!Walk(walked, families, headers).Run()) return Layers{{}, {}, layers.conditional};
    KeepConfigurationProof(walked, layers);
    if (settled) {
        DropChoicesWithin(settled->unsettled, layers.inner);
        DropChoicesWithin(settled->unsettled, layers.outer);
    }
    // Read from tokens, not from walked, and added after the filters above, which are about code
    // that directives cut through. It still comes before the sorting, so overlaps are settled for
    // these runs too.
    if (wanted.inner) AddDefineRuns(tokens, layers.inner);  // directives themselves, which move only among their own kind
    InTextOrder(layers.inner);
    InTextOrder(layers.outer);
    return layers;
}

std::vector<uint64_t> Radices(const Choices& choices) {
    std::vector<uint64_t> radices;
    for (const Choice& choice : choices) radices.push_back(choice.radix);
    return radices;
}

std::string Canonical(std::string_view text, const Choices& choices) {
    return WriteForms(text, choices, std::vector<uint64_t>(choices.size(), 0));
}

// Compares the number, order and radices of the choices, not their offsets, which may shift in a
// rewritten text. A differing list would put forms on the wrong choices, so it ends the write.
void RequireSameChoices(const std::vector<uint64_t>& expected, const Choices& found) {
    if (Radices(found) != expected) throw std::logic_error("the wide carrier found other choices in the copy");
}

}  // namespace

WideView ViewWide(std::string_view text, const safety::HeaderTypes* headers) {
    Layers layers = FindChoices(text, headers);
    WideView view;
    view.headers = headers;
    view.describedGroups = !layers.conditional;
    view.inner = Canonical(text, layers.outer);
    // Offsets of inner choices hold only for the text they were found in. Once form 0 of the outer
    // layer has changed the bytes, they are searched for again in view.inner; otherwise the first
    // result stands.
    if (view.inner != text) layers.inner = FindChoices(view.inner, headers, {true, false}).inner;
    view.canonical = Canonical(view.inner, layers.inner);
    view.radices = Radices(layers.inner);
    view.found = FoundForms(layers.inner);
    // Outer entries follow the inner ones: inner radices 2 and 6 with an outer 24 give 2, 6, 24.
    // WriteWide splits its forms by the same order.
    for (const Choice& choice : layers.outer) {
        view.radices.push_back(choice.radix);
        view.found.push_back(choice.found);
    }
    view.outerCount = layers.outer.size();
    // Moved out last, since the canonical text, the radices and the found forms are all read from
    // it first.
    view.innerChoices = std::move(layers.inner);
    return view;
}

// Needs one form for each entry of source.radices, in the same order. With two inner choices, the
// forms 1, 5, 7 split into 1, 5 for the inner layer and 7 for the outer.
std::string WriteWide(const WideView& source, std::string_view rewritten, const std::vector<uint64_t>& forms) {
    const size_t innerCount = source.innerChoices.size();
    const std::vector<uint64_t> innerForms(forms.begin(), forms.begin() + static_cast<std::ptrdiff_t>(innerCount));
    const std::vector<uint64_t> outerForms(forms.begin() + static_cast<std::ptrdiff_t>(innerCount), forms.end());
    Choices inner = FindChoices(rewritten, source.headers, {true, false}).inner;
    // Must pass before the loop below, which uses the same index k for the source's choices and
    // the new ones.
    RequireSameChoices(Radices(source.innerChoices), inner);
    for (size_t k = 0; k < innerCount; ++k) {
        const Choice& held = source.innerChoices[k];
        if (innerForms[k] != held.found) continue;
        // Where the wanted form is the one the source held, the writer is replaced by one that
        // ignores the form number and returns the source's own bytes. The offsets belong to
        // source.inner, not to rewritten, and the lambda keeps its own copy of the bytes.
        inner[k].write = [bytes = source.inner.substr(static_cast<size_t>(held.begin),
                                                      static_cast<size_t>(held.end - held.begin))](uint64_t) {
            return bytes;
        };
    }
    const std::string middle = WriteForms(rewritten, inner, innerForms);
    // Writing the inner forms can change lengths, so the outer choices are looked for in middle,
    // whose offsets the last step needs.
    const Choices outer = FindChoices(middle, source.headers, {false, true}).outer;
    RequireSameChoices(std::vector<uint64_t>(source.radices.begin() + static_cast<std::ptrdiff_t>(innerCount),
                                             source.radices.end()),
                       outer);
    return WriteForms(middle, outer, outerForms);
}

}  // namespace tessel::carrier
