// What the studio's tests share: the same test on each back end (SQLite in a temp folder, the
// tests' own PostgreSQL), and a real studio serving on a free loopback port.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "apps/stackfold-studio/StudioServer.h"
#include "apps/stackfold-studio/StudioStore.h"
#include "tests/apps/stackfold-studio/StudioPostgres.h"
#include "tests/common/TempFolder.h"

namespace Studio::Testing {

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

inline const char* TestGame = "game-1";
inline const char* TestToken = "the-tests-token-0123456789";

// A studio on a free loopback port until destroyed.
class RunningStudio {
public:
    RunningStudio(std::shared_ptr<StudioStore> store, StudioOptions options) {
        options.port = 0;
        server = std::make_unique<StudioServer>(std::move(options), std::move(store));
        if (!server->Bind()) throw std::runtime_error("the studio could not bind a loopback port");
        thread = std::thread([this] { server->Run(); });
    }
    ~RunningStudio() {
        server->Stop();
        thread.join();
    }
    int Port() const { return server->Port(); }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(Port()); }
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", Port());
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(10, 0);
        return client;
    }
    StudioServer& Server() { return *server; }

private:
    std::unique_ptr<StudioServer> server;
    std::thread thread;
};

inline StudioOptions TestOptions() {
    StudioOptions options;
    options.games = {{TestGame, "Stackfold"}};
    options.token = TestToken;
    options.threads = 4;
    return options;
}

// Each test runs once per back end; PostgreSQL tests skip, saying why, only where it is not installed.
class BackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres) {
            auto address = StudioPostgres::FreshDatabase();
            if (!address) GTEST_SKIP() << StudioPostgres::SkipReason();
            databaseAddress = *address;
        } else {
            databaseAddress = (folder.path() / "studio.sqlite").string();
        }
    }
    // A new store on this test's database: a second one stands for a second instance.
    std::shared_ptr<StudioStore> OpenStore() const {
        return std::make_shared<StudioStore>(OpenDatabase(databaseAddress));
    }

    TempFolder folder;
    std::string databaseAddress;
};

}  // namespace Studio::Testing
