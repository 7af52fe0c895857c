// The log's memory stays bounded however long a run goes without a dump, and a dump is told
// when lines were dropped.
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hf {
namespace {

std::string lineNo(std::size_t i) { return "line " + std::to_string(i); }

TEST(LogTest, KeepsTheLastLinesAndSaysHowManyWereDropped) {
    const std::size_t kept = Log::kKept;
    for (const std::size_t written :
         {std::size_t{0}, std::size_t{1}, kept, kept + 1, 3 * kept + 7}) {
        SCOPED_TRACE(written);
        Log log;
        std::size_t echoed = 0;
        log.setSink([&echoed](const std::string&) { ++echoed; });
        for (std::size_t i = 0; i < written; ++i) log.write(lineNo(i));
        EXPECT_EQ(echoed, written); // the sink sees every line

        const std::size_t dropped = written > kept ? written - kept : 0;
        std::vector<std::string> expected;
        for (std::size_t i = dropped; i < written; ++i) expected.push_back(lineNo(i));
        EXPECT_EQ(log.all(), expected);

        if (dropped > 0)
            expected.insert(expected.begin(),
                            "LOG: " + std::to_string(dropped) + " earlier lines dropped");
        EXPECT_EQ(log.pending(), expected);
        EXPECT_EQ(log.take(), expected);
        // Taken: the next dump starts afresh, with no marker.
        EXPECT_TRUE(log.take().empty());
        log.write("after");
        EXPECT_EQ(log.take(), std::vector<std::string>{"after"});
    }
}

} // namespace
} // namespace hf
