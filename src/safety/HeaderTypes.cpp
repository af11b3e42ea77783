/*
 * Collects what a set of headers declares and works out which part of it a given source can see
 * through its #include lines. Add stores each header with its code words, macro names and include
 * names, and Learn then builds a C and a C++ TypeKnowledge per header from everything that header
 * reaches. KnowledgeOf joins the knowledge of the headers a source names with what the source
 * itself holds. Headers are matched by bare file name, without directories, so two with the same
 * name are both taken.
 */
#include "safety/HeaderTypes.h"

#include <algorithm>
#include <utility>

namespace tessel::safety {

namespace {

bool IsNameByte(char c) {
    // Digits pass in first position too, so this tells where a name ends, not whether it is a
    // valid one.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

size_t SkipBlanks(std::string_view source, size_t p) {
    while (p < source.size() && (source[p] == ' ' || source[p] == '\t')) ++p;
    return p;
}

// What follows "#keyword" on the directive's line, blanks passed over;
// nothing when the directive is another one.
std::optional<std::string_view> DirectiveRest(std::string_view source, int32_t start, std::string_view keyword) {
    // The + 1 steps over the '#'. For "#  define MAX(a, b) x" at start 0, p is 3, after is 9, and
    // the result is "MAX(a, b) x".
    const size_t p = SkipBlanks(source, static_cast<size_t>(start) + 1);
    const size_t after = p + keyword.size();
    // The byte after the keyword must not continue a name: "#include_next" is not taken for
    // "include", while "#include<x>" is.
    if (source.substr(p, keyword.size()) != keyword || (after < source.size() && IsNameByte(source[after])))
        return std::nullopt;
    const size_t from = SkipBlanks(source, after);
    // On a last line without a line end find_first_of gives npos, which min turns into the size of
    // the source.
    const size_t end = std::min(source.find_first_of("\r\n", from), source.size());
    return source.substr(from, end - from);
}

std::string FileName(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Names DefinedNames(std::string_view source, const std::vector<int32_t>& directiveStarts) {
    Names names;
    for (const int32_t start : directiveStarts) {
        const auto rest = DirectiveRest(source, start, "define");
        if (!rest) continue;
        // Stops at the first byte that is no name byte, so "MAX(a, b) x" gives "MAX"; a bare
        // "#define" gives nothing.
        const auto end = std::find_if_not(rest->begin(), rest->end(), IsNameByte);
        if (end != rest->begin()) names.emplace(rest->begin(), end);
    }
    return names;
}

std::vector<std::string> IncludedNames(std::string_view source, const std::vector<int32_t>& directiveStarts) {
    std::vector<std::string> names;
    for (const int32_t start : directiveStarts) {
        const auto rest = DirectiveRest(source, start, "include");
        // An include whose operand is a macro has neither opening mark and is passed over.
        if (!rest || rest->size() < 2 || (rest->front() != '"' && rest->front() != '<')) continue;
        // For "a/b.h" in quotes, close is 6, the five bytes between the marks are a/b.h, and the
        // stored name is b.h.
        const size_t close = rest->find(rest->front() == '"' ? '"' : '>', 1);
        if (close != std::string_view::npos) names.push_back(FileName(rest->substr(1, close - 1)));
    }
    return names;
}

void HeaderTypes::Add(const std::string& path, std::string masked, std::string_view source,
                      const std::vector<int32_t>& directiveStarts, HeaderFunctions functions) {
    auto header = std::make_unique<Header>();
    header->name = FileName(path);
    header->masked = std::move(masked);
    // Reads the member, not the parameter, which has just been moved from.
    header->code.words = CodeWords(header->masked);
    header->code.macros = DefinedNames(source, directiveStarts);
    header->includes = IncludedNames(source, directiveStarts);
    // Must come before the loop below, which keeps pointers to the definitions inside the stored
    // header. Each Header is its own heap object, so they stay valid when headers_ grows.
    header->functions = std::move(functions);
    for (const MacroLine& definition : header->functions.definitions)
        definitionsByName_[definition.name].emplace_back(headers_.size(), &definition);
    // Comes after the loop, where headers_.size() was still the index this header is about to get.
    headers_.push_back(std::move(header));
}

std::vector<bool> HeaderTypes::ReachedThrough(const std::vector<std::string>& includes,
                                              bool everyConfiguration) const {
    // One flag per header, in the order of Add. A header is marked before its own includes are
    // queued, so headers that include each other end the walk, and a name queued twice adds
    // nothing.
    std::vector<bool> reached(headers_.size(), false);
    std::vector<std::string> pending = includes;
    while (!pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        for (size_t i = 0; i < headers_.size(); ++i) {
            if (reached[i] || headers_[i]->name != name) continue;
            reached[i] = true;
            // The two include lists come from different places: one handed to Add with the
            // functions, the other read from the directive starts.
            const auto& next = everyConfiguration ? headers_[i]->functions.includes : headers_[i]->includes;
            pending.insert(pending.end(), next.begin(), next.end());
        }
    }
    return reached;
}

std::vector<const CodeText*> HeaderTypes::Reached(const std::vector<std::string>& includes) const {
    // The pointers returned point into headers_, so they last no longer than this object.
    const std::vector<bool> reached = ReachedThrough(includes, false);
    std::vector<const CodeText*> texts;
    for (size_t i = 0; i < headers_.size(); ++i)
        if (reached[i]) texts.push_back(&headers_[i]->code);
    return texts;
}

std::vector<const DeclaredFunction*> HeaderTypes::FunctionsFor(const std::vector<std::string>& includes) const {
    // Follows the other include list than Reached does, so the two may differ in the headers they
    // cover for the same includes.
    const std::vector<bool> reached = ReachedThrough(includes, true);
    std::vector<const DeclaredFunction*> functions;
    for (size_t i = 0; i < headers_.size(); ++i)
        if (reached[i])
            for (const DeclaredFunction& f : headers_[i]->functions.declared) functions.push_back(&f);
    return functions;
}

std::vector<bool> HeaderTypes::HeadersReached(const std::vector<std::string>& includes) const {
    return ReachedThrough(includes, false);
}

const HeaderTypes::HeaderDefinitions* HeaderTypes::DefinitionsOf(std::string_view name) const {
    const auto found = definitionsByName_.find(name);
    return found == definitionsByName_.end() ? nullptr : &found->second;
}

bool HeaderTypes::Defines(std::string_view name) const {
    // Asks all stored headers, whether or not a source includes them.
    return std::any_of(headers_.begin(), headers_.end(),
                       [name](const auto& header) { return header->code.macros.count(name) != 0; });
}

void HeaderTypes::Learn() {
    for (const auto& header : headers_) {
        // The header's own name starts the walk, so its text is among those read. Only headers
        // already added are found, so Learn has to run after the last Add.
        const std::vector<const CodeText*> texts = Reached({header->name});
        header->asC = TypeKnowledge(texts, false);
        header->asCpp = TypeKnowledge(texts, true);
    }
}

// Each header's knowledge was learnt once; a source only takes it in.
TypeKnowledge HeaderTypes::KnowledgeFor(const std::vector<std::string>& includes, bool cplusplus) const {
    // Looking only at directly included names is enough, as Learn put into each header what it
    // reaches in turn. Headers are absorbed in the order of Add, not in that of the includes.
    TypeKnowledge known({}, {}, cplusplus);
    for (const auto& header : headers_)
        if (std::find(includes.begin(), includes.end(), header->name) != includes.end())
            known.Absorb(cplusplus ? header->asCpp : header->asC);
    return known;
}

TypeKnowledge KnowledgeOf(WordSource& words, std::string_view source,
                          const std::vector<int32_t>& directiveStarts, const HeaderTypes* headers, bool cplusplus) {
    TypeKnowledge known = headers != nullptr ? headers->KnowledgeFor(IncludedNames(source, directiveStarts), cplusplus)
                                             : TypeKnowledge({}, {}, cplusplus);
    // The source's own words are read last, on top of what its headers gave; with no headers the
    // knowledge starts empty.
    known.Read(words, DefinedNames(source, directiveStarts));
    return known;
}

}  // namespace tessel::safety
