// The signal bus: declaration, delivery order, firing as an interface, re-entrancy, errors, async queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/signals/SignalBus.h"

namespace Engine::Testing {

// An interface chain like the game's lock message: Lock implements ILock, which implements IPriority.
struct IPriority {
    virtual ~IPriority() = default;
    virtual int GetPriority() const = 0;
};
struct ILock : IPriority {
    using Interfaces = std::tuple<IPriority>;
    virtual bool GetLocked() const = 0;
};
// Lists ILock alone; IPriority is reached through ILock's own list. Without this alias the name
// Interfaces would resolve to the one inherited from ILock, and ILock itself would be skipped.
struct Lock : ILock {
    using Interfaces = std::tuple<ILock>;
    Lock(bool locked, int priority) : Locked(locked), Priority(priority) {}
    bool Locked;
    int Priority;
    bool GetLocked() const override { return Locked; }
    int GetPriority() const override { return Priority; }
};

struct Score {
    int Value = 0;
};
struct Ping {};
// Not declared on any bus here, for the error cases.
struct Undeclared {};

}  // namespace Engine::Testing

namespace {

using namespace Engine::Testing;
using Engine::SignalBus;
using Engine::Subscription;

TEST(SignalBus, FireAsReachesOnlyTheInterfaceAndItsOwnInterfaces) {
    SignalBus bus;
    bus.DeclareSignalWithInterfaces<Lock>();
    std::vector<std::string> calls;
    // The subscription is kept in a variable because dropping it would end it before the first
    // message.
    auto concrete =
        bus.Subscribe<Lock>([&](const Lock& m) { calls.push_back("Lock " + std::to_string(m.Priority)); });
    auto lock = bus.Subscribe<ILock>(
        [&](const ILock& m) { calls.push_back(m.GetLocked() ? "ILock on" : "ILock off"); });
    auto priority = bus.Subscribe<IPriority>(
        [&](const IPriority& m) { calls.push_back("IPriority " + std::to_string(m.GetPriority())); });

    // Starts at ILock and goes on to the interface ILock lists, passing by the handler for Lock.
    bus.FireAs<ILock>(Lock{true, 3});
    EXPECT_EQ(calls, (std::vector<std::string>{"ILock on", "IPriority 3"}));

    calls.clear();
    bus.FireAs<IPriority>(Lock{false, 7});
    EXPECT_EQ(calls, (std::vector<std::string>{"IPriority 7"}));

    calls.clear();
    // A plain Fire reaches the handlers of the concrete type and goes to no interface.
    bus.Fire(Lock{false, 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"Lock 1"}));
}

TEST(SignalBus, DeclaringWithInterfacesDeclaresEachInterfaceWithTheSameSettings) {
    SignalBus bus;
    bus.DeclareSignal<Lock>();
    EXPECT_FALSE(bus.IsDeclared<ILock>());

    // Declaring Lock a second time is allowed. OptionalSubscriber is called after the declaration
    // has returned, yet must reach both interfaces as well.
    bus.DeclareSignalWithInterfaces<Lock>().OptionalSubscriber();
    EXPECT_TRUE(bus.IsDeclared<Lock>());
    EXPECT_TRUE(bus.IsDeclared<ILock>());
    EXPECT_TRUE(bus.IsDeclared<IPriority>());
    // Optional everywhere: firing with nobody listening is silent.
    EXPECT_NO_THROW(bus.Fire(Lock{true, 0}));
    EXPECT_NO_THROW(bus.FireAs<ILock>(Lock{true, 0}));
    EXPECT_NO_THROW(bus.FireAs<IPriority>(Lock{true, 0}));
}

TEST(SignalBus, DeliversInSubscriptionOrderToBothHandlerForms) {
    SignalBus bus;
    bus.DeclareSignal<Score>();
    std::vector<std::string> calls;
    auto a = bus.Subscribe<Score>([&](const Score& s) { calls.push_back("a" + std::to_string(s.Value)); });
    // A handler may leave out the message. The generic lambda below must be recognised as the form
    // that takes it.
    auto b = bus.Subscribe<Score>([&] { calls.push_back("b"); });
    auto c = bus.Subscribe<Score>([&](const auto& s) { calls.push_back("c" + std::to_string(s.Value)); });

    bus.Fire(Score{4});
    EXPECT_EQ(calls, (std::vector<std::string>{"a4", "b", "c4"}));
}

TEST(SignalBus, DroppingOrUnsubscribingEndsTheSubscription) {
    SignalBus bus;
    bus.DeclareSignal<Score>().OptionalSubscriber();
    int calls = 0;
    Subscription kept = bus.Subscribe<Score>([&] { ++calls; });
    {
        // Ends at the closing brace; a call that still got through would add 100.
        auto dropped = bus.Subscribe<Score>([&] { calls += 100; });
    }
    Subscription moved = std::move(kept);
    bus.Fire(Score{});
    EXPECT_EQ(calls, 1);
    // Reads a moved-from handle on purpose: the move must leave it inactive, or one subscription
    // would have two owners.
    EXPECT_FALSE(kept.IsActive());
    EXPECT_TRUE(moved.IsActive());

    bus.Unsubscribe(moved);
    bus.Fire(Score{});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bus.HasSubscribers<Score>());
}

TEST(SignalBus, SubscriptionOutlivingTheBusIsHarmless) {
    Subscription sub;
    {
        SignalBus bus;
        bus.DeclareSignal<Score>();
        sub = bus.Subscribe<Score>([] {});
    }
    EXPECT_FALSE(sub.IsActive());
    // The bus is gone, so this must return without touching it.
    sub.Unsubscribe();
}

TEST(SignalBus, HandlerMayFireFurtherMessagesWhichArriveAtOnce) {
    SignalBus bus;
    bus.DeclareSignal<Score>();
    bus.DeclareSignal<Ping>();
    std::vector<std::string> calls;
    auto first = bus.Subscribe<Score>([&](const Score& s) {
        calls.push_back("score " + std::to_string(s.Value));
        // The limit ends the nesting: score 2 fires a ping but no further score. Each nested Fire
        // returns only after its handlers ran, which is why "score end 1" comes last.
        if (s.Value < 2) bus.Fire(Score{s.Value + 1});
        bus.Fire(Ping{});
        calls.push_back("score end " + std::to_string(s.Value));
    });
    auto ping = bus.Subscribe<Ping>([&] { calls.push_back("ping"); });

    bus.Fire(Score{1});
    EXPECT_EQ(calls,
              (std::vector<std::string>{"score 1", "score 2", "ping", "score end 2", "ping", "score end 1"}));
}

TEST(SignalBus, ChangesToTheSubscribersDuringDeliveryApplyAfterIt) {
    SignalBus bus;
    bus.DeclareSignal<Score>();
    std::vector<std::string> calls;
    // Declared before the handlers, which capture them by reference and change them while a
    // message is being delivered.
    Subscription second, added, self;
    self = bus.Subscribe<Score>([&] {
        calls.push_back("self");
        self.Unsubscribe();  // a handler may end its own subscription
    });
    auto first = bus.Subscribe<Score>([&] {
        calls.push_back("first");
        second.Unsubscribe();
        // Without the check the next message would subscribe once more and replace the handle.
        if (!added.IsActive()) added = bus.Subscribe<Score>([&] { calls.push_back("added"); });
    });
    second = bus.Subscribe<Score>([&] { calls.push_back("second"); });

    // The second handler is removed before its turn and is not called, while the added one has to
    // wait for the next message.
    bus.Fire(Score{});
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "first"}));

    calls.clear();
    bus.Fire(Score{});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(SignalBus, DestroyingTheBusInsideAHandlerStopsTheDelivery) {
    // Held by pointer so a handler can destroy the bus while its Fire is still running. Fire must
    // then stop without reading the bus again, and the two subscriptions outlive it.
    auto bus = std::make_unique<SignalBus>();
    bus->DeclareSignal<Score>();
    int later = 0;
    auto destroyer = bus->Subscribe<Score>([&] { bus.reset(); });
    auto after = bus->Subscribe<Score>([&] { ++later; });
    bus->Fire(Score{});
    EXPECT_EQ(bus, nullptr);
    EXPECT_EQ(later, 0);
}

// One way to misuse the bus. act is a plain function pointer, so its lambdas cannot capture and
// get the bus as an argument; expectedText may be just a part of the message.
struct ErrorCase {
    const char* name;
    void (*act)(SignalBus&);
    const char* expectedText;
};

class SignalBusErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(SignalBusErrors, ThrowLogicErrorNamingTheType) {
    SignalBus bus;
    // Neither declaration is optional, so firing with nobody listening is an error in the cases
    // below.
    bus.DeclareSignal<Score>();
    bus.DeclareSignalWithInterfaces<Lock>();
    try {
        GetParam().act(bus);
        // FAIL returns from the test instead of throwing, so the handler below does not take it
        // for the expected error.
        FAIL() << "expected std::logic_error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().expectedText), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    SignalBus, SignalBusErrors,
    testing::Values(ErrorCase{"FireUndeclared", [](SignalBus& b) { b.Fire(Undeclared{}); },
                              "cannot fire Engine::Testing::Undeclared: the message type is not declared"},
                    ErrorCase{"SubscribeUndeclared",
                              [](SignalBus& b) { auto s = b.Subscribe<Undeclared>([] {}); },
                              "cannot subscribe to Engine::Testing::Undeclared"},
                    ErrorCase{"FireWithoutSubscriber", [](SignalBus& b) { b.Fire(Score{}); },
                              "fired Engine::Testing::Score with no subscriber"},
                    ErrorCase{"FireAsWithoutSubscriber",
                              [](SignalBus& b) {
                                  b.FireAs<ILock>(Lock{true, 0});
                              },
                              "fired Engine::Testing::ILock with no subscriber"},
                    ErrorCase{"FireAsUndeclaredInterface",
                              [](SignalBus&) {
                                  // Needs a bus of its own, because the one passed in has ILock
                                  // declared together with Lock.
                                  SignalBus plain;
                                  plain.DeclareSignal<Lock>();
                                  plain.FireAs<ILock>(Lock{true, 0});
                              },
                              "cannot fire Engine::Testing::ILock"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(SignalBus, InterfaceSubscriberSatisfiesARequiredFireAs) {
    SignalBus bus;
    bus.DeclareSignalWithInterfaces<Lock>();
    int calls = 0;
    // Nobody listens to ILock itself; a listener on an interface further up is enough to keep
    // FireAs from throwing.
    auto sub = bus.Subscribe<IPriority>([&] { ++calls; });
    bus.FireAs<ILock>(Lock{true, 0});
    EXPECT_EQ(calls, 1);
}

TEST(SignalBus, AsyncMessagesWaitForTheNextDispatch) {
    SignalBus bus;
    bus.DeclareSignal<Score>().RunAsync();
    bus.DeclareSignal<Ping>();
    std::vector<std::string> calls;
    auto score = bus.Subscribe<Score>([&](const Score& s) {
        calls.push_back("score " + std::to_string(s.Value));
        if (s.Value == 1) bus.Fire(Score{10});  // queued again: next dispatch
        bus.Fire(Ping{});                       // synchronous: at once
    });
    auto ping = bus.Subscribe<Ping>([&] { calls.push_back("ping"); });

    Score message{1};
    bus.Fire(message);
    message.Value = 99;  // the queue holds a copy
    bus.Fire(Score{2});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bus.QueuedCount(), 2u);

    // Delivers the two messages queued when it starts. Score 10, queued by the handler of score 1,
    // stays behind, so a handler that fires its own type cannot keep one dispatch going for ever.
    bus.DispatchQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"score 1", "ping", "score 2", "ping"}));

    calls.clear();
    // Static, with no bus named, and it still has to reach this one.
    SignalBus::DispatchAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"score 10", "ping"}));
    EXPECT_EQ(bus.QueuedCount(), 0u);
}

TEST(SignalBus, AsyncFireAsDeliversToTheInterfacesAtDispatch) {
    SignalBus bus;
    bus.DeclareSignalWithInterfaces<Lock>().RunAsync();
    std::vector<int> seen;
    auto sub = bus.Subscribe<IPriority>([&](const IPriority& m) { seen.push_back(m.GetPriority()); });
    // The temporary is gone after this statement, so the queue needs its own copy, still a Lock,
    // to answer 5 later.
    bus.FireAs<ILock>(Lock{true, 5});
    EXPECT_TRUE(seen.empty());
    bus.DispatchQueued();
    EXPECT_EQ(seen, (std::vector<int>{5}));
}

TEST(SignalBus, AHandlerThrowingDuringDispatchLeavesTheRestQueued) {
    SignalBus bus;
    bus.DeclareSignal<Score>().RunAsync();
    std::vector<int> seen;
    auto sub = bus.Subscribe<Score>([&](const Score& s) {
        seen.push_back(s.Value);
        if (s.Value == 1) throw std::runtime_error("handler failed");
    });
    bus.Fire(Score{1});
    bus.Fire(Score{2});
    EXPECT_THROW(bus.DispatchQueued(), std::runtime_error);
    // Message 1 left the queue although its handler threw, so it is not delivered again and only
    // message 2 is left.
    EXPECT_EQ(bus.QueuedCount(), 1u);
    bus.DispatchQueued();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
