#pragma once
// Sends the queue's committed events to the collector in batches, one request at a time, while
// the device is online: a full batch at once, a partial one after the upload interval. Events
// leave the queue only when the collector has answered with success; a failed batch is tried
// again after the interval, so nothing is lost. Each event carries its queue id ("seq") so a
// collector can tell a batch resent after a lost answer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sdk/firebase/Behaviour.h"

namespace engine {
class WebRequest;
}

namespace sdk::firebase {

class EventQueue;

class EventUploader {
  public:
    // An empty url never uploads.
    EventUploader(EventQueue& queue, AnalyticsBehaviour behaviour, std::string url,
                  std::string instanceId);
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // Starts a batch when one is due (after the frame's commit).
    void Tick();
    bool uploading() const { return request_ != nullptr; }

  private:
    void Send();
    void Finished(bool ok, const std::string& why);
    std::string Payload(std::size_t& count);

    EventQueue& queue_;
    AnalyticsBehaviour behaviour_;
    std::string url_;
    std::string instanceId_;
    std::unique_ptr<engine::WebRequest> request_;
    std::int64_t sentThrough_ = 0;
    std::size_t sentCount_ = 0;
    double waitUntil_;
    bool backingOff_ = false;
};

}  // namespace sdk::firebase
