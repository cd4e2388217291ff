// The seed source and the portable generator: fixed sequences, bounds and shuffles.
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace {

// Restores clock seeding so other tests do not inherit a fixed seed.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Random::SeedFromClock(); }
};

TEST_F(RandomTest, GeneratorOutputIsPinned) {
    // Saved seeds and replays rely on these exact numbers on every platform; a change here
    // changes every seeded game.
    engine::Rng rng(42);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 3; ++i) first.push_back(rng.Next());
    engine::Rng again(42);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(again.Next(), first[static_cast<std::size_t>(i)]);

    engine::Rng pinned(0);
    EXPECT_EQ(pinned.Next(), 0x99EC5F36CB75F2B4ULL);
    EXPECT_EQ(pinned.Next(), 0xBF6E1F784956452AULL);
}

TEST_F(RandomTest, SameSeedSameSequenceAcrossAllDraws) {
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(engine::Random::Range(0, 1000));
            out.push_back(engine::Random::Range(-2.5f, 2.5f));
            out.push_back(engine::Random::value());
            std::vector<int> list{1, 2, 3, 4, 5, 6};
            engine::Random::Shuffle(list);
            out.insert(out.end(), list.begin(), list.end());
        }
        return out;
    };
    engine::Random::SetSeed(7);
    const auto a = draw();
    engine::Random::SetSeed(7);
    EXPECT_EQ(draw(), a);
    engine::Random::SetSeed(8);
    EXPECT_NE(draw(), a);
}

TEST_F(RandomTest, IntRangeStaysInHalfOpenBounds) {
    engine::Random::SetSeed(1);
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1}, {0, 3}, {-5, 5}, {3, 4}, {INT32_MIN, INT32_MAX}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = engine::Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        const long long span = static_cast<long long>(c.max) - c.min;
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span) << "every value";
        }
    }
    // An empty or reversed range gives min.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(9, 2), 9);
    EXPECT_EQ(engine::Random::Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(engine::Random::Range(3.0f, -1.0f), 3.0f);
}

TEST_F(RandomTest, FloatsStayBelowTheirUpperBound) {
    engine::Random::SetSeed(2);
    for (int i = 0; i < 5000; ++i) {
        const float v = engine::Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const float r = engine::Random::Range(-1e30f, 1e30f);  // wide spans round towards max
        ASSERT_GE(r, -1e30f);
        ASSERT_LT(r, 1e30f);
    }
}

TEST_F(RandomTest, ShuffleIsAPermutationAndReachesEveryOrder) {
    engine::Random::SetSeed(3);
    std::vector<int> empty;
    engine::Random::Shuffle(empty);
    std::vector<int> one{4};
    engine::Random::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});

    std::set<std::vector<int>> orders;
    std::vector<int> counts(4, 0);  // how often element 0 lands in each place
    for (int i = 0; i < 4000; ++i) {
        std::vector<int> list{0, 1, 2, 3};
        engine::Random::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        orders.insert(list);
        ++counts[static_cast<std::size_t>(std::find(list.begin(), list.end(), 0) - list.begin())];
    }
    EXPECT_EQ(orders.size(), 24u) << "all 4! orders occur";
    for (int c : counts) EXPECT_NEAR(c, 1000, 150);
}

TEST_F(RandomTest, EachShuffleUsesAFreshGeneratorFromTheSeedSource) {
    // A shuffle consumes exactly one draw of the seed source, whatever the list length, so the
    // draws after it do not depend on how long the list was.
    engine::Random::SetSeed(11);
    std::vector<int> shortList{1, 2};
    engine::Random::Shuffle(shortList);
    const int afterShort = engine::Random::Range(0, 1'000'000);
    engine::Random::SetSeed(11);
    std::vector<int> longList(500);
    std::iota(longList.begin(), longList.end(), 0);
    engine::Random::Shuffle(longList);
    EXPECT_EQ(engine::Random::Range(0, 1'000'000), afterShort);
}

}  // namespace
