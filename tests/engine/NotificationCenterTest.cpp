/*
 * Checks who hears a posted notification, in what order, and what happens when observers come and
 * go in the middle of a post. The center is shared by the whole process, so the fixture takes its
 * observers and post listener off again after each test. Handlers append to one common list, and
 * comparing that list shows both the calls made and their order across observers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/services/NotificationCenter.h"

using namespace engine;

namespace {

// Observers write what they hear here, so order across observers shows.
std::vector<std::string> heard;

// Unregisters itself when destroyed, so the center is never left with a pointer to a dead
// listener. That lets tests put listeners on the stack.
class Listener : public Ref {
public:
    explicit Listener(std::string name) : name_(std::move(name)) {}
    ~Listener() override { NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }

    void onPost(Ref* /*object*/) { heard.push_back(name_); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class Screen : public Listener {
public:
    using Listener::Listener;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }
    // Handlers and the post listener capture locals of the test by reference. They must be gone
    // before another test posts, or they would write to variables that no longer exist.
    void TearDown() override {
        center->setPostListener(nullptr);
        for (Listener* l : {&a, &b, &c}) center->removeAllObservers(l);
    }

    // The handler that records the listener's name.
    static NotificationCenter::Handler says(const Listener& l) {
        return [name = l.name()](Ref*) { heard.push_back(name); };
    }

    NotificationCenter* center = NotificationCenter::sharedNotificationCenter();
    Listener a{"a"}, b{"b"}, c{"c"};
};

TEST_F(NotificationCenterTest, DeliversToEveryObserverOfTheNameInRegistrationOrder) {
    // Registered as b, a, c, so sorting by name would fail the check below.
    center->addObserver(&b, says(b), "ping");
    center->addObserver(&a, says(a), "ping");
    center->addObserver(&c, says(c), "other");
    center->addObserver(&c, says(c), "ping");
    center->postNotification("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a", "c"}));

    heard.clear();
    center->postNotification("nobody listens");
    center->postNotification("Ping");  // names are exact
    EXPECT_TRUE(heard.empty());
}

TEST_F(NotificationCenterTest, PassesThePostedObjectAndFiltersByIt) {
    Listener payload{"payload"}, otherPayload{"other"};
    std::vector<Ref*> received;
    center->addObserver(&a, [&](Ref* o) { received.push_back(o); heard.push_back("a"); }, "reply");
    // The last argument is a filter: b hears a post solely when it carries this very object. A
    // post without an object does not match it, while a, with no filter, hears all three.
    center->addObserver(&b, says(b), "reply", &payload);

    center->postNotification("reply", &payload);
    center->postNotification("reply", &otherPayload);
    center->postNotification("reply");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a", "a"}));
    EXPECT_EQ(received, (std::vector<Ref*>{&payload, &otherPayload, nullptr}));
}

TEST_F(NotificationCenterTest, MemberFunctionsCanObserveIncludingInheritedOnes) {
    Screen screen{"screen"};
    center->addObserver(&a, &Listener::onPost, "tick");
    // The type of this member pointer names Listener while the target is a Screen, so registration
    // has to accept a base class method for a derived target.
    center->addObserver(&screen, &Screen::onPost, "tick");  // onPost is Listener's
    center->postNotification("tick");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "screen"}));
}

TEST_F(NotificationCenterTest, SecondRegistrationOfTheSamePairIsIgnored) {
    center->addObserver(&a, says(a), "ping");
    // Target and name identify a registration, whatever the handler. The first handler stays, and
    // one removal is enough to end it.
    center->addObserver(&a, [](Ref*) { heard.push_back("second"); }, "ping");
    center->postNotification("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));

    center->removeObserver(&a, "ping");
    EXPECT_FALSE(center->hasObserver(&a, "ping"));
    heard.clear();
    center->postNotification("ping");
    EXPECT_TRUE(heard.empty());
}

TEST_F(NotificationCenterTest, RemoveAllObserversCountsAndStopsEveryName) {
    center->addObserver(&a, says(a), "one");
    center->addObserver(&a, says(a), "two");
    center->addObserver(&b, says(b), "two");
    // The result is the number of registrations taken out, one for each name here, and zero when
    // none are left.
    EXPECT_EQ(center->removeAllObservers(&a), 2);
    EXPECT_EQ(center->removeAllObservers(&a), 0);
    center->postNotification("one");
    center->postNotification("two");
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(center->hasObserver(&b, "two"));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostIsNotCalledInIt) {
    // The first observer removes the two behind it, one by name and one altogether, before their
    // turn. On the second post the same removals find nothing and must do no harm.
    center->addObserver(&a, [&](Ref*) {
        heard.push_back("a");
        center->removeObserver(&b, "ping");
        center->removeAllObservers(&c);
    }, "ping");
    center->addObserver(&b, says(b), "ping");
    center->addObserver(&c, says(c), "ping");
    center->postNotification("ping");
    center->postNotification("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a"}));
}

TEST_F(NotificationCenterTest, ObserverThatRemovesItselfFinishesItsCall) {
    // The handler's captured text must stay alive until the handler returns.
    const std::string longName(200, 'n');
    center->addObserver(&a, [&, longName](Ref*) {
        center->removeObserver(&a, "once");
        heard.push_back(longName);
    }, "once");
    center->addObserver(&b, says(b), "once");
    center->postNotification("once");
    center->postNotification("once");
    EXPECT_EQ(heard, (std::vector<std::string>{longName, "b", "b"}));
}

TEST_F(NotificationCenterTest, TargetDestroyedDuringAPostIsNotCalled) {
    auto* doomed = new Listener("doomed");  // removes itself in its destructor
    // The release happens before the doomed listener's turn, and its destructor unregisters it
    // while the center is still going through the observers.
    center->addObserver(&a, [&](Ref*) { heard.push_back("a"); doomed->release(); }, "close");
    center->addObserver(doomed, &Listener::onPost, "close");
    center->postNotification("close");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    // The handler still holds the old pointer, so it must not run a second time.
    center->removeObserver(&a, "close");
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNextOne) {
    center->addObserver(&a, [&](Ref*) {
        heard.push_back("a");
        // Runs in both posts. The first adds b too late for that post; the second is a repeat and
        // is ignored, so b is heard once.
        center->addObserver(&b, says(b), "ping");
    }, "ping");
    center->postNotification("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    center->postNotification("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(NotificationCenterTest, PostsMayNest) {
    int depth = 0;
    center->addObserver(&a, [&](Ref*) {
        heard.push_back("a" + std::to_string(depth));
        if (depth++ < 2) center->postNotification("outer");  // the same name again
        center->postNotification("inner");
    }, "outer");
    center->addObserver(&b, says(b), "outer");
    center->addObserver(&c, [&](Ref*) {
        heard.push_back("c");
        center->addObserver(&b, says(b), "inner");  // hears the next inner post
    }, "inner");
    center->postNotification("outer");
    // Three outer posts open before any finishes: a0, a1, a2. The innermost posts "inner", heard
    // by c, which adds b for later; then its own b follows. Each of the two outer levels adds "c",
    // "b" from its inner post and a "b" of its own: 5 + 3 + 3 entries.
    EXPECT_EQ(heard, (std::vector<std::string>{"a0", "a1", "a2", "c", "b", "c", "b", "b", "c", "b", "b"}));
}

TEST_F(NotificationCenterTest, PostListenerHearsEveryPostBeforeDelivery) {
    Listener payload{"payload"};
    std::vector<std::pair<std::string, Ref*>> posts;
    // Called ahead of the observers, and for a name that has none as well.
    center->setPostListener([&](const std::string& name, Ref* object) {
        posts.emplace_back(name, object);
        heard.push_back("listener:" + name);
    });
    center->addObserver(&a, says(a), "showRevive");
    center->postNotification("showRevive", &payload);
    center->postNotification("unobserved");
    EXPECT_EQ(heard, (std::vector<std::string>{"listener:showRevive", "a", "listener:unobserved"}));
    EXPECT_EQ(posts, (std::vector<std::pair<std::string, Ref*>>{{"showRevive", &payload}, {"unobserved", nullptr}}));
}

}  // namespace
