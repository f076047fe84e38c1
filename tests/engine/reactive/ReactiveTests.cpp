// Observable values, commands, subjects, disposables and the next-frame observable.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveCommand.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

namespace {

using namespace Engine;

TEST(ReactiveProperty, SubscriberGetsTheCurrentValueThenEachChangeButNotEqualSets) {
    ReactiveProperty<std::string> text("a");
    std::vector<std::string> seen;
    // The handle must be kept, because releasing it ends the subscription. Subscribing calls the
    // lambda at once, which is where the first "a" comes from.
    auto sub = text.Subscribe([&](const std::string& v) { seen.push_back(v); });
    text.SetValue("b");
    text.SetValue("b");  // equal: nobody is told
    text.SetValue("c");
    // Skips the comparison with the current value, so "c" is heard a second time.
    text.SetValueAndForceNotify("c");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "c"}));
    EXPECT_EQ(text.Value(), "c");
}

TEST(ReactiveProperty, DisposedSubscriberHearsNothingMore) {
    ReactiveProperty<int> moves(5);
    std::vector<int> seen;
    auto sub = moves.Subscribe([&](int v) { seen.push_back(v); });
    moves.SetValue(4);
    sub->Dispose();
    sub->Dispose();  // twice is harmless
    moves.SetValue(3);
    {
        // Hears the current value 3 at once, giving 103. The handle then goes out of scope, so the
        // change to 2 reaches nobody.
        auto dropped = moves.Subscribe([&](int v) { seen.push_back(100 + v); });
    }  // released: ends too
    moves.SetValue(2);
    EXPECT_EQ(seen, (std::vector<int>{5, 4, 103}));
    EXPECT_EQ(moves.SubscriberCount(), 0u);
}

TEST(ReactiveProperty, SubscribersMayDisposeOrSubscribeDuringANotification) {
    ReactiveProperty<int> value(0);
    std::vector<std::string> calls;
    // Declared before the first subscriber, whose lambda captures both by reference. They are
    // still empty during its immediate call.
    DisposablePtr second, added;
    auto first = value.Subscribe([&](int v) {
        // Ignores the immediate call with 0, so that the disposing and subscribing below happen
        // inside a real notification.
        if (v == 0) return;
        calls.push_back("first " + std::to_string(v));
        // The second subscriber is ended before its turn in the same notification, so "second 1"
        // must not appear.
        if (second) second->Dispose();
        // Hears the value at once on subscribing, and the notification under way must not call it
        // again: "added 1" appears once.
        if (!added) added = value.Subscribe([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = value.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    // Removes the "second 0" left by the immediate call.
    calls.clear();

    value.SetValue(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first 1", "added 1"}));  // added hears the current value at once
    calls.clear();
    value.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(ReactiveProperty, ASubscriberThatSetsAgainLeavesEveryoneOnTheNewestValue) {
    ReactiveProperty<int> value(0);
    // Subscribed before the view, so its nested set happens before the view's turn in the outer
    // notification.
    auto clamp = value.Subscribe([&](int v) {
        if (v > 10) value.SetValue(10);
    });
    std::vector<int> seen;
    auto view = value.Subscribe([&](int v) { seen.push_back(v); });
    value.SetValue(15);
    EXPECT_EQ(value.Value(), 10);
    // Setting 15 makes the clamp set 10, and that inner notification tells the view 10. When the
    // outer one resumes, it must not deliver the outdated 15, nor 10 a second time.
    EXPECT_EQ(seen, (std::vector<int>{0, 10}));
}

TEST(ReactiveProperty, SubscriptionAndViewStaySafeWhenThePropertyDies) {
    auto property = std::make_unique<ReactiveProperty<int>>(7);
    // The view shares the property's state and does not point at the property itself, so it can
    // still give the last value, 8, after the reset below.
    auto view = property->AsReadOnly();
    std::vector<int> seen;
    auto sub = view.Subscribe([&](int v) { seen.push_back(v); });
    property->SetValue(8);
    property.reset();
    sub->Dispose();
    EXPECT_EQ(view.Value(), 8);
    EXPECT_EQ(seen, (std::vector<int>{7, 8}));
}

TEST(ReactiveProperty, APropertyDestroyedByItsOwnSubscriberIsSafe) {
    auto property = std::make_unique<ReactiveProperty<int>>(0);
    int later = 0;
    auto killer = property->Subscribe([&](int v) {
        // Destroys the property in the middle of its own notification. The state the loop works on
        // must therefore outlive the property object.
        if (v == 1) property.reset();
    });
    // The immediate call adds 0, so the sum of 1 checked below comes only from the notification
    // during which the property died.
    auto after = property->Subscribe([&](int v) { later += v; });
    property->SetValue(1);
    EXPECT_EQ(property, nullptr);
    EXPECT_EQ(later, 1);  // the notification under way still reaches it with the value it started with
}

TEST(ReactiveCommand, ExecuteRunsSubscribersOnlyWhileItCanExecute) {
    ReactiveCommand<> command;
    int runs = 0;
    auto sub = command.Subscribe([&] { ++runs; });
    EXPECT_TRUE(command.CanExecute.Value());
    // The return value says whether the command ran. A refused call leaves the subscribers alone,
    // so runs stays at 1.
    EXPECT_TRUE(command.Execute());
    command.CanExecute.SetValue(false);
    EXPECT_FALSE(command.Execute());
    EXPECT_EQ(runs, 1);
}

TEST(ReactiveCommand, CanExecuteFollowsItsSourceAndParametersArePassed) {
    ReactiveProperty<bool> source(false);
    // The command starts with the source's value, false, and follows its changes, which gives the
    // flags false, then true.
    ReactiveCommand<int> command(source);
    std::vector<bool> flags;
    auto flag = command.CanExecute.Subscribe([&](bool v) { flags.push_back(v); });
    std::vector<int> received;
    auto sub = command.Subscribe([&](const int& v) { received.push_back(v); });
    // A subscriber without parameters can be attached to a command that has one. It is called in
    // its turn, after the one subscribed before it.
    auto bare = command.Subscribe([&] { received.push_back(-1); });

    EXPECT_FALSE(command.Execute(1));
    source.SetValue(true);
    EXPECT_TRUE(command.Execute(2));
    EXPECT_EQ(received, (std::vector<int>{2, -1}));
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));

    // Through the common base, a cast tells commands apart by parameter type: one taking an int is
    // not one taking nothing.
    ReactiveCommandBase* base = &command;
    EXPECT_NE(dynamic_cast<ReactiveCommand<int>*>(base), nullptr);
    EXPECT_EQ(dynamic_cast<ReactiveCommand<>*>(base), nullptr);
}

TEST(CompositeDisposable, DisposesEverythingOnceAndWhatComesAfterAtOnce) {
    std::vector<std::string> disposed;
    CompositeDisposable group;
    group.Add(Disposable::Create([&] { disposed.push_back("a"); }));
    group.Add(Disposable::Create([&] {
        disposed.push_back("b");
        // Something added while the group is being disposed must not be lost or wait for another
        // Dispose. The second call below therefore finds nothing left to do.
        group.Add(Disposable::Create([&] { disposed.push_back("added while disposing"); }));
    }));
    group.Dispose();
    group.Dispose();
    EXPECT_EQ(disposed, (std::vector<std::string>{"a", "b", "added while disposing"}));
    EXPECT_TRUE(group.IsDisposed());

    // The group is disposed for good, so a newcomer is disposed on the spot and not stored, which
    // is why the count is 0.
    group.Add(Disposable::Create([&] { disposed.push_back("late"); }));
    EXPECT_EQ(disposed.back(), "late");
    EXPECT_EQ(group.Count(), 0u);
}

TEST(CompositeDisposable, EndsPropertySubscriptionsAndClearKeepsItUsable) {
    ReactiveProperty<int> value(0);
    int calls = 0;
    CompositeDisposable group;
    // Each subscription calls its lambda at once, so calls is 2 before the group is cleared.
    group.Add(value.Subscribe([&] { ++calls; }));
    group.Add(value.Subscribe([&] { ++calls; }));
    // Clear ends the subscriptions but, unlike Dispose, leaves the group open for new ones.
    group.Clear();
    EXPECT_FALSE(group.IsDisposed());
    value.SetValue(1);
    EXPECT_EQ(calls, 2);  // only the two immediate calls

    {
        CompositeDisposable scoped;
        // The immediate call makes calls 3. The group's end stops the subscription, so the change
        // to 2 adds nothing.
        scoped.Add(value.Subscribe([&] { ++calls; }));
    }  // dropping the group disposes it
    value.SetValue(2);
    EXPECT_EQ(calls, 3);
}

TEST(Disposable, CreateRunsItsActionOnceOnDisposeOrRelease) {
    int runs = 0;
    auto d = Disposable::Create([&] { ++runs; });
    d->Dispose();
    d->Dispose();
    // Releasing a handle runs the action only if Dispose has not already done so.
    d.reset();
    EXPECT_EQ(runs, 1);
    {
        auto released = Disposable::Create([&] { ++runs; });
    }
    EXPECT_EQ(runs, 2);
}

TEST(Subject, CompletionEndsSubscribersAndLateSubscribersAreToldAtOnce) {
    Subject<int> subject;
    std::vector<std::string> events;
    auto sub = subject.Subscribe([&](int v) { events.push_back(std::to_string(v)); },
                                 [&] { events.push_back("done"); });
    subject.OnNext(1);
    subject.OnCompleted();
    // Values sent after completion are dropped, so "2" appears nowhere.
    subject.OnNext(2);
    // Subscribing to a finished subject calls only the completion callback, and at once. No
    // observer is kept.
    auto late = subject.Subscribe([&](int) { events.push_back("late value"); },
                                  [&] { events.push_back("late done"); });
    EXPECT_EQ(events, (std::vector<std::string>{"1", "done", "late done"}));
    EXPECT_FALSE(subject.HasObservers());
}

class NextFrame : public testing::Test {
protected:
    // The queue of waiting subscribers is shared by the whole process, so one dispatch empties it
    // before each test.
    void SetUp() override { Observable::DispatchNextFrame(); }  // nothing left from other tests
};

TEST_F(NextFrame, FiresOnceAtTheNextDispatch) {
    std::vector<std::string> calls;
    // Lives outside the lambda that fills it. A local handle would be released when the lambda
    // returned, ending the subscription before the next dispatch.
    DisposablePtr again;
    auto a =
        Observable::NextFrame().Subscribe([&] { calls.push_back("a"); }, [&] { calls.push_back("a done"); });
    auto b = Observable::NextFrame().Subscribe([&] {
        calls.push_back("b");
        // Subscribed during a dispatch: waits for the next one.
        again = Observable::NextFrame().Subscribe([&] { calls.push_back("again"); });
    });
    auto cancelled = Observable::NextFrame().Subscribe([&] { calls.push_back("cancelled"); });
    cancelled->Dispose();
    EXPECT_TRUE(calls.empty());

    Observable::DispatchNextFrame();
    // Each subscriber gets its value and then its completion before the next one's turn, so "a
    // done" comes before "b".
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a done", "b"}));
    calls.clear();
    Observable::DispatchNextFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"again"}));
    calls.clear();
    Observable::DispatchNextFrame();
    EXPECT_TRUE(calls.empty());
    a->Dispose();  // after firing: harmless
}

TEST_F(NextFrame, AThrowingSubscriberLeavesTheRestForTheNextDispatch) {
    std::vector<std::string> calls;
    auto a = Observable::NextFrame().Subscribe([&] {
        calls.push_back("a");
        throw std::runtime_error("failed");
    });
    auto b = Observable::NextFrame().Subscribe([&] { calls.push_back("b"); });
    // The exception reaches the caller of the dispatch. The subscriber that threw has had its
    // turn, while those behind it stay queued.
    EXPECT_THROW(Observable::DispatchNextFrame(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    Observable::DispatchNextFrame();
    // The second dispatch runs only "b". A second "a" would mean that the failed subscriber had
    // been kept.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
