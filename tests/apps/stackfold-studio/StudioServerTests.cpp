// The service over real HTTP on loopback, on both back ends: the log body as the game sends it, the
// refusals, idempotent play data, the throttle, the login and the dashboard's escaping and charts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "apps/stackfold-studio/Dashboard.h"
#include "tests/apps/stackfold-studio/StudioFixture.h"
#include "vorn/config_gui/networking/AspNetData.h"

using namespace Studio;
using namespace Studio::Testing;

namespace {

// Drives a running studio over HTTP and checks both its replies and what ended up in the storage.
// Each test runs once per back end: SetUp opens a store and starts a server on that same store, so
// a test can post through the server's client and read the result straight from the store. For the
// dashboard, LogIn trades the token for a session cookie and Page sends that cookie with a
// request. The throttle test starts a second server with its own limits on the same store.
class ServerTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // store would still be opened.
        if (IsSkipped()) return;
        store = OpenStore();
        studio = std::make_unique<RunningStudio>(store, TestOptions());
    }

    httplib::Result PostLog(const std::string& body) {
        return studio->Client().Post("/api/ClientCommunicationApi", body, "application/json");
    }
    // The session cookie of a login with the studio's token.
    std::string LogIn() {
        auto reply = studio->Client().Post("/login", "token=" + std::string(TestToken),
                                           "application/x-www-form-urlencoded");
        EXPECT_TRUE(reply);
        // EXPECT_TRUE records the failure but goes on, so a missing reply must not be
        // dereferenced; the caller then gets an empty cookie.
        if (!reply) return {};
        const std::string cookie = reply->get_header_value("Set-Cookie");
        // Keeps the name=value pair and drops the attributes: "studio_session=abc; HttpOnly"
        // becomes "studio_session=abc", the form a Cookie header wants.
        return cookie.substr(0, cookie.find(';'));
    }
    httplib::Result Page(const std::string& path, const std::string& cookie) {
        return studio->Client().Get(path, {{"Cookie", cookie}});
    }

    std::shared_ptr<StudioStore> store;
    // Declared after store, so it is destroyed first and the server is gone before the fixture
    // lets go of the store.
    std::unique_ptr<RunningStudio> studio;
};

// Events from here share one install and one session, so tests tell them apart by id, kind and
// level. The optional members, such as reason, are added by the tests that need them.
nlohmann::json EventJson(const std::string& id, const std::string& kind, int level) {
    return {{"id", id},     {"install", "i-1"}, {"session", "s-1"}, {"build", "0.9.0"},
            {"kind", kind}, {"level", level},   {"at", 0}};
}

std::string Batch(const std::vector<nlohmann::json>& events, const std::string& game = TestGame) {
    return nlohmann::json{{"game", game}, {"events", events}}.dump();
}

TEST_P(ServerTest, TheGamesOwnLogBodyIsStored) {
    // The quotes and the line break have to be escaped in the JSON body, so the comparison below
    // covers the whole way through JsonBody, the server's parser and the store.
    VornExtensions::ConfigGUI::Networking::AspNetData record("Exception", "boom \"quoted\"\n at Board.Drop");
    record.GUID = TestGame;
    record.DeviceModel = "Pixel 7";
    auto reply = PostLog(record.JsonBody());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200) << reply->body;
    auto [logs, total] = store->FindLogs({});
    ASSERT_EQ(total, 1);
    EXPECT_EQ(logs[0].record.logType, "Exception");
    EXPECT_EQ(logs[0].record.message, "boom \"quoted\"\n at Board.Drop");
    EXPECT_EQ(logs[0].record.game, TestGame);
    EXPECT_EQ(logs[0].record.device, "Pixel 7");
}

TEST_P(ServerTest, BadLogBodiesAreRefusedWithAReasonAndNotStored) {
    struct Case {
        std::string name;
        std::string body;
        int status;
        std::string reason;
    };
    // The 64 KB case is valid JSON apart from its size: 70 * 1024 is 71,680 letters against a
    // limit of 65,536 bytes. The 1 MB case is nothing but spaces, yet expects 413 and not the 400
    // of "not JSON", so the size has to be judged before the body is parsed.
    const std::vector<Case> cases = {
        {"not JSON", "{\"LogType\":", 400, "not JSON"},
        {"not an object", "[1,2]", 400, "not a JSON object"},
        {"missing member", R"({"LogType":"Log","Message":"m","GUID":"game-1"})", 400, "DeviceModel"},
        {"wrong type", R"({"LogType":"Log","Message":5,"GUID":"game-1","DeviceModel":"pc"})", 400, "Message"},
        {"foreign GUID", R"({"LogType":"Log","Message":"m","GUID":"someone-else","DeviceModel":"pc"})", 403,
         "unknown game"},
        {"over 64 KB",
         R"({"LogType":"Log","Message":")" + std::string(70 * 1024, 'x') +
             R"(","GUID":"game-1","DeviceModel":"pc"})",
         413, "larger than"},
        {"1 MB", std::string(1024 * 1024, ' '), 413, "larger than"},
    };
    for (const Case& c : cases) {
        auto reply = PostLog(c.body);
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, c.status) << c.name;
        EXPECT_NE(reply->body.find(c.reason), std::string::npos) << c.name << ": " << reply->body;
    }
    // One check after the loop covers all the cases, since a single stored body would make the
    // total differ from 0.
    EXPECT_EQ(store->FindLogs({}).second, 0);
}

TEST_P(ServerTest, ARetriedBatchOfPlayEventsIsCountedOnce) {
    const std::string batch =
        Batch({EventJson("e-1", "LevelStarted", 2), EventJson("e-2", "LevelFailed", 2)});
    // The same bytes are posted twice. The first reply reports 2 stored and the second 0, but both
    // are a 200: a retry counts as a success, so a client that missed the first answer can stop
    // sending.
    for (int expected : {2, 0}) {
        auto reply = studio->Client().Post("/api/events", batch, "application/json");
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200) << reply->body;
        EXPECT_EQ(nlohmann::json::parse(reply->body)["stored"], expected);
    }
    EXPECT_EQ(store->EventCount(), 2);
}

TEST_P(ServerTest, ABadEventRefusesTheWholeBatch) {
    struct Case {
        std::string name;
        std::string body;
        int status;
    };
    nlohmann::json personal = EventJson("e-2", "LevelStarted", 1);
    // The '@' is what makes this event bad; the rest of it is an ordinary LevelStarted.
    personal["install"] = "me@example";
    // In the two-event cases the first event is good and only the second is bad, so the count of 0
    // at the end shows that no part of a refused batch is kept. The 501 events share one id and
    // are still refused with 413, so it is the number sent that counts, not the number of distinct
    // ids.
    const std::vector<Case> cases = {
        {"foreign GUID", Batch({EventJson("e-1", "LevelStarted", 1)}, "someone-else"), 403},
        {"unknown kind", Batch({EventJson("e-1", "LevelStarted", 1), EventJson("e-2", "Bought", 1)}), 400},
        {"id of odd letters", Batch({EventJson("e-1", "LevelStarted", 1), personal}), 400},
        {"no events", R"({"game":"game-1"})", 400},
        {"too many", Batch(std::vector<nlohmann::json>(501, EventJson("e", "LevelStarted", 1))), 413},
    };
    for (const Case& c : cases) {
        auto reply = studio->Client().Post("/api/events", c.body, "application/json");
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, c.status) << c.name << ": " << reply->body;
    }
    EXPECT_EQ(store->EventCount(), 0);
}

TEST_P(ServerTest, TheDashboardWantsTheTokenAndGivesAStrictHttpOnlyCookie) {
    // Without a cookie the page answers with a redirect, and the test looks at the redirect
    // itself, not at the login page behind it.
    auto away = studio->Client().Get("/logs");
    ASSERT_TRUE(away);
    EXPECT_EQ(away->status, 303);
    EXPECT_EQ(away->get_header_value("Location"), "/login");

    // The real token with a "9" appended would pass a check that compared only the first
    // characters, and the empty one would pass a check that compared only as many characters as
    // were sent.
    for (const std::string& wrong : {std::string(""), std::string("the-tests-token-012345678"),
                                     std::string(TestToken) + "9", std::string("x")}) {
        auto reply = studio->Client().Post("/login", "token=" + wrong, "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 401) << wrong;
        EXPECT_FALSE(reply->has_header("Set-Cookie")) << wrong;
        // In the case with the extra "9" the text sent contains the real token, so this also fails
        // if the login page echoes what was typed.
        EXPECT_EQ(reply->body.find(TestToken), std::string::npos);
    }
    auto in = studio->Client().Post("/login", "token=" + std::string(TestToken),
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->status, 303);
    const std::string cookie = in->get_header_value("Set-Cookie");
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos) << cookie;
    // The cookie must carry a session id and not the token itself.
    EXPECT_EQ(cookie.find(TestToken), std::string::npos);
    const std::string session = cookie.substr(0, cookie.find(';'));
    for (const char* path : {"/logs", "/levels", "/players"}) {
        auto page = Page(path, session);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200) << path;
    }
    // A made-up session does not open the pages, and logging out ends a real one.
    EXPECT_EQ(Page("/logs", "studio_session=" + std::string(64, 'a'))->status, 303);
    // The cookie that opened three pages above is sent again unchanged after this. A 303 then
    // means that the session ended on the server, not merely that the browser was told to forget
    // its cookie.
    studio->Client().Post("/logout", {{"Cookie", session}}, "", "text/plain");
    EXPECT_EQ(Page("/logs", session)->status, 303);
}

TEST_P(ServerTest, EveryClientTextOnTheDashboardIsEscaped) {
    const std::string hostile = "<script>alert(1)</script>";
    // The 200 matters: markup is accepted on the way in, so it is the pages that have to escape it
    // on the way out.
    ASSERT_EQ(PostLog(nlohmann::json{{"LogType", "<b>Log</b>"},
                                     {"Message", hostile},
                                     {"GUID", TestGame},
                                     {"DeviceModel", "<img src=x onerror=alert(2)>"}}
                          .dump())
                  ->status,
              200);
    // The reason of a lost level is text from the client too, and it reaches the levels page by
    // way of the events, not the logs.
    nlohmann::json failed = EventJson("e-1", "LevelFailed", 0);
    failed["reason"] = "<i>NoMoreMoves</i>";
    ASSERT_EQ(studio->Client().Post("/api/events", Batch({failed}), "application/json")->status, 200);

    const std::string cookie = LogIn();
    // The search text is percent-encoded for the address and has to match the stored message, or
    // the log would not be on the page to be checked.
    const std::string logs = Page("/logs?q=" + EscapeUrl("<script>"), cookie)->body;
    // These checks come before the ones for absence, because an empty page or an error page would
    // contain no markup either.
    EXPECT_NE(logs.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(logs.find("&lt;img src=x onerror=alert(2)&gt;"), std::string::npos);
    EXPECT_NE(logs.find("value=\"&lt;script&gt;\""), std::string::npos);  // the filter box echoes it escaped
    const std::string levels = Page("/levels", cookie)->body;
    // The tags are searched for in the whole page, so the dashboard's own markup must not use
    // script, img, i or b elements; adding one there fails this test. "<script" is left open to
    // match a tag with attributes as well.
    for (const std::string& page : {logs, levels}) {
        EXPECT_EQ(page.find("<script"), std::string::npos);
        EXPECT_EQ(page.find("<img"), std::string::npos);
        EXPECT_EQ(page.find("<i>"), std::string::npos);
        EXPECT_EQ(page.find("<b>"), std::string::npos);
    }
}

TEST_P(ServerTest, ALevelPageHasABarPerLevelAndTheBotsRateBesideIt) {
    std::vector<nlohmann::json> events;
    for (int level : {0, 1, 2}) {
        events.push_back(EventJson("s" + std::to_string(level), "LevelStarted", level));
        // Level 1 is started but never completed and must still get its bar, so the three levels
        // give five events and three bars.
        if (level != 1) events.push_back(EventJson("w" + std::to_string(level), "LevelCompleted", level));
    }
    ASSERT_EQ(studio->Client().Post("/api/events", Batch(events), "application/json")->status, 200);
    const std::string page = Page("/levels", LogIn())->body;
    size_t bars = 0;
    // Each search begins one character after the last hit, so every occurrence is counted once and
    // the loop ends at npos.
    for (size_t at = page.find("class=\"bar\""); at != std::string::npos;
         at = page.find("class=\"bar\"", at + 1))
        ++bars;
    EXPECT_EQ(bars, 3u);
    EXPECT_NE(page.find("no level report found"), std::string::npos);
}

TEST_P(ServerTest, AClientSendingTooFastIsSlowedAndNoOneElse) {
    StudioOptions options = TestOptions();
    options.requestsPerSecond = 5;
    options.requestBurst = 10;
    options.trustForwardedFor = true;
    // A second server with tight limits on the same store; the fixture's own server keeps the
    // options from TestOptions.
    RunningStudio limited(store, options);
    // Behind a load balancer the client is the last address it adds.
    auto send = [&](const std::string& client) {
        // The first address in the header is the same for both clients and only the last one
        // differs. If the server went by the first, the second client would share the used-up
        // allowance and the final check would fail.
        return limited.Client()
            .Post("/api/ClientCommunicationApi", {{"X-Forwarded-For", "203.0.113.9, " + client}},
                  R"({"LogType":"Log","Message":"m","GUID":"game-1","DeviceModel":"pc"})", "application/json")
            ->status;
    };
    int refused = 0;
    // Each comparison adds 1 for a 429. Of 40 requests the burst lets 10 through, which leaves 30;
    // the bound of 25 allows for 5 more being let through while the loop runs, about one second's
    // worth.
    for (int i = 0; i < 40; ++i) refused += send("10.0.0.1") == 429;
    EXPECT_GE(refused, 25);  // a burst of 10, then about 5 a second
    EXPECT_EQ(send("10.0.0.2"), 200);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
