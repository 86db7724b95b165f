#pragma once
// The analytics module of an app: checks events against the limits, writes them for the queue
// and commits the queue at every frame end (and on pause and quit) before the uploader looks.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sdk/firebase/Analytics.h"
#include "sdk/firebase/EventQueue.h"
#include "sdk/firebase/EventUploader.h"
#include "sdk/standin/WorldHooks.h"

namespace sdk::firebase::analytics {

class AnalyticsService final : public App::Module {
  public:
    explicit AnalyticsService(App& app);
    ~AnalyticsService() override;

    void LogEvent(std::string_view name, std::span<const Parameter> parameters);
    void SetUserProperty(std::string_view name, std::optional<std::string_view> value);
    // Commits and lets the uploader start a batch: the frame end.
    void EndFrame();

    EventQueue& queue() { return queue_; }
    const EventUploader& uploader() const { return uploader_; }

  private:
    App& app_;
    EventQueue queue_;
    EventUploader uploader_;
    standin::WorldHooks hooks_;
};

// The queue file in a data folder.
inline constexpr const char* kQueueFileName = "firebase-analytics.db";

}  // namespace sdk::firebase::analytics
