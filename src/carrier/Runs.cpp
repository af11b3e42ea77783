#include "carrier/Runs.h"

#include <algorithm>

namespace tessel::carrier {

namespace {

constexpr size_t kMaxGroup = 20;  // 20! < 2^64

uint64_t Factorial(size_t n) {
    uint64_t product = 1;
    for (size_t k = 2; k <= n; ++k) product *= k;
    return product;
}

std::string_view Bytes(std::string_view text, int32_t begin, int32_t end) {
    return text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
}

size_t SkipBlanks(std::string_view bytes, size_t k) {
    while (k < bytes.size() && (bytes[k] == ' ' || bytes[k] == '\t' || bytes[k] == '\r')) ++k;
    return k;
}

// The bytes an item opens with that belong to its place rather than to the
// item: its leading blank lines (the gaps of the source stay where they
// are, after an access specifier say), and all up to a comment line that
// turns clang-format off or on, which governs the lines after it whatever
// item stands there.
bool ControlsFormat(std::string_view comment) {
    return comment.find("clang-format off") != std::string_view::npos ||
           comment.find("clang-format on") != std::string_view::npos;
}

struct Lead {
    size_t size = 0;
    bool controlsFormat = false;
};

Lead LeadOf(std::string_view bytes) {
    Lead lead;
    bool blankSoFar = true;
    for (size_t k = SkipBlanks(bytes, 0); k < bytes.size(); k = SkipBlanks(bytes, k)) {
        if (bytes[k] == '\n') {
            if (blankSoFar) lead.size = k + 1;
            ++k;
            continue;
        }
        const bool line = bytes.substr(k, 2) == "//";
        if (!line && bytes.substr(k, 2) != "/*") break;
        const size_t close = line ? bytes.find('\n', k) : bytes.find("*/", k + 2);
        if (close == std::string_view::npos) break;
        const size_t after = line ? close : SkipBlanks(bytes, close + 2);
        const bool controls = ControlsFormat(bytes.substr(k, close - k));
        blankSoFar = false;
        k = line ? close : close + 2;
        if (!controls || after >= bytes.size() || bytes[after] != '\n') continue;
        lead = Lead{after + 1, true};
    }
    return lead;
}

// One group: the items at the given places of the run.
void AddGroup(std::string_view text, const std::vector<RunItem>& items, const std::vector<size_t>& places,
              Choices& out) {
    std::vector<size_t> byKey(places.size());
    for (size_t i = 0; i < places.size(); ++i) byKey[i] = i;
    std::sort(byKey.begin(), byKey.end(),
              [&](size_t a, size_t b) { return items[places[a]].key < items[places[b]].key; });
    for (size_t i = 1; i < byKey.size(); ++i)
        if (items[places[byKey[i]]].key == items[places[byKey[i - 1]]].key) return;
    std::vector<size_t> order(places.size());
    for (size_t c = 0; c < byKey.size(); ++c) order[byKey[c]] = c;

    std::vector<std::string> canonical;  // the items' own bytes in canonical order
    std::vector<std::string> stays;      // what stays before each place: between it and the one before, its lead
    for (size_t c = 0; c < byKey.size(); ++c) {
        const RunItem& item = items[places[byKey[c]]];
        canonical.emplace_back(Bytes(text, item.begin, item.end).substr(LeadOf(Bytes(text, item.begin, item.end)).size));
    }
    for (size_t i = 0; i < places.size(); ++i) {
        const RunItem& item = items[places[i]];
        const std::string_view bytes = Bytes(text, item.begin, item.end);
        stays.emplace_back(i == 0 ? std::string_view() : Bytes(text, items[places[i - 1]].end, item.begin));
        stays.back() += bytes.substr(0, LeadOf(bytes).size);
    }
    const size_t count = places.size();
    out.push_back(Choice{items[places.front()].begin, items[places.back()].end, Factorial(count),
                         RankOfOrder(order), [canonical, stays, count](uint64_t form) {
                             const std::vector<size_t> chosen = OrderOfRank(form, count);
                             std::string bytes;
                             for (size_t i = 0; i < count; ++i) bytes += stays[i] + canonical[chosen[i]];
                             return bytes;
                         }});
}

bool OpensWithComment(std::string_view bytes) {
    const size_t k = SkipBlanks(bytes, LeadOf(bytes).size);
    return bytes.substr(k, 2) == "//" || bytes.substr(k, 2) == "/*";
}

// An item at the start of the file holds no comment before its code (one
// there is the file's own): it stays when another free item of the run
// opens with a comment, which could not stand first in a copy.
std::vector<RunItem> KeepFirstOfFile(std::string_view text, std::vector<RunItem> items) {
    if (!items.empty() && items.front().begin == 0 &&
        std::any_of(items.begin() + 1, items.end(), [text](const RunItem& item) {
            return item.free && OpensWithComment(Bytes(text, item.begin, item.end));
        }))
        items.front().free = false;
    return items;
}

}  // namespace

void AddRunChoices(std::string_view text, const std::vector<RunItem>& given, Choices& out) {
    const std::vector<RunItem> items = KeepFirstOfFile(text, given);
    std::vector<size_t> places;
    for (size_t i = 0; i <= items.size(); ++i) {
        // No item crosses a comment that turns clang-format off or on.
        const bool split = i < items.size() && LeadOf(Bytes(text, items[i].begin, items[i].end)).controlsFormat;
        if (split && places.size() >= 2) AddGroup(text, items, places, out);
        if (split) places.clear();
        if (i < items.size() && items[i].free) places.push_back(i);
        if (places.size() == kMaxGroup || (i == items.size() && !places.empty())) {
            if (places.size() >= 2) AddGroup(text, items, places, out);
            places.clear();
        }
    }
}

uint64_t RankOfOrder(const std::vector<size_t>& order) {
    uint64_t rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        uint64_t smaller = 0;
        for (size_t j = i + 1; j < order.size(); ++j) smaller += order[j] < order[i] ? 1 : 0;
        rank += smaller * Factorial(order.size() - 1 - i);
    }
    return rank;
}

std::vector<size_t> OrderOfRank(uint64_t rank, size_t count) {
    std::vector<size_t> left(count);
    for (size_t c = 0; c < count; ++c) left[c] = c;
    std::vector<size_t> order;
    for (size_t i = 0; i < count; ++i) {
        const uint64_t weight = Factorial(count - 1 - i);
        const auto pick = static_cast<size_t>(std::min<uint64_t>(rank / weight, left.size() - 1));
        rank -= pick * weight;
        order.push_back(left[pick]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return order;
}

}  // namespace tessel::carrier
