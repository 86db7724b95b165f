/*
 * Turns committed queue rows into one JSON body and posts it, then deletes or keeps those rows
 * depending on the answer. Tick decides whether a batch is due, Send posts what Payload builds,
 * and Finished handles the answer. Payload leaves the last id and the event count in members,
 * because Finished needs them after the rows are gone. A non-null request_ blocks further sends.
 */
#include "sdk/firebase/EventUploader.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/web/Network.h"
#include "engine/web/WebClient.h"
#include "sdk/firebase/EventQueue.h"
#include "sdk/firebase/JsonText.h"

namespace sdk::firebase {
namespace {

// Well under what a collector takes in one body.
constexpr std::size_t kMaxBatchBytes = 512 * 1024;

}  // namespace

EventUploader::EventUploader(EventQueue& queue, AnalyticsBehaviour behaviour, std::string url,
                             std::string instanceId)
    : queue_(queue),
      behaviour_(std::move(behaviour)),
      url_(std::move(url)),
      instanceId_(std::move(instanceId)),
      waitUntil_(engine::Time::unscaledTime() + behaviour_.uploadInterval) {}

EventUploader::~EventUploader() = default;

void EventUploader::Tick() {
    if (request_ || url_.empty() || queue_.stored() == 0 || !engine::Network::IsReachable()) return;
    const bool full = queue_.stored() >= static_cast<std::size_t>(behaviour_.batchSize);
    // With a batch size of 20 and an interval of 10, 20 stored events go at once and 5 wait for
    // the time to pass. After a failure a full batch waits too, so a collector that is down is not
    // asked again on the next tick.
    if (engine::Time::unscaledTime() < waitUntil_ && (backingOff_ || !full)) return;
    Send();
}

std::string EventUploader::Payload(std::size_t& count) {
    auto rows = queue_.Oldest(static_cast<std::size_t>(behaviour_.batchSize), kMaxBatchBytes);
    std::string body = "{\"app_instance_id\":";
    json_text::AppendString(body, instanceId_);
    body += ",\"user_properties\":{";
    bool first = true;
    for (const auto& [name, value] : queue_.userProperties()) {
        if (!first) body += ',';
        first = false;
        json_text::AppendString(body, name);
        body += ':';
        json_text::AppendString(body, value);
    }
    body += "},\"events\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) body += ',';
        body += "{\"seq\":";
        json_text::AppendNumber(body, rows[i].id);
        body += ',';
        // Row 7 holding {"name":"x"} becomes {"seq":7,"name":"x"}. This needs the stored text to
        // be an object with at least one member; an empty object would leave a comma before the
        // closing brace.
        body.append(rows[i].event, 1);  // the stored event without its opening brace
    }
    body += "]}";
    count = rows.size();
    if (!rows.empty()) sentThrough_ = rows.back().id;
    return body;
}

void EventUploader::Send() {
    std::string body = Payload(sentCount_);
    // A failed read can give no rows although stored() is above zero; nothing is posted then.
    if (sentCount_ == 0) return;
    request_ = engine::WebClient::Main().Post(
        url_, std::move(body), "application/json", behaviour_.requestTimeout,
        [this](const engine::WebRequest& r) {
            Finished(
                r.result() == engine::WebResult::Success,
                r.error().empty() ? std::string(engine::WebResultName(r.result())) : r.error());
        });
}

void EventUploader::Finished(bool ok, const std::string& why) {
    // Emptying the member lets a later Tick send again, while the local keeps alive the request
    // whose callback is still running.
    const auto request = std::move(request_);  // released when this returns
    const double now = engine::Time::unscaledTime();
    waitUntil_ = now + behaviour_.uploadInterval;
    engine::trace::Emit("firebase", {{"call", std::string("Analytics.Upload")},
                                     {"events", static_cast<std::int64_t>(sentCount_)},
                                     {"ok", ok}});
    if (ok) {
        // Events committed during the upload have higher ids, so they stay queued.
        queue_.RemoveThrough(sentThrough_);
        if (backingOff_) engine::log::Info("firebase analytics: uploads work again");
        backingOff_ = false;
        return;
    }
    if (!backingOff_)
        engine::log::Warning("firebase analytics: upload failed (" + why + "); " +
                             std::to_string(queue_.stored()) +
                             " events stay queued and are tried again");
    backingOff_ = true;
}

}  // namespace sdk::firebase
