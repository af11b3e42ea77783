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

std::string Bytes(std::string_view text, int32_t begin, int32_t end) {
    return std::string(text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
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

    std::vector<std::string> canonical;  // the items' bytes in canonical order
    std::vector<std::string> between;    // what stays between consecutive places
    for (size_t c = 0; c < byKey.size(); ++c) {
        const RunItem& item = items[places[byKey[c]]];
        canonical.push_back(Bytes(text, item.begin, item.end));
    }
    for (size_t i = 1; i < places.size(); ++i)
        between.push_back(Bytes(text, items[places[i - 1]].end, items[places[i]].begin));
    const size_t count = places.size();
    out.push_back(Choice{items[places.front()].begin, items[places.back()].end, Factorial(count),
                         RankOfOrder(order), [canonical, between, count](uint64_t form) {
                             const std::vector<size_t> chosen = OrderOfRank(form, count);
                             std::string bytes = canonical[chosen[0]];
                             for (size_t i = 1; i < count; ++i) bytes += between[i - 1] + canonical[chosen[i]];
                             return bytes;
                         }});
}

}  // namespace

void AddRunChoices(std::string_view text, const std::vector<RunItem>& items, Choices& out) {
    std::vector<size_t> places;
    for (size_t i = 0; i <= items.size(); ++i) {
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
