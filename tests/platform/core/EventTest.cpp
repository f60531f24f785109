#include <gtest/gtest.h>

#include "platform/core/Event.h"

using platform::Event;

namespace {

// Holds plain pointers and owns nothing, so the journal, the event and the other listener must
// outlive its use.
struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    Event<int>* event = nullptr;
    Listener* other = nullptr;

    void Handle(int v) { journal->push_back(name + std::to_string(v)); }
    void AddOther(int v)
    {
        Handle(v);
        event->Add(other, &Listener::Handle);
    }
    void RemoveOther(int v)
    {
        Handle(v);
        event->Remove(other, &Listener::Handle);
    }
};

TEST(Event, RaisesInSubscriptionOrderOverASnapshot)
{
    std::vector<std::string> journal;
    Event<int> event;
    event.Raise(1);  // empty: nothing happens
    Listener a{&journal, "a", &event};
    Listener b{&journal, "b", &event};
    Listener c{&journal, "c", &event};
    a.other = &c;
    b.other = &c;

    event.Add(&a, &Listener::AddOther);
    event.Raise(1);  // c added during the raise waits for the next one
    EXPECT_EQ(journal, (std::vector<std::string>{"a1"}));

    journal.clear();
    event.Remove(&a, &Listener::AddOther);
    event.Add(&b, &Listener::RemoveOther);
    event.Raise(2);  // c removed during the raise still runs in it
    // c comes first because it was subscribed during the first raise, before b was added.
    EXPECT_EQ(journal, (std::vector<std::string>{"c2", "b2"}));
    journal.clear();
    event.Raise(3);
    // b asks again to remove c, which is already gone; that changes nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"b3"}));
}

TEST(Event, IdentifiesHandlersByObjectAndMethod)
{
    std::vector<std::string> journal;
    Event<int> event;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    event.Add(&a, &Listener::Handle);
    event.Add(&b, &Listener::Handle);
    event.Add(&a, &Listener::Handle);
    // b is subscribed, but with Handle; a different method on the same object does not match.
    event.Remove(&b, &Listener::AddOther);  // not there: nothing happens
    event.Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "a1"}));

    // Removal takes the most recent subscription.
    journal.clear();
    event.Remove(&a, &Listener::Handle);
    event.Raise(2);
    // Taking the older subscription of a would have left b2 before a2.
    EXPECT_EQ(journal, (std::vector<std::string>{"a2", "b2"}));
    event.Remove(&a, &Listener::Handle);
    event.Remove(&b, &Listener::Handle);
    EXPECT_TRUE(event.Empty());
}

// A free-standing handler that clears its event mid-raise: the handlers the
// raise took still run in it, one added after the clear runs from the next.
TEST(Event, ClearedDuringARaiseFinishesItsSnapshot)
{
    std::vector<std::string> journal;
    Event<int> event;
    event.Add([&](int v) {
        journal.push_back("first" + std::to_string(v));
        event.Clear();
        event.Add([&](int w) { journal.push_back("later" + std::to_string(w)); });
    });
    event.Add([&](int v) { journal.push_back("second" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first1", "second1"}));
    journal.clear();
    event.Raise(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"later2"}));
    EXPECT_EQ(event.Count(), 1u);
}

} // namespace
