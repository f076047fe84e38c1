// The storage on both back ends: the schema's migration, finding logs, idempotent events, the
// dashboard's figures, retention and sessions, and two instances writing the same events at once.
#include <gtest/gtest.h>

#include <thread>

#include "tests/apps/stackfold-studio/StudioFixture.h"

using namespace Studio;
using namespace Studio::Testing;

namespace {

// Checks the storage directly, without the HTTP service, and runs each test on both back ends. A
// test opens a store on its own database, fills it with hand-made logs, events or sessions and
// compares what the store reports with figures that can be counted from that input. Tests that
// need a second view of the same data call OpenStore again, either after the first store is gone
// or beside it. Times are plain numbers handed to the store, so no test here waits for a clock.
constexpr std::int64_t Day = 86400;
// This is 1,728,000,000 seconds, an exact multiple of Day, so it is a midnight in UTC: Day0 - 1
// belongs to the day before, and Day0 / Day is 20000.
constexpr std::int64_t Day0 = 20000 * Day;  // an install day, as days since 1970

// Gives an event with all the common fields filled in; tests set reason, movesLeft or the flow
// fields afterwards. The level is optional because some events belong to no level. The time of the
// event and the time of its receipt are the same, so figures by day and retention do not depend on
// which of the two is used.
PlayEvent Event(const std::string& id, const std::string& install, const std::string& kind,
                std::optional<std::int64_t> level, std::int64_t at = Day0) {
    PlayEvent e;
    e.id = id;
    e.game = TestGame;
    e.install = install;
    e.session = "s-" + install;
    e.build = "0.9.0";
    e.kind = kind;
    e.level = level;
    e.at = at;
    e.receivedAt = at;
    e.details = "{}";
    return e;
}

using StoreTest = BackendTest;

TEST_P(StoreTest, AFreshDatabaseIsMigratedToTheNewestSchemaAndKeepsItsData) {
    {
        // This store is destroyed at the end of the block, so the log found later must come from
        // the database and not from memory.
        auto store = OpenStore();
        EXPECT_EQ(store->SchemaVersion(), StudioStore::NewestSchemaVersion());
        store->StoreLog({100, TestGame, "Log", "kept", "pc"});
    }
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->SchemaVersion(), StudioStore::NewestSchemaVersion());
    EXPECT_EQ(reopened->FindLogs({}).second, 1);
}

TEST_P(StoreTest, AnOlderSchemaIsMigratedForwardAndANewerOneRefused) {
    auto store = OpenStore();
    // Back to version 1, as a database written by the first release is.
    auto database = OpenDatabase(databaseAddress);
    // Removing the table and setting the version back go into one transaction, so the database is
    // never left with just one of the two changes.
    database->Transaction([](SqlSession& session) {
        session.Exec("DROP TABLE install_drops");
        session.Exec("UPDATE schema_version SET version = 1");
    });
    auto migrated = OpenStore();
    EXPECT_EQ(migrated->SchemaVersion(), StudioStore::NewestSchemaVersion());
    // A version number could be raised without the dropped table coming back, so a count is
    // written and read again as well.
    migrated->NoteDropped("i-1", 7);
    EXPECT_EQ(migrated->DroppedByClients(), 7);

    database->Transaction(
        [](SqlSession& session) { session.Exec("UPDATE schema_version SET version = 99"); });
    try {
        // This call has to throw SqlError. If it returns, FAIL ends the test with a message of its
        // own.
        OpenStore();
        FAIL() << "a schema newer than the studio was opened";
    } catch (const SqlError& e) {
        EXPECT_NE(std::string(e.what()).find("newer than this studio"), std::string::npos) << e.what();
    }
}

TEST_P(StoreTest, LogsAreFoundByEveryFilterNewestFirst) {
    auto store = OpenStore();
    // The first number is the time, 1 to 4, and it sets the order expected below: the newest log,
    // with time 4, comes first.
    store->StoreLog({1, TestGame, "Log", "level 3 started", "Pixel 7"});
    store->StoreLog({2, TestGame, "Exception", "NullReference at Board\n at Grid.Find", "Pixel 7"});
    store->StoreLog({3, "game-2", "Warning", "100% of the moves_left", "iPhone"});
    store->StoreLog({4, TestGame, "Log", "LEVEL 4 started", "iPhone"});

    struct Case {
        LogFilter filter;
        std::vector<std::string> messages;
    };
    // An empty filter finds everything, and filters given together must all match: game-1 has
    // three logs and the iPhone two, but only one log has both. In the paged case offset 1 skips
    // "LEVEL 4 started" and limit 2 takes the next two.
    const std::vector<Case> cases = {
        {{},
         {"LEVEL 4 started", "100% of the moves_left", "NullReference at Board\n at Grid.Find",
          "level 3 started"}},
        {{.game = TestGame}, {"LEVEL 4 started", "NullReference at Board\n at Grid.Find", "level 3 started"}},
        {{.logType = "Exception"}, {"NullReference at Board\n at Grid.Find"}},
        {{.device = "iPhone"}, {"LEVEL 4 started", "100% of the moves_left"}},
        {{.text = "level"}, {"LEVEL 4 started", "level 3 started"}},         // any case
        {{.text = "grid.find"}, {"NullReference at Board\n at Grid.Find"}},  // in the trace
        {{.text = "100%"}, {"100% of the moves_left"}},                      // '%' and '_' are plain letters
        {{.text = "0_of"}, {}},
        {{.game = TestGame, .device = "iPhone"}, {"LEVEL 4 started"}},
        {{.offset = 1, .limit = 2}, {"100% of the moves_left", "NullReference at Board\n at Grid.Find"}},
    };
    for (const Case& c : cases) {
        auto [logs, total] = store->FindLogs(c.filter);
        std::vector<std::string> messages;
        for (const auto& log : logs) messages.push_back(log.record.message);
        EXPECT_EQ(messages, c.messages) << "game=" << c.filter.game << " type=" << c.filter.logType
                                        << " device=" << c.filter.device << " text=" << c.filter.text;
        // The paged case is left out because it returns two messages while its total is still 4.
        // The total counts every match, not the page, and is checked after the loop.
        if (c.filter.limit == 50) {
            EXPECT_EQ(total, static_cast<std::int64_t>(c.messages.size()));
        }
    }
    EXPECT_EQ(store->FindLogs({.offset = 1, .limit = 2}).second, 4);
    // "Log" was stored twice and is listed once, and the types come in alphabetical order, not in
    // order of arrival.
    EXPECT_EQ(store->LogTypes(), (std::vector<std::string>{"Exception", "Log", "Warning"}));
}

TEST_P(StoreTest, AnEventIdIsStoredOnceHoweverOftenItComes) {
    auto store = OpenStore();
    const std::vector<PlayEvent> batch = {Event("e-1", "i-1", "LevelStarted", 0),
                                          Event("e-2", "i-1", "LevelCompleted", 0)};
    EXPECT_EQ(store->StoreEvents(batch), 2);
    EXPECT_EQ(store->StoreEvents(batch), 0);  // the same batch, retried
    // A batch may mix known and new ids: e-2 is already stored and is passed over, e-3 is new, so
    // the result is 1 and the known id does not make the batch fail.
    EXPECT_EQ(store->StoreEvents({batch[1], Event("e-3", "i-1", "LevelStarted", 1)}), 1);
    EXPECT_EQ(store->EventCount(), 3);
}

TEST_P(StoreTest, TwoInstancesWritingTheSameEventsStoreEachOnce) {
    // Two stores on the same database play the part of two running instances.
    auto first = OpenStore();
    auto second = OpenStore();
    std::vector<PlayEvent> batch;
    for (int i = 0; i < 200; ++i)
        batch.push_back(Event("e-" + std::to_string(i), "i-1", "LevelStarted", i % 5));
    // Each thread writes only its own counter, and both are read after the joins, so they need no
    // lock.
    std::int64_t storedByFirst = 0, storedBySecond = 0;
    // Both threads send the same ten batches of 20 in the same order, so they are likely to meet
    // on the same ids. The number of events must stay a multiple of 20, or the last range would
    // run past the end of the vector.
    std::thread a([&] {
        for (size_t i = 0; i < batch.size(); i += 20)
            storedByFirst += first->StoreEvents(
                {batch.begin() + static_cast<long>(i), batch.begin() + static_cast<long>(i + 20)});
    });
    std::thread b([&] {
        for (size_t i = 0; i < batch.size(); i += 20)
            storedBySecond += second->StoreEvents(
                {batch.begin() + static_cast<long>(i), batch.begin() + static_cast<long>(i + 20)});
    });
    a.join();
    b.join();
    // How the events are split between the two differs from run to run; only the sum is fixed. An
    // event claimed by both would push it above 200, and one claimed by neither would leave it
    // below.
    EXPECT_EQ(storedByFirst + storedBySecond, 200);
    EXPECT_EQ(first->EventCount(), 200);
}

TEST_P(StoreTest, LevelFiguresCountPlayersAttemptsOutcomesAndBoosters) {
    auto store = OpenStore();
    // The lines below change events by position, so the order matters: index 1 is a2, 3 is a4, 5
    // is b2, 6 and 7 are b3 and b4, and 10 and 11 are b6 and b7. New events belong at the end.
    std::vector<PlayEvent> events = {
        Event("a1", "A", "LevelStarted", 4), Event("a2", "A", "LevelFailed", 4),
        Event("a3", "A", "LevelStarted", 4), Event("a4", "A", "LevelCompleted", 4),
        Event("b1", "B", "LevelStarted", 4), Event("b2", "B", "LevelFailed", 4),
        Event("b3", "B", "ResourceFlow", 4), Event("b4", "B", "ResourceFlow", 4),
        Event("b5", "B", "LevelStarted", 5), Event("t1", "B", "TutorialStepStarted", std::nullopt),
        Event("b6", "B", "ResourceFlow", 4), Event("b7", "B", "ResourceFlow", 4),
    };
    events[1].reason = events[5].reason = "NoMoreMoves";
    events[3].movesLeft = 3;
    events[6].flowType = "Sink";
    events[6].itemType = "Bomb";
    events[7].flowType = "Source";  // the win's coins: no booster
    events[7].itemType = "Coins";
    // The lose card's two continues, as the game names them.
    events[10].flowType = events[11].flowType = "Sink";
    events[10].itemType = "Continue Moves";
    events[11].itemType = "Continue Clear Room";
    store->StoreEvents(events);

    const auto levels = store->Levels();
    // Only levels 4 and 5 appear; the tutorial step has no level and adds no row.
    ASSERT_EQ(levels.size(), 2u);
    const LevelFigures& four = levels[0];
    EXPECT_EQ(four.level, 4);
    // A started level 4 twice and B once, which makes three starts but two players.
    EXPECT_EQ(four.players, 2);
    EXPECT_EQ(four.starts, 3);
    EXPECT_EQ(four.wins, 1);
    EXPECT_EQ(four.losses, 2);
    EXPECT_EQ(four.lossesByReason, (std::map<std::string, std::int64_t>{{"NoMoreMoves", 2}}));
    ASSERT_TRUE(four.movesLeftOnWins);
    EXPECT_DOUBLE_EQ(*four.movesLeftOnWins, 3.0);
    // Of the four ResourceFlow events at level 4 only the Bomb counts here: the coins flow in, not
    // out, and the two continues have a figure of their own.
    EXPECT_EQ(four.boosters, 1);
    EXPECT_EQ(four.continues, 2);
    EXPECT_EQ(levels[1].level, 5);
    EXPECT_EQ(levels[1].players, 1);
    // Nobody won level 5, so there is no average at all, which is not the same as an average of 0.
    EXPECT_FALSE(levels[1].movesLeftOnWins);
}

TEST_P(StoreTest, CohortsCountInstallsAndTheirReturnOnDayOneAndSeven) {
    auto store = OpenStore();
    // An install belongs to the day of its first event. A comes back on day 1 and B on day 7; C
    // comes back on day 2 and counts for neither figure. B's return is 604,740 seconds after its
    // first event, 60 short of seven full days, so the days have to be compared by their number
    // and not by the time elapsed.
    store->StoreEvents({
        Event("a0", "A", "LevelStarted", 0, Day0), Event("a1", "A", "LevelStarted", 1, Day0 + Day + 5),
        Event("b0", "B", "LevelStarted", 0, Day0 + 60), Event("b7", "B", "LevelStarted", 1, Day0 + 7 * Day),
        Event("c0", "C", "LevelStarted", 0, Day0 + 100), Event("c2", "C", "LevelStarted", 0, Day0 + 2 * Day),
        Event("d0", "D", "LevelStarted", 0, Day0 + Day),  // the next day's cohort
    });
    const auto cohorts = store->Cohorts();
    ASSERT_EQ(cohorts.size(), 2u);
    EXPECT_EQ(cohorts[0].day, Day0 / Day);
    EXPECT_EQ(cohorts[0].installs, 3);
    EXPECT_EQ(cohorts[0].returnedDay1, 1);
    EXPECT_EQ(cohorts[0].returnedDay7, 1);
    EXPECT_EQ(cohorts[1].installs, 1);
    EXPECT_EQ(cohorts[1].returnedDay1, 0);
}

TEST_P(StoreTest, RetentionDeletesOnlyWhatIsOlderThanTheCutoff) {
    auto store = OpenStore();
    store->StoreLog({Day0 - 1, TestGame, "Log", "old", "pc"});
    store->StoreLog({Day0, TestGame, "Log", "new", "pc"});
    // One event lies a second before the cutoff and one exactly on it. The cutoff itself is kept,
    // as it is for the two logs.
    store->StoreEvents(
        {Event("old", "A", "LevelStarted", 0, Day0 - 1), Event("new", "A", "LevelStarted", 0, Day0)});
    store->CreateSession(std::string(64, 'a'), Day0);
    store->CreateSession(std::string(64, 'b'), Day0 + 1);

    const RetentionResult deleted = store->DeleteOlderThan(Day0, Day0);
    EXPECT_EQ(deleted.logsDeleted, 1);
    EXPECT_EQ(deleted.eventsDeleted, 1);
    auto [logs, total] = store->FindLogs({});
    ASSERT_EQ(total, 1);
    EXPECT_EQ(logs[0].record.message, "new");
    EXPECT_EQ(store->EventCount(), 1);
    // At Day0 - 10 this session would still be valid if it were stored, so the refusal shows that
    // it was deleted and not merely found expired.
    EXPECT_FALSE(store->SessionValid(std::string(64, 'a'), Day0 - 10));  // expired ones are gone
    EXPECT_TRUE(store->SessionValid(std::string(64, 'b'), Day0));
    // The size differs between the back ends, so the test asks only that it is positive.
    EXPECT_GT(store->SizeBytes(), 0);
}

TEST_P(StoreTest, ASessionIsValidUntilItExpiresOrIsDeleted) {
    auto store = OpenStore();
    const std::string id(64, 'c');
    EXPECT_FALSE(store->SessionValid(id, 10));
    store->CreateSession(id, 100);
    EXPECT_TRUE(store->SessionValid(id, 99));
    // The expiry time is already outside: a session made with 100 is good at 99 and refused at
    // 100.
    EXPECT_FALSE(store->SessionValid(id, 100));
    store->DeleteSession(id);
    // Asked again at 99, when the same session was valid before, so only the deletion can explain
    // the refusal.
    EXPECT_FALSE(store->SessionValid(id, 99));
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
