// The game's own paths against a running studio: the console's log upload, and play data from the
// publisher SDK's back end through its queue file, offline, after a kill, past its bound, refused,
// and with the player's "Share play data" switched off.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/analytics/PlayDataPublisherSdk.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/apps/stackfold-studio/StudioFixture.h"
#include "tests/vorn/config_gui/ConsoleFixture.h"

using namespace Studio;
using namespace Studio::Testing;

namespace {

// Drives the publisher SDK and the console's log sender against a real HTTP studio on a temporary
// SQLite file, then checks what was stored. The fixture opens the store at once, but each test
// starts the server itself, so events can first be queued with nothing listening. The running
// studio shares the fixture's store, which lets a test look at results without going through HTTP.
// Sending finishes while frames are stepped, so a test sends, waits with StepUntil and only then
// asserts.
class GamePathTest : public VornExtensions::ConfigGUI::Testing::ConsoleTest {
protected:
    GamePathTest()
        : store(std::make_shared<StudioStore>(OpenDatabase((folder.path() / "studio.sqlite").string()))) {}

    // The upload's client lets go of its kept-alive connections before the studio stops.
    ~GamePathTest() override {
        // A destructor's body runs before the members are destroyed, so the studio is still up
        // while the client is reconfigured here.
        VornExtensions::ConfigGUI::Networking::HttpsLogSender::Configure(
            VornExtensions::ConfigGUI::Networking::HttpsLogSender::DefaultOptions());
    }

    // The port is chosen when the server binds, so studio->Address() can be used only after this
    // call.
    void StartStudio() { studio = std::make_unique<RunningStudio>(store, TestOptions()); }

    // Every publisher built from these options within one test uses the same queue file, so a
    // second one takes over what the first left behind.
    Engine::PlayDataOptions PlayData(const std::string& address, int capacity = 100) const {
        Engine::PlayDataOptions options;
        options.settings.ServerAddress = address;
        options.settings.GameGUID = TestGame;
        options.settings.QueueCapacity = capacity;
        // Larger than the number of events any test here has waiting when it calls SendNow, so the
        // whole queue fits in one batch.
        options.settings.BatchSize = 20;
        options.queueFile = Data("play_data_queue.jsonl");
        options.build = "0.9.0-test";
        options.http.connectTimeout = std::chrono::milliseconds(1000);
        return options;
    }

    // Steps frames, letting real time pass, until the condition holds (about ten seconds at most).
    bool StepUntil(const std::function<bool()>& condition) {
        // 2000 rounds of 5 ms make the ten seconds, plus the time the steps take. The condition is
        // tested before the first step, so one that already holds costs no frame.
        for (int i = 0; i < 2000; ++i) {
            if (condition()) return true;
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The last round steps and sleeps after its check, so the outcome of that step still has
        // to be looked at.
        return condition();
    }

    // What the studio stored, as (kind, level, session) rows.
    std::vector<std::tuple<std::string, std::string, std::string>> Stored() {
        std::vector<std::tuple<std::string, std::string, std::string>> rows;
        // A second connection to the same file, so the rows come from the database itself and not
        // through the store's own queries.
        auto database = OpenDatabase((folder.path() / "studio.sqlite").string());
        database->Transaction([&](SqlSession& session) {
            // COALESCE gives events without a level the value -1, so that column is never null
            // when it is dereferenced below. Rows with equal times are ordered by kind.
            for (auto& row :
                 session.Exec("SELECT kind, COALESCE(level, -1), session_id FROM events ORDER BY at, kind"))
                rows.emplace_back(*row[0], *row[1], *row[2]);
        });
        return rows;
    }

    // Members are destroyed in reverse order: the studio stops first, then the store is released,
    // then the folder goes. The constructor also needs the folder to exist before it opens the
    // store.
    TempFolder folder;
    std::shared_ptr<StudioStore> store;
    std::unique_ptr<RunningStudio> studio;
};

TEST_F(GamePathTest, TheConsolesUploadReachesTheStudio) {
    StartStudio();
    WriteAsset("HttpsLogSenderSettings.json",
               R"({"Enabled": true, "ServerAddress": ")" + studio->Address() + R"(", "GameGUID": "game-1"})");
    auto* manager = VornExtensions::ConfigGUI::GUIConfigSceneManager::Create();
    // The quote, the tag and the line break must come through JSON and the database unchanged.
    Engine::Debug::LogWarning("quote \" and <script>\nbreak");
    manager->HandleLog("boom", "at A\nat B", Engine::LogType::Exception);
    ASSERT_TRUE(StepUntil([&] { return store->FindLogs({}).second == 2; }));
    EXPECT_EQ(store->FindLogs({.logType = "Warning"}).first.at(0).record.message,
              "quote \" and <script>\nbreak");
    // Message and stack trace are stored as one text, joined by a line break and a space, so only
    // the first trace line is indented.
    EXPECT_EQ(store->FindLogs({.logType = "Exception"}).first.at(0).record.message, "boom\n at A\nat B");

    // A build with another game's GUID is not stored.
    WriteAsset("HttpsLogSenderSettings.json", R"({"Enabled": true, "ServerAddress": ")" + studio->Address() +
                                                  R"(", "GameGUID": "someone-else"})");
    // Taken before the foreign warning is logged. Waiting for zero requests in flight alone could
    // succeed before the upload had begun, and the unchanged count of 2 would then prove nothing.
    const size_t started = VornExtensions::ConfigGUI::Networking::HttpsLogSender::Client().StartedCount();
    Engine::Debug::LogWarning("foreign");
    world.Step();
    ASSERT_TRUE(StepUntil([&] {
        auto& client = VornExtensions::ConfigGUI::Networking::HttpsLogSender::Client();
        return client.StartedCount() > started && client.InFlightCount() == 0;
    }));
    EXPECT_EQ(store->FindLogs({}).second, 2);
}

TEST_F(GamePathTest, ReportsArriveOnceWithTheirIdsAndLevel) {
    StartStudio();
    Engine::PlayDataPublisherSdk sdk(PlayData(studio->Address()));
    const std::string started = sdk.LevelStarted(3);
    sdk.NoteMovesLeft(0);
    sdk.LevelFailed("NoMoreMoves", std::nullopt);
    sdk.LevelStarted(3);
    sdk.NoteMovesLeft(4);
    sdk.LevelCompleted();
    sdk.ReportResourceFlow(
        {Engine::ResourceFlowType::Sink, "150", 50, 100, "Bomb", "Bomb", "Progression", started});
    sdk.SendNow();
    ASSERT_TRUE(StepUntil([&] { return sdk.Queue().Size() == 0 && !sdk.Sending(); }));
    // Two starts, one failure, one completion and one resource flow; NoteMovesLeft adds no event
    // of its own.
    EXPECT_EQ(store->EventCount(), 5);
    const auto levels = store->Levels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].level, 3);
    EXPECT_EQ(levels[0].starts, 2);
    EXPECT_EQ(levels[0].wins, 1);
    ASSERT_TRUE(levels[0].movesLeftOnWins);
    // Only the win's 4 moves count. Averaging in the failed attempt's 0 would give 2.0.
    EXPECT_DOUBLE_EQ(*levels[0].movesLeftOnWins, 4.0);
    EXPECT_EQ(levels[0].lossesByReason.at("NoMoreMoves"), 1);
    // The flow is reported after the level was completed, yet it still counts towards level 3.
    EXPECT_EQ(levels[0].boosters, 1);

    auto database = OpenDatabase((folder.path() / "studio.sqlite").string());
    database->Transaction([&](SqlSession& session) {
        auto rows =
            session.Exec("SELECT event_id, install_id, session_id, build, details FROM events WHERE kind = ?",
                         {std::string("ResourceFlow")});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(*rows[0][1], sdk.InstallId());
        EXPECT_EQ(*rows[0][1], Engine::PlayerPrefs::GetString(Engine::PlayDataPublisherSdk::InstallPref));
        EXPECT_EQ(*rows[0][2], sdk.SessionId());
        EXPECT_EQ(*rows[0][3], "0.9.0-test");
        EXPECT_EQ(nlohmann::json::parse(*rows[0][4])["triggeredBy"], started);  // the level start's own id
    });
}

TEST_F(GamePathTest, EventsWaitOfflineSurviveAKillAndGoOnceTheStudioIsBack) {
    std::string firstSession;
    {
        // No studio yet: the address is a closed port.
        Engine::PlayDataPublisherSdk offline(PlayData("http://127.0.0.1:9"));
        firstSession = offline.SessionId();
        offline.LevelStarted(0);
        offline.LevelCompleted();
        // Each attempt is waited out before the next SendNow, so the failure count rises by
        // exactly one per round.
        for (int failures = 1; failures <= 2; ++failures) {
            offline.SendNow();
            ASSERT_TRUE(StepUntil([&] { return !offline.Sending(); }));
            EXPECT_EQ(offline.ConsecutiveFailures(), failures);
        }
        EXPECT_FLOAT_EQ(offline.RetryDelaySeconds(), 40.0f);  // 10 s doubled per failure
        // A failed send takes nothing out of the queue.
        EXPECT_EQ(offline.Queue().Size(), 2u);
    }  // the run ends (or is killed) with its events still queued

    StartStudio();
    Engine::PlayDataPublisherSdk next(PlayData(studio->Address()));
    EXPECT_EQ(next.Queue().Size(), 2u);
    EXPECT_EQ(next.InstallId(), Engine::PlayerPrefs::GetString(Engine::PlayDataPublisherSdk::InstallPref));
    next.LevelStarted(1);
    next.SendNow();
    ASSERT_TRUE(StepUntil([&] { return next.Queue().Size() == 0 && !next.Sending(); }));
    const auto stored = Stored();
    // The two events from the offline run plus the new start; a higher count would mean the
    // earlier attempts had left duplicates.
    ASSERT_EQ(stored.size(), 3u);
    // Rows are ordered by time, so the first comes from the offline run. It keeps the session it
    // was recorded in, not that of the publisher that delivered it.
    EXPECT_EQ(std::get<2>(stored[0]), firstSession);
    EXPECT_NE(firstSession, next.SessionId());
    EXPECT_EQ(next.ConsecutiveFailures(), 0);
}

TEST_F(GamePathTest, AFullQueueDropsItsOldestAndTheStudioHearsHowMany) {
    {
        Engine::PlayDataPublisherSdk offline(PlayData("http://127.0.0.1:9", 10));
        for (int level = 0; level < 25; ++level) offline.LevelStarted(level);
        EXPECT_LE(offline.Queue().Size(), 10u);
        // How many events are kept is left open up to the capacity, but kept and dropped must
        // together account for all 25 starts.
        EXPECT_EQ(offline.Queue().Size() + offline.Queue().Dropped(), 25u);
    }
    StartStudio();
    Engine::PlayDataPublisherSdk next(PlayData(studio->Address(), 10));
    const size_t kept = next.Queue().Size();
    const std::uint64_t dropped = next.Queue().Dropped();
    EXPECT_EQ(kept + dropped, 25u);  // the count is kept in the file too
    next.SendNow();
    ASSERT_TRUE(StepUntil([&] { return next.Queue().Size() == 0 && !next.Sending(); }));
    const auto levels = store->Levels();
    // Each level was started once, so there is one level row per event that was kept.
    ASSERT_EQ(levels.size(), kept);
    EXPECT_EQ(levels.back().level, 24);  // the newest are kept
    EXPECT_EQ(store->DroppedByClients(), static_cast<std::int64_t>(dropped));
}

TEST_F(GamePathTest, AQueueFileCutByAKillLosesOnlyTheCutLine) {
    {
        Engine::PlayDataPublisherSdk sdk(PlayData("http://127.0.0.1:9"));
        sdk.LevelStarted(0);
        sdk.LevelStarted(1);
    }
    // Appends half a JSON record with no closing brace or line break, as a write stopped midway
    // would leave it. The two complete lines before it must still load.
    std::ofstream(Data("play_data_queue.jsonl"), std::ios::app) << R"({"id":"cut","inst)";
    Engine::PlayDataQueue queue(Data("play_data_queue.jsonl"), 100);
    EXPECT_EQ(queue.Size(), 2u);
}

TEST_F(GamePathTest, SwitchedOffNothingIsQueuedOrSentAndWhatWaitedIsDeleted) {
    StartStudio();
    Engine::PlayDataPublisherSdk sdk(PlayData(studio->Address()));
    EXPECT_TRUE(sdk.Sharing());
    sdk.LevelStarted(0);
    Engine::PlayDataPublisherSdk::SetSharing(false);
    sdk.LevelStarted(1);
    // Switching off keeps the second start out at once, while the first stays queued until the
    // next SendNow clears it without starting a request.
    EXPECT_EQ(sdk.Queue().Size(), 1u);
    sdk.SendNow();
    EXPECT_FALSE(sdk.Sending());
    EXPECT_EQ(sdk.Queue().Size(), 0u);
    world.Step();
    EXPECT_EQ(store->EventCount(), 0);

    // The asset's default holds until the player moves the switch.
    Engine::PlayerPrefs::DeleteKey(Engine::PlayDataPublisherSdk::SharePref);
    EXPECT_FALSE(Engine::PlayDataPublisherSdk::SharingOn(false));
    EXPECT_TRUE(Engine::PlayDataPublisherSdk::SharingOn(true));
}

TEST_F(GamePathTest, ABatchTheStudioRefusesLeavesTheQueue) {
    StartStudio();
    Engine::PlayDataOptions options = PlayData(studio->Address());
    options.settings.GameGUID = "someone-else";
    Engine::PlayDataPublisherSdk sdk(options);
    sdk.LevelStarted(0);
    sdk.SendNow();
    ASSERT_TRUE(StepUntil([&] { return !sdk.Sending() && sdk.Queue().Size() == 0; }));
    EXPECT_EQ(sdk.RefusedEvents(), 1u);
    // A refusal is an answer from the studio, so it does not count as a failed attempt; the events
    // are dropped and tallied in RefusedEvents.
    EXPECT_EQ(sdk.ConsecutiveFailures(), 0);
    EXPECT_EQ(store->EventCount(), 0);
}

}  // namespace
