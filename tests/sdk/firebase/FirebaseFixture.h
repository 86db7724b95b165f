#pragma once
// A world on the virtual clock with the local backend running and the Firebase stand-in pointed
// at it, its profile and data in a folder of the test's own.
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/web/Network.h"
#include "engine/web/WebClient.h"
#include "sdk/backend/Backend.h"
#include "sdk/firebase/App.h"
#include "sdk/firebase/StandIn.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceCapture.h"

namespace vorn::testing {

class FirebaseTest : public HeadlessTest {
  protected:
    void SetUp() override {
        engine::Network::SetReachable(true);
        engine::WebClient::AttachMain(world());
        backendOptions_.remoteConfigPath =
            folder_.Write("remote_config.json", R"({"entries": {"greeting": "hello"}})");
        backendOptions_.collectorPath = (folder_ / "collected.jsonl").string();
        StartBackend();
        Profile("{}");
    }
    void TearDown() override {
        app_.reset();
        HeadlessTest::TearDown();
        backend_.Stop();
        engine::Network::SetReachable(true);
    }

    // Starts the backend again on the same port, as a collector coming back.
    void StartBackend() {
        base_ = backend_.Start(backendOptions_);
        ASSERT_FALSE(base_.empty());
        backendOptions_.port = std::stoi(base_.substr(base_.rfind(':') + 1));
    }
    void Profile(const std::string& json, std::uint64_t seed = 7) {
        sdk::firebase::StandInOptions o;
        o.profile = folder_.Write("firebase.json", json);
        o.dataFolder = folder_ / "data";
        o.remoteConfigUrl = base_ + std::string(sdk::backend::kRemoteConfigRoute);
        o.analyticsUrl = base_ + std::string(sdk::backend::kAnalyticsBatchRoute);
        o.seed = seed;
        sdk::firebase::StandIn::Configure(o);
    }
    sdk::firebase::App& MakeApp() {
        app_ = sdk::firebase::App::Create();
        return *app_;
    }

    // Steps frames until ready() or the real-time budget runs out. Transfers in flight finish
    // before the next frame, so the virtual clock never races ahead of the network.
    bool Settle(const std::function<bool()>& ready, double realSeconds = 5) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        auto& web = engine::WebClient::Main();
        while (!ready()) {
            while (web.activeCount() > 0 && std::chrono::steady_clock::now() < end) web.Wait(0.005);
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            backend_.Poll();
        }
        return true;
    }

    // Every event the collector holds, batch after batch.
    std::vector<nlohmann::json> Collected() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(backendOptions_.collectorPath);
        for (std::string line; std::getline(in, line);) {
            const auto batch = nlohmann::json::parse(line);
            for (const auto& e : batch["events"]) events.push_back(e);
        }
        return events;
    }
    std::vector<nlohmann::json> Batches() const {
        std::vector<nlohmann::json> batches;
        std::ifstream in(backendOptions_.collectorPath);
        for (std::string line; std::getline(in, line);)
            batches.push_back(nlohmann::json::parse(line));
        return batches;
    }

    TempFolder folder_{"firebase"};
    sdk::backend::BackendOptions backendOptions_;
    sdk::backend::Backend backend_;
    std::string base_;
    std::unique_ptr<sdk::firebase::App> app_;
};

}  // namespace vorn::testing
