/*
 * Tests tIdIndex, which gives the position of the first occurrence of an identifier in a list, or
 * npos if the identifier is absent, including for extreme int values and an empty list.
 */
#include "pages/id_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace zova {
namespace {

TEST(IdIndex, FirstPositionOfEachIdentifierDenseOrScattered) {
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"dense", {101, 105, 102, 105, 103}},
        {"scattered", {7, big, small, 7, -1}},
        {"one", {42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tIdIndex index(c.ids);
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            // The expected position comes from a linear search, so repeated identifiers such as
            // 105 and 7 must map to their first position.
            const std::size_t first =
                static_cast<std::size_t>(std::find(c.ids.begin(), c.ids.end(), c.ids[i]) - c.ids.begin());
            EXPECT_EQ(index.Find(c.ids[i]), first);
        }
        // Neither 104 nor 0 occurs in any case.
        EXPECT_EQ(index.Find(104), tIdIndex::npos);
        EXPECT_EQ(index.Find(0), tIdIndex::npos);
    }
    EXPECT_EQ(tIdIndex({}).Find(0), tIdIndex::npos);
}

} // namespace
} // namespace zova
