#pragma once
// One HTTP GET or POST started by a WebClient. Its owner holds it by unique_ptr: destroying it
// cancels the transfer and its callback, so a request never outlives the one who asked for it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class WebClient;

// ProtocolError: the server answered with an HTTP status of 400 or more.
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError };
std::string_view WebResultName(WebResult result);

class WebRequest {
  public:
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    double timeout() const { return timeout_; }  // seconds; 0 means none
    WebResult result() const { return result_; }
    bool isDone() const { return result_ != WebResult::InProgress; }
    long responseCode() const { return responseCode_; }  // 0 when no response arrived
    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }  // empty on Success

  private:
    friend class WebClient;
    WebRequest(WebClient& client, std::uint64_t id, std::string url, double timeout)
        : client_(&client), id_(id), url_(std::move(url)), timeout_(timeout) {}

    WebClient* client_;  // cleared when the client goes first
    std::uint64_t id_;
    std::string url_;
    double timeout_;
    WebResult result_ = WebResult::InProgress;
    long responseCode_ = 0;
    std::string text_;
    std::string error_;
};

}  // namespace engine
