/*
 * Checks the subscribe, raise and unsubscribe rules of Event with an int argument. Handlers are
 * lambdas, methods of a plain struct or methods of an engine component, and they append a word to
 * the shared list `heard`, so the list shows who was called, in what order and with which value.
 * Raise in the fixture clears the list first, so its result covers one raise only.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using Heard = std::vector<std::string>;

// An engine object that listens: destroying it must silence its handlers.
class ListenerProbe : public engine::Component {
    ENGINE_COMPONENT(ListenerProbe)
public:
    // Must be set before the first raise, as the handlers use it unchecked; MakeListener does so.
    Heard* heard = nullptr;
    void OnA(int v) { heard->push_back(Name() + ".A" + std::to_string(v)); }
    void OnB(int v) { heard->push_back(Name() + ".B" + std::to_string(v)); }
};

// A listener that is no engine object.
struct Plain {
    std::string name;
    Heard* heard;
    void OnA(int v) { heard->push_back(name + ".A" + std::to_string(v)); }
    void OnB(int v) { heard->push_back(name + ".B" + std::to_string(v)); }
};

class EventTest : public TestWorld {
protected:
    engine::Event<int> event;
    Heard heard;

    ListenerProbe& MakeListener(const std::string& name) {
        auto& listener = engine::GameObject::Create(name).AddComponent<ListenerProbe>();
        listener.heard = &heard;
        return listener;
    }
    // Returns a copy, so a later call that clears the list can't change a result already taken.
    Heard Raise(int v) {
        heard.clear();
        event.Raise(v);
        return heard;
    }
};

TEST_F(EventTest, RaiseWithoutSubscribersDoesNothing) {
    event.Raise(1);
    auto token = event.Subscribe([&](int) { heard.push_back("x"); });
    event.Unsubscribe(token);
    EXPECT_EQ(Raise(2), Heard{});
}

TEST_F(EventTest, RaiseCallsHandlersInSubscriptionOrder) {
    Plain p{"p", &heard};
    ListenerProbe& l = MakeListener("l");
    event.Subscribe([&](int v) { heard.push_back("first" + std::to_string(v)); });
    // Mixes the kinds of handler on purpose of order: one order must hold across all of them, not
    // one per kind.
    event.Subscribe(&l, &ListenerProbe::OnB);
    event.Subscribe(&p, &Plain::OnA);
    event.Subscribe([&](int v) { heard.push_back("last" + std::to_string(v)); });
    EXPECT_EQ(Raise(7), (Heard{"first7", "l.B7", "p.A7", "last7"}));
}

TEST_F(EventTest, ChangesInsideAHandlerTakeEffectFromTheNextRaise) {
    Plain removed{"removed", &heard}, added{"added", &heard};
    bool changed = false;
    event.Subscribe([&](int) {
        heard.push_back("changer");
        // Makes the swap happen once. A second pass would subscribe `added` again, and later
        // raises would call it twice.
        if (changed)
            return;
        changed = true;
        event.Unsubscribe(&removed, &Plain::OnA);
        event.Subscribe(&added, &Plain::OnA);
    });
    event.Subscribe(&removed, &Plain::OnA);
    // The changer runs first, yet `removed` is still called in this raise and `added` is not.
    EXPECT_EQ(Raise(1), (Heard{"changer", "removed.A1"}));
    EXPECT_EQ(Raise(2), (Heard{"changer", "added.A2"}));
}

TEST_F(EventTest, UnsubscribeRemovesExactlyThatOwnerAndHandler) {
    Plain x{"x", &heard}, y{"y", &heard};
    event.Subscribe(&x, &Plain::OnA);
    event.Subscribe(&x, &Plain::OnB);
    event.Subscribe(&y, &Plain::OnA);
    event.Unsubscribe(&x, &Plain::OnA);
    EXPECT_EQ(Raise(1), (Heard{"x.B1", "y.A1"}));

    event.Unsubscribe(&x, &Plain::OnA);  // no longer subscribed: nothing changes
    EXPECT_EQ(Raise(2), (Heard{"x.B2", "y.A2"}));
}

TEST_F(EventTest, AddRemovePairsNest) {
    Plain x{"x", &heard};
    event.Subscribe(&x, &Plain::OnA);
    event.Subscribe(&x, &Plain::OnA);
    // Takes away one of the two equal subscriptions, so one call is left.
    event.Unsubscribe(&x, &Plain::OnA);
    EXPECT_EQ(Raise(1), (Heard{"x.A1"}));
    event.Unsubscribe(&x, &Plain::OnA);
    EXPECT_EQ(Raise(2), Heard{});
}

TEST_F(EventTest, TokenUnsubscribesItsLambdaOnly) {
    auto first = event.Subscribe([&](int) { heard.push_back("first"); });
    event.Subscribe([&](int) { heard.push_back("second"); });
    event.Unsubscribe(first);
    // A token already used must do nothing, and above all must not remove "second".
    event.Unsubscribe(first);
    EXPECT_EQ(Raise(1), (Heard{"second"}));
}

TEST_F(EventTest, DestroyedOwnerIsSkippedAndDropped) {
    ListenerProbe& doomed = MakeListener("doomed");
    ListenerProbe& kept = MakeListener("kept");
    event.Subscribe(&doomed, &ListenerProbe::OnA);
    event.Subscribe(&kept, &ListenerProbe::OnA);
    // Destruction waits for the end of the frame, so the raise in this same frame still reaches
    // the listener.
    engine::Destroy(doomed.GetGameObject());
    EXPECT_EQ(Raise(1), (Heard{"doomed.A1", "kept.A1"})) << "alive until the end of the frame";

    StepFrames(1);
    EXPECT_EQ(Raise(2), (Heard{"kept.A2"}));
    // Down from 2, so the dead handler was removed and not merely skipped.
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

}  // namespace
