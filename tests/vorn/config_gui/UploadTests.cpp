// The log upload against a real HTTP server on loopback: the exact request, uploads switched off,
// missing settings, refused addresses, a server that never answers, the bounded upload line, and
// the generic client's completions and shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/http/HttpClient.h"
#include "engine/platform/DeviceModel.h"
#include "tests/vorn/config_gui/ConsoleFixture.h"
#include "tests/vorn/config_gui/LoopbackHttpServer.h"

using namespace VornExtensions::ConfigGUI::Testing;
using namespace VornExtensions::ConfigGUI;
using VornExtensions::ConfigGUI::Networking::HttpsLogSender;

namespace {

class UploadTest : public ConsoleTest {
protected:
    void Settings(bool enabled, const std::string& address) const {
        WriteAsset("HttpsLogSenderSettings.json", "{\"Enabled\": " + std::string(enabled ? "true" : "false") +
                                                      ", \"ServerAddress\": \"" + address +
                                                      "\", \"GameGUID\": \"game-1\"}");
    }

    // Steps frames, letting real time pass, until the condition holds (about five seconds at most).
    bool StepUntil(const std::function<bool()>& condition, int* frames = nullptr) {
        for (int i = 0; i < 1000; ++i) {
            if (condition()) return true;
            world.Step();
            if (frames) ++*frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return condition();
    }

    static Engine::HttpClientOptions ShortTimeouts() {
        Engine::HttpClientOptions options = HttpsLogSender::DefaultOptions();
        options.connectTimeout = std::chrono::milliseconds(1000);
        options.transferTimeout = std::chrono::milliseconds(300);
        return options;
    }

    size_t Warnings(const std::string& part) const {
        size_t count = 0;
        for (const Log& log : GUIConfigSceneManager::Current()->LOG())
            count += log.LogType == Engine::LogType::Warning && log.LogString.find(part) != std::string::npos;
        return count;
    }
};

const LoopbackHttpServer::Request* WithLogType(const std::vector<LoopbackHttpServer::Request>& requests,
                                               const std::string& type) {
    for (const auto& request : requests)
        if (request.body.find("\"LogType\":\"" + type + "\"") != std::string::npos) return &request;
    return nullptr;
}

}  // namespace

TEST_F(UploadTest, EachMessageIsPostedAsOneJsonLine) {
    LoopbackHttpServer server;
    Settings(true, server.Address());
    GUIConfigSceneManager* manager = GUIConfigSceneManager::Create();
    Engine::Debug::LogWarning("quote \" and\nbreak");
    manager->HandleLog("boom", "at A\nat B", Engine::LogType::Exception);
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 2; }));

    const auto requests = server.Requests();
    const auto* warning = WithLogType(requests, "Warning");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->method, "POST");
    EXPECT_EQ(warning->path, "/api/ClientCommunicationApi");
    EXPECT_EQ(warning->headers.at("content-type"), "application/json");
    const std::string model = nlohmann::json(Engine::ReadDeviceModel()).dump();
    EXPECT_EQ(warning->body,
              R"({"LogType":"Warning","Message":"quote \" and\nbreak","GUID":"game-1","DeviceModel":)" +
                  model + "}");

    const auto* exception = WithLogType(requests, "Exception");
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->body,
              R"({"LogType":"Exception","Message":"boom\n at A\nat B","GUID":"game-1","DeviceModel":)" +
                  model + "}");
}

TEST_F(UploadTest, SwitchedOffUploadsSendNothingButTheLogIsKept) {
    LoopbackHttpServer server;
    Settings(false, server.Address());
    GUIConfigSceneManager* manager = GUIConfigSceneManager::Create();
    Engine::Debug::Log("not uploaded");
    world.Step();
    EXPECT_EQ(HttpsLogSender::Client().StartedCount(), 0u);
    EXPECT_EQ(HttpsLogSender::Client().WaitingCount(), 0u);
    ASSERT_EQ(manager->LOG().size(), 1u);
    EXPECT_EQ(manager->LOG()[0].LogString, "not uploaded");
}

TEST_F(UploadTest, MissingSettingsTurnUploadsOffWithOneWarning) {
    std::filesystem::remove(assets.path() / "HttpsLogSenderSettings.json");
    GUIConfigSceneManager::Create();
    Engine::Debug::Log("one");
    Engine::Debug::Log("two");
    world.Step();
    EXPECT_EQ(Warnings("there is no \"HttpsLogSenderSettings\" resource"), 1u);
    EXPECT_EQ(HttpsLogSender::Client().StartedCount(), 0u);
}

TEST_F(UploadTest, PlainHttpToAnotherMachineIsRefused) {
    Settings(true, "http://example.com");
    GUIConfigSceneManager::Create();
    Engine::Debug::Log("one");
    Engine::Debug::Log("two");
    world.Step();
    EXPECT_EQ(Warnings("must start with https://"), 1u);
    EXPECT_EQ(HttpsLogSender::Client().StartedCount(), 0u);
}

TEST(UploadAddress, OnlyHttpsOrThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://logs.example.com/api/ClientCommunicationApi", true},
        {"HTTPS://logs.example.com:8443/api", true},
        {"http://127.0.0.1:5000/api", true},
        {"http://localhost/api", true},
        {"http://[::1]:80/api", true},
        {"http://127.255.0.9/api", true},
        {"http://[::ffff:127.0.0.1]/api", true},
        {"http://127.attacker.example/api", false},
        {"http://127.0.0.1.attacker.example/api", false},
        {"http://128.0.0.1/api", false},
        {"http://[::2]/api", false},
        {"http://[::1/api", false},
        {"http://0x7f000001/api", false},
        {"http://logs.example.com/api", false},
        {"http://localhost@logs.example.com/api", false},
        {"https://user:secret@logs.example.com/api", false},
        {"ftp://logs.example.com/api", false},
        {"/api/ClientCommunicationApi", false},
        {"https:///api", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(HttpsLogSender::IsAllowedAddress(url), allowed) << url;
}

// While the server hangs, frames go on without waiting for it: each one ends long before the
// request could time out, and the request is still in flight afterwards; later it is abandoned.
TEST_F(UploadTest, ServerThatNeverAnswersDoesNotHoldTheFrames) {
    using Clock = std::chrono::steady_clock;
    LoopbackHttpServer server(/*hang*/ true);
    Engine::HttpClientOptions options = ShortTimeouts();
    options.transferTimeout = std::chrono::milliseconds(1500);
    HttpsLogSender::Configure(options);
    Settings(true, server.Address());
    GUIConfigSceneManager::Create();
    Engine::Debug::Log("into the void");
    ASSERT_TRUE(StepUntil([] { return HttpsLogSender::Client().InFlightCount() == 1; }));

    Clock::duration longestFrame{0};
    for (int frame = 0; frame < 10; ++frame) {
        const Clock::time_point start = Clock::now();
        world.Step();
        longestFrame = std::max(longestFrame, Clock::now() - start);
    }
    EXPECT_EQ(HttpsLogSender::Client().InFlightCount(), 1u) << "still waiting for the server";
    EXPECT_LT(longestFrame, options.transferTimeout / 2) << "a frame waited for the hung request";

    ASSERT_TRUE(StepUntil([] { return HttpsLogSender::Client().InFlightCount() == 0; }))
        << "the request is abandoned after its timeout";
    EXPECT_EQ(server.Connections(), 1u);
    EXPECT_EQ(server.RequestCount(), 1u) << "the server got the request and never answered";
}

TEST_F(UploadTest, FullUploadLineDropsMessagesAndReportsOnce) {
    LoopbackHttpServer server(/*hang*/ true);
    Engine::HttpClientOptions options = HttpsLogSender::DefaultOptions();
    options.maxInFlight = 1;
    options.maxWaiting = 1;
    HttpsLogSender::Configure(options);
    Settings(true, server.Address());
    GUIConfigSceneManager* manager = GUIConfigSceneManager::Create();
    for (int i = 0; i < 5; ++i) Engine::Debug::Log("message " + std::to_string(i));
    world.Step();  // the report itself is captured, but not handed to the upload

    EXPECT_EQ(HttpsLogSender::DroppedCount(), 3u);
    EXPECT_EQ(Warnings("Log upload cannot keep up"), 1u);
    EXPECT_EQ(manager->LOG().size(), 6u) << "every message is still in the log";
}

// A burst larger than the line: the count of dropped messages is told at most once per interval,
// and none of the sender's own reports reaches the server.
TEST_F(UploadTest, DropsAreToldOncePerIntervalAndTheSendersReportsAreNeverUploaded) {
    LoopbackHttpServer server;
    Engine::HttpClientOptions options = HttpsLogSender::DefaultOptions();
    options.maxInFlight = 1;
    options.maxWaiting = 1;
    HttpsLogSender::Configure(options);
    const auto Idle = [] {
        const Engine::HttpClient& client = HttpsLogSender::Client();
        return client.InFlightCount() == 0 && client.WaitingCount() == 0;
    };
    std::chrono::steady_clock::time_point now{};
    HttpsLogSender::SetClock([&now] { return now; });
    Settings(true, server.Address());
    GUIConfigSceneManager::Create();
    const auto burst = [&](const std::string& name) {
        for (int i = 0; i < 20; ++i) Engine::Debug::Log(name + " " + std::to_string(i));
        ASSERT_TRUE(StepUntil(Idle));
        Engine::Debug::Log(name + " after");  // the line takes messages again
        world.Step();
    };
    burst("first");
    EXPECT_EQ(Warnings("Log upload dropped"), 1u);
    now += std::chrono::seconds(1);
    burst("second");
    burst("third");
    EXPECT_EQ(Warnings("Log upload dropped"), 1u) << "within the interval the count only adds up";
    now += HttpsLogSender::DropReportInterval;
    burst("fourth");
    EXPECT_EQ(Warnings("Log upload dropped"), 2u);
    ASSERT_TRUE(StepUntil(Idle));
    HttpsLogSender::SetClock(nullptr);

    EXPECT_GT(HttpsLogSender::DroppedCount(), 0u);
    for (const auto& request : server.Requests())
        EXPECT_EQ(request.body.find("Log upload"), std::string::npos) << request.body;
    EXPECT_TRUE(WithLogType(server.Requests(), "Log") != nullptr);
}

TEST_F(UploadTest, ClientCompletesOnTheMainThreadDuringAFrame) {
    LoopbackHttpServer server;
    Engine::HttpClient client;
    std::optional<Engine::HttpResponse> response;
    std::thread::id completedOn;
    ASSERT_TRUE(client.Send({"POST", server.Address() + "/echo", {{"X-Probe", "1"}}, "payload"},
                            [&](const Engine::HttpResponse& r) {
                                response = r;
                                completedOn = std::this_thread::get_id();
                            }));
    ASSERT_TRUE(StepUntil([&] { return response.has_value(); }));
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(response->outcome, Engine::HttpOutcome::Completed);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "ok");
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].body, "payload");
    EXPECT_EQ(server.Requests()[0].headers.at("x-probe"), "1");
}

TEST_F(UploadTest, ClientAbandonsAHungRequestAfterItsTimeout) {
    LoopbackHttpServer server(/*hang*/ true);
    Engine::HttpClient client(ShortTimeouts());
    std::optional<Engine::HttpResponse> response;
    client.Send({"POST", server.Address() + "/hang", {}, "x"},
                [&](const Engine::HttpResponse& r) { response = r; });
    ASSERT_TRUE(StepUntil([&] { return response.has_value(); }));
    EXPECT_EQ(response->outcome, Engine::HttpOutcome::TimedOut);
    EXPECT_EQ(client.InFlightCount(), 0u);
}

TEST_F(UploadTest, ShutdownAbandonsRequestsStillRunningAfterTheGrace) {
    LoopbackHttpServer server(/*hang*/ true);
    Engine::HttpClientOptions options;
    options.transferTimeout = std::chrono::seconds(30);
    Engine::HttpClient client(options);
    std::vector<Engine::HttpOutcome> outcomes;
    for (int i = 0; i < 2; ++i)
        client.Send({"POST", server.Address() + "/hang", {}, "x"},
                    [&](const Engine::HttpResponse& r) { outcomes.push_back(r.outcome); });
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 2; }));

    client.Shutdown(std::chrono::milliseconds(100));
    client.DispatchCompletions();
    EXPECT_EQ(outcomes, (std::vector{Engine::HttpOutcome::Cancelled, Engine::HttpOutcome::Cancelled}));
    EXPECT_FALSE(client.Send({"POST", server.Address(), {}, ""})) << "a client that shut down takes nothing";
}

// A start-up or a stack of errors logs a burst at once; a server that answers takes all of it.
TEST_F(UploadTest, AHealthyServerGetsEveryMessageOfABurst) {
    LoopbackHttpServer server;
    Settings(true, server.Address());
    GUIConfigSceneManager::Create();
    for (int i = 0; i < 100; ++i) Engine::Debug::Log("burst " + std::to_string(i));
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 100; })) << server.RequestCount();
    EXPECT_EQ(HttpsLogSender::DroppedCount(), 0u);
    EXPECT_EQ(Warnings("Log upload"), 0u);
}

TEST_F(UploadTest, TheWaitingLineIsBoundedByBytesAsWellAsByCount) {
    LoopbackHttpServer server(/*hang*/ true);
    Engine::HttpClientOptions options = ShortTimeouts();
    options.maxInFlight = 1;
    options.maxWaiting = 100;
    options.maxWaitingBytes = 1000;
    Engine::HttpClient client(options);
    const std::string body(400, 'x');
    EXPECT_TRUE(client.Send({"POST", server.Address(), {}, body}));
    ASSERT_TRUE(StepUntil([&] { return client.InFlightCount() == 1; })) << "the first is on its way";
    EXPECT_TRUE(client.Send({"POST", server.Address(), {}, body}));
    EXPECT_TRUE(client.Send({"POST", server.Address(), {}, body}));
    EXPECT_FALSE(client.Send({"POST", server.Address(), {}, body})) << "1200 bytes would wait";
    EXPECT_TRUE(client.Send({"POST", server.Address(), {}, std::string(150, 'y')}));
    EXPECT_EQ(client.DroppedCount(), 1u);
}
