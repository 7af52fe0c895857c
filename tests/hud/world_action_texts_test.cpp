// The world-action caption's words: every row in every text set, and no two rows alike.
#include "hud/world_action_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hf {
namespace {

template <std::size_t N>
void expectWordsInEverySet(const std::array<WorldActionWords, N>& table) {
    for (const TextSet set : kTextSets) {
        std::set<std::string_view> seen;
        for (const auto& row : table) {
            EXPECT_FALSE(row.words.in(set).empty()) << row.key;
            EXPECT_TRUE(seen.insert(row.words.in(set)).second) << row.key;
        }
    }
}

TEST(WorldActionTexts, EveryVerbAndThingHasDistinctWordsInEverySet) {
    expectWordsInEverySet(kWorldActionVerbs);
    expectWordsInEverySet(kWorldActionThings);
}

} // namespace
} // namespace hf
