#include "engine/core/ClassCast.h"

#include <gtest/gtest.h>

namespace {

using engine::ClassCast;

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Wing {
    virtual ~Wing() = default;
    int wing = 0;
};
struct Tail {
    virtual ~Tail() = default;
    int tail = 0;
};
// Wing sits at a different place in each class, and not at all in Plain.
struct WingFirst : Wing, Base {};
struct WingLast : Base, Tail, Wing {};
struct Plain : Base, Tail {};
// Two Base subobjects: where the pointer starts decides where the cast lands.
struct LeftBase : Base {};
struct RightBase : Base {};
struct Twin : LeftBase, RightBase, Wing {};

TEST(ClassCastTest, MatchesDynamicCastForEveryClassEveryTime) {
    WingFirst first;
    WingLast last;
    Plain plain;
    Twin twin;
    struct Case {
        const char* name;
        Base* from;
    };
    const Case cases[] = {
        {"wing first", &first},
        {"wing last", &last},
        {"no wing", &plain},
        {"twin, left base", static_cast<LeftBase*>(&twin)},
        {"twin, right base", static_cast<RightBase*>(&twin)},
    };
    // Twice round: the first asks dynamic_cast, the second reads what was remembered.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(ClassCast<Wing>(c.from), dynamic_cast<Wing*>(c.from));
            EXPECT_EQ(ClassCast<const Tail>(static_cast<const Base*>(c.from)),
                      dynamic_cast<const Tail*>(c.from));
        }
    }
    // Back from the wing to the right one of twin's two bases is ambiguous: no cast.
    EXPECT_EQ(ClassCast<Base>(static_cast<Wing*>(&twin)), nullptr);
    EXPECT_EQ(ClassCast<RightBase>(static_cast<Wing*>(&twin)), static_cast<RightBase*>(&twin));
}

TEST(ClassCastTest, NullStaysNull) {
    EXPECT_EQ(ClassCast<Wing>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
