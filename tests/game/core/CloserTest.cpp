/*
 * Pins down how Closer::GetClosest chooses among transforms, refs and plain points, and what it
 * gives back when nothing qualifies. Objects are laid out along the x axis, so an element's
 * distance from the origin is simply the size of its x. Results are compared by pointer with the
 * elements passed in, which shows which of two equally near ones was chosen. Limits, result counts
 * and the lookup of another component on the chosen object are covered as well.
 */
#include "game/core/Closer.h"

#include <gmock/gmock.h>

#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

// Carries no data; it only gives the component form of GetClosest a type to look for.
class CloserMark : public engine::Component {
    ENGINE_COMPONENT(CloserMark)
};

class CloserTest : public TestWorld {
protected:
    // One object per x, on the x axis; the point under test is the origin.
    std::vector<engine::Transform*> At(std::vector<float> xs) {
        // Results keep the order of `xs`, so items[i] is the object at xs[i].
        std::vector<engine::Transform*> out;
        for (float x : xs) {
            auto& go = engine::GameObject::Create("x" + std::to_string(x));
            go.GetTransform().SetPosition({x, 0, 0});
            out.push_back(&go.GetTransform());
        }
        return out;
    }

    const engine::Vec3 origin{0};
};

TEST_F(CloserTest, TieGoesToTheEarlierElement) {
    // -2 and 2 are equally far. Reversing the list puts 2 first, and the answer changes with it.
    auto items = At({3, -2, 2, 4});
    EXPECT_EQ(Closer::GetClosest(items, origin), items[1]);
    std::vector<engine::Transform*> reversed(items.rbegin(), items.rend());
    EXPECT_EQ(Closer::GetClosest(reversed, origin), items[2]);
}

TEST_F(CloserTest, LimitIsStrict) {
    auto items = At({5, -5, 6});
    // An element exactly at the limit is left out, so 5 finds nothing while 5.5 finds the first of
    // the two at distance 5.
    EXPECT_EQ(Closer::GetClosest(items, origin, 5.0f), nullptr);
    EXPECT_EQ(Closer::GetClosest(items, origin, 5.5f), items[0]);
    EXPECT_EQ(Closer::GetClosest(std::vector<engine::Transform*>{}, origin), nullptr);
}

TEST_F(CloserTest, RefsSkipTheDead) {
    auto items = At({1, 2});
    std::vector<engine::Ref<engine::Transform>> refs(items.begin(), items.end());
    engine::Destroy(items[0]->GetGameObject());
    // Lets the destruction take effect before the refs are searched.
    StepFrames(1);
    EXPECT_EQ(Closer::GetClosest(refs, origin), items[1]);
}

TEST_F(CloserTest, OtherComponentOfTheNearestOnly) {
    auto items = At({4, 1});
    items[0]->GetGameObject().AddComponent<CloserMark>();
    // The nearest object is chosen first and only then asked for the component. The mark on the
    // farther one, at 4, is no substitute.
    EXPECT_EQ(Closer::GetClosest<CloserMark>(items, origin), nullptr);
    EXPECT_EQ(Closer::GetClosest<CloserMark>(items, origin, 2.0f), nullptr);
    CloserMark& near = items[1]->GetGameObject().AddComponent<CloserMark>();
    EXPECT_EQ(Closer::GetClosest<CloserMark>(items, origin), &near);
    EXPECT_EQ(Closer::GetClosest<CloserMark>(items, origin, 0.5f), nullptr);
}

TEST_F(CloserTest, CountFormKeepsTheNearest) {
    using ::testing::UnorderedElementsAre;
    auto items = At({5, 1, 4, 2, 3});
    EXPECT_THAT(Closer::GetClosest(items, origin, 3),
                UnorderedElementsAre(items[1], items[3], items[4]));
    EXPECT_THAT(Closer::GetClosest(items, origin, 9),
                UnorderedElementsAre(items[0], items[1], items[2], items[3], items[4]));
    EXPECT_TRUE(Closer::GetClosest(items, origin, 0).empty());

    items[3]->GetGameObject().AddComponent<CloserMark>();
    // The count applies to objects, not marks: the one at 1 has no mark and still takes a place,
    // as null.
    EXPECT_THAT(
        Closer::GetClosest<CloserMark>(items, origin, 2),
        UnorderedElementsAre(nullptr, items[3]->GetGameObject().GetComponent<CloserMark>()));
}

TEST_F(CloserTest, NearestPointAndItsIndex) {
    const std::vector<engine::Vec3> points{{0, 0, 3}, {0, -1, 0}, {1, 0, 0}};
    int id = -1;
    EXPECT_EQ(Closer::GetClosest(points, origin, id), points[1]);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(Closer::GetClosest(points, {2, 0, 0}), points[2]);

    id = -1;
    // An empty list gives the zero vector and index 0, just as a hit on a first point at zero
    // would. Callers have to check for emptiness themselves.
    EXPECT_EQ(Closer::GetClosest(std::vector<engine::Vec3>{}, origin, id), engine::Vec3(0));
    EXPECT_EQ(id, 0);
}

}  // namespace
