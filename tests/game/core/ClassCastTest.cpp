#include <gtest/gtest.h>

#include "game/core/ClassCast.h"

namespace {

struct Alpha {
    virtual ~Alpha() = default;
    int alpha = 1;
};
struct Beta {
    virtual ~Beta() = default;
    int beta = 2;
};
struct Both : Alpha, Beta {};
struct BetaFirst : Beta, Alpha {};
struct AlphaOnly : Alpha {};

// The cast learnt from one class must not carry over to another with other offsets or none.
TEST(ClassCast, CastsAsDynamicCastDoesForEveryClassEveryTime) {
    Both both;
    BetaFirst betaFirst;
    AlphaOnly alphaOnly;
    Alpha* objects[] = {&both, &betaFirst, &alphaOnly, nullptr};
    for (int round = 0; round < 2; ++round) {
        for (Alpha* object : objects) {
            SCOPED_TRACE(round);
            EXPECT_EQ(ClassCast<Beta>(object), dynamic_cast<Beta*>(object));
            const Alpha* constant = object;
            EXPECT_EQ(ClassCast<const Beta>(constant), dynamic_cast<const Beta*>(object));
        }
    }
    EXPECT_EQ(ClassCast<Beta>(objects[1])->beta, 2);
}

}  // namespace
