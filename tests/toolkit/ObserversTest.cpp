#include "toolkit/Observers.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tottle {

TEST(Observers, AreToldInTheOrderTheySubscribedUntilTheirSubscriptionEnds) {
    Observers<int> news;
    std::vector<std::string> told;
    Subscription a = news.add([&](int n) { told.push_back("a" + std::to_string(n)); });
    Subscription b = news.add([&](int n) { told.push_back("b" + std::to_string(n)); });
    EXPECT_FALSE(news.empty());
    news.notify(1);
    a.reset();
    news.notify(2);
    {
        Subscription moved = std::move(b); // the subscription goes with the move
        b.reset();                         // the moved-from one holds nothing
        news.notify(3);
    }
    news.notify(4);
    EXPECT_EQ(told, (std::vector<std::string>{"a1", "b1", "b2", "b3"}));
    EXPECT_TRUE(news.empty());
}

TEST(Observers, MayComeAndGoWhileTheyAreTold) {
    Observers<> news;
    std::vector<std::string> told;
    Subscription first, second, late;
    first = news.add([&] {
        told.push_back("first");
        first.reset();  // ends its own
        second.reset(); // and the next one's, who is not told
        late = news.add([&] { told.push_back("late"); });
    });
    second = news.add([&] { told.push_back("second"); });
    news.notify();
    news.notify();
    EXPECT_EQ(told, (std::vector<std::string>{"first", "late"}));
}

TEST(Observers, ASubscriptionMayOutliveItsList) {
    Subscription s;
    int told = 0;
    {
        Observers<> news;
        s = news.add([&] { ++told; });
        news.notify();
    }
    s.reset(); // the list is gone: nothing to end
    EXPECT_EQ(told, 1);
}

TEST(Observers, AnObserverMayEndTheListsOwner) {
    auto owner = std::make_unique<Observers<>>();
    int told = 0;
    Subscription a = owner->add([&] {
        ++told;
        owner.reset();
    });
    Subscription b = owner->add([&] { ++told; });
    owner->notify(); // the list lives until the news is told
    EXPECT_EQ(told, 2);
}

} // namespace tottle
