/*
 * Send files each request in two maps under one id: `live` until the WebRequest is destroyed,
 * `active` until it has an outcome. Poll first ends the transfers that cannot run and those
 * libcurl reports done, writing each result into its request, and then runs the callbacks, looking
 * each request up by id again. Destroying a WebRequest calls Release, which takes it out of both
 * maps and so drops a callback still waiting. The maps have no lock, so one thread must make all
 * the calls, destruction of requests included.
 */
#include "engine/web/WebClient.h"

#include <chrono>

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/web/Network.h"

namespace engine {
namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyPtr = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// libcurl may call this many times for one body. A return value other than the byte count makes it
// abort the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// Queries and user names may hold keys; the trace keeps scheme, host and path only.
std::string Traceable(const std::string& url) {
    // Without ? or # the search gives npos and the whole string stays. Example: u:p@h/a?k=1 is cut
    // to u:p@h/a, `host` is 0, `at` is 3 and the slash is at 5, so four characters go and h/a
    // remains. An @ after the first slash belongs to the path and stays.
    std::string shown = url.substr(0, url.find_first_of("?#"));
    auto host = shown.find("://");
    host = host == std::string::npos ? 0 : host + 3;
    auto at = shown.find('@', host);
    if (at != std::string::npos && at < shown.find('/', host)) shown.erase(host, at + 1 - host);
    return shown;
}

// The global set-up must come before other libcurl use and runs once however many clients are
// made. The result is null on failure.
CURLM* NewMulti() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return curl_multi_init();
}

}  // namespace

// libcurl keeps pointers to the body and the header list instead of copying them, so both must
// outlast the easy handle.
struct WebClient::Upload {
    std::string body;
    std::string contentType;
    HeaderList headers;
};

struct WebClient::Impl {
    // Start gives libcurl the addresses of the transfer, its body and its error buffer, so a
    // started Transfer must not move. unordered_map keeps its elements in place when it rehashes.
    struct Transfer {
        std::uint64_t id = 0;
        WebRequest* request = nullptr;
        EasyPtr easy;  // null: the transfer never started and fails with startError
        std::string startError;
        std::string body;
        char errorText[CURL_ERROR_SIZE] = {};
        Callback onDone;
        std::unique_ptr<Upload> upload;  // null for a GET
    };
    using Done = std::vector<std::pair<std::uint64_t, Callback>>;

    std::unique_ptr<CURLM, MultiDeleter> multi{NewMulti()};
    std::unordered_map<std::uint64_t, WebRequest*> live;  // requests not yet destroyed
    std::unordered_map<std::uint64_t, Transfer> active;   // requests not yet done
    // Ids are not reused, so an id left in a finished batch cannot match a newer request.
    std::uint64_t nextId = 1;
    bool polling = false;

    void Detach(Transfer& t) {
        if (t.easy) curl_multi_remove_handle(multi.get(), t.easy.get());
        t.easy.reset();
    }

    // Writes the outcome into the request and hands back its callback.
    Callback Finish(Transfer& t, WebResult result, long code, std::string error) {
        Detach(t);
        WebRequest& r = *t.request;
        r.result_ = result;
        r.responseCode_ = code;
        r.text_ = std::move(t.body);
        r.error_ = std::move(error);
        trace::Emit("web", {{"url", Traceable(r.url_)},
                            {"result", std::string(WebResultName(result))},
                            {"code", static_cast<std::int64_t>(code)}});
        // The erase destroys `t`, so the callback is moved out first, and callers copy the id
        // before the call and leave `t` alone after it.
        Callback cb = std::move(t.onDone);
        active.erase(t.id);
        return cb;
    }

    // libcurl counts a 404 as a completed transfer; it becomes a ProtocolError here, with "HTTP
    // 404" as the error and the server's body in text(). A transfer that fails after the headers
    // came is a ConnectionError that still carries their status.
    void FinishFromCurl(Transfer& t, CURLcode code, Done& done) {
        long status = 0;
        curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
        std::uint64_t id = t.id;
        if (code != CURLE_OK) {
            std::string text = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
            done.emplace_back(id, Finish(t, WebResult::ConnectionError, status, std::move(text)));
        } else if (status >= 400) {
            done.emplace_back(
                id, Finish(t, WebResult::ProtocolError, status, "HTTP " + std::to_string(status)));
        } else {
            done.emplace_back(id, Finish(t, WebResult::Success, status, {}));
        }
    }

    // Transfers that cannot run: never started, or the network went away.
    void FailStranded(Done& done) {
        bool offline = !Network::IsReachable();
        // Collected first, because Finish erases from `active` and would break the loop over it.
        std::vector<Transfer*> stranded;
        for (auto& [id, t] : active)
            if (offline || !t.easy) stranded.push_back(&t);
        for (Transfer* t : stranded) {
            // A request sent while offline has neither handle nor startError and gets the network
            // text, even if the network is back by now.
            std::string why =
                t->easy || t->startError.empty() ? "network unreachable" : t->startError;
            std::uint64_t id = t->id;
            done.emplace_back(id, Finish(*t, WebResult::ConnectionError, 0, std::move(why)));
        }
    }

    void ReadCompletions(Done& done) {
        int running = 0;
        curl_multi_perform(multi.get(), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Copied out now: the message is no longer valid once Finish removes the handle.
            CURLcode code = msg->data.result;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (t) FinishFromCurl(*t, code, done);
        }
    }

    static bool SetUpload(CURL* e, Upload& u) {
        // "Expect:" off: a server that never answers 100-continue would stall every large body.
        for (std::string line : {"Content-Type: " + u.contentType, std::string("Expect:")}) {
            curl_slist* more = curl_slist_append(u.headers.get(), line.c_str());
            if (!more) return false;
            // On the second pass append returns the same head, and reset alone would free the list
            // it is given.
            u.headers.release();  // the list now starts at `more`
            u.headers.reset(more);
        }
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, u.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(u.body.size()));
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, u.headers.get());
        return true;
    }

    bool Start(Transfer& t) {
        // Owned locally until the pool accepts it: an early return frees the handle and leaves
        // t.easy null, which marks the transfer as never started.
        EasyPtr easy(curl_easy_init());
        if (!easy) return false;
        CURL* e = easy.get();
        const WebRequest& r = *t.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url_.c_str());
        if (t.upload && !SetUpload(e, *t.upload)) return false;
        if (!t.upload) curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Redirects may not lead to file:// or other schemes.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        // To libcurl 0 ms means no time-out, so a tiny one is raised to 1: 0.0004 s rounds to 0
        // and becomes 1, while 0.25 s becomes 250.
        if (r.timeout_ > 0)
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(r.timeout_ * 1000.0)));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t.body);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        if (curl_multi_add_handle(multi.get(), e) != CURLM_OK) return false;
        t.easy = std::move(easy);
        return true;
    }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
    if (!impl_->multi) log::Error("web: cannot create the transfer pool; every request will fail");
}

WebClient::~WebClient() {
    for (auto& [id, t] : impl_->active) {
        impl_->Detach(t);
        t.request->result_ = WebResult::ConnectionError;
        t.request->error_ = "web client shut down";
    }
    // Finished requests are in `live` too; their destructors would otherwise call Release on a
    // dead client.
    for (auto& [id, r] : impl_->live) r->client_ = nullptr;
}

std::unique_ptr<WebRequest> WebClient::Get(std::string url, double timeoutSeconds,
                                           Callback onDone) {
    return Send(std::move(url), timeoutSeconds, std::move(onDone), nullptr);
}

std::unique_ptr<WebRequest> WebClient::Post(std::string url, std::string body,
                                            std::string contentType, double timeoutSeconds,
                                            Callback onDone) {
    auto upload = std::make_unique<Upload>();
    upload->body = std::move(body);
    upload->contentType = std::move(contentType);
    return Send(std::move(url), timeoutSeconds, std::move(onDone), std::move(upload));
}

std::unique_ptr<WebRequest> WebClient::Send(std::string url, double timeoutSeconds, Callback onDone,
                                            std::unique_ptr<Upload> upload) {
    Impl& m = *impl_;
    std::uint64_t id = m.nextId++;
    std::unique_ptr<WebRequest> request(
        new WebRequest(*this, id, std::move(url), timeoutSeconds > 0 ? timeoutSeconds : 0));
    m.live.emplace(id, request.get());
    Impl::Transfer& t = m.active[id];
    t.id = id;
    t.request = request.get();
    t.onDone = std::move(onDone);
    t.upload = std::move(upload);
    // A line break would end the Content-Type header and begin another. Offline, Start is skipped
    // and no startError is set; FailStranded settles the request.
    if (!m.multi)
        t.startError = "no transfer pool";
    else if (t.upload && t.upload->contentType.find_first_of("\r\n") != std::string::npos)
        t.startError = "the content type holds a line break";
    else if (Network::IsReachable() && !m.Start(t))
        t.startError = "cannot start the transfer";
    return request;
}

void WebClient::Poll() {
    Impl& m = *impl_;
    if (m.polling || m.active.empty()) return;
    m.polling = true;
    struct Unmark {
        bool& flag;
        ~Unmark() { flag = false; }
    } unmark{m.polling};
    Impl::Done done;
    m.FailStranded(done);
    // Without a pool every transfer carries a startError, so FailStranded has emptied `active` and
    // ReadCompletions does not meet a null pool.
    if (!m.active.empty()) m.ReadCompletions(done);
    // Callbacks may destroy any request, or start new ones; each is looked up afresh.
    for (auto& [id, cb] : done) {
        // A request destroyed by an earlier callback of this batch is gone from `live`, and its
        // own callback is dropped.
        auto it = m.live.find(id);
        if (cb && it != m.live.end()) cb(*it->second);
    }
}

void WebClient::Wait(double maxSeconds) {
    Impl& m = *impl_;
    bool stranded = !Network::IsReachable();
    for (auto& [id, t] : m.active) stranded = stranded || !t.easy;
    if (!m.active.empty() && !stranded) {
        int ms = static_cast<int>(std::lround(std::max(0.0, maxSeconds) * 1000.0));
        curl_multi_poll(m.multi.get(), nullptr, 0, ms, nullptr);
    }
    Poll();
}

std::size_t WebClient::activeCount() const {
    return impl_->active.size();
}

void WebClient::Release(std::uint64_t id) {
    Impl& m = *impl_;
    m.live.erase(id);
    auto it = m.active.find(id);
    if (it == m.active.end()) return;
    m.Detach(it->second);
    m.active.erase(it);
}

WebClient& WebClient::Main() {
    static WebClient client;
    return client;
}

// Waits of at most 0.05 s let the count and the deadline be checked again. Requests started by
// callbacks count too. At maxSeconds 0 the loop ends at once and one Poll runs.
void WebClient::Settle(double maxSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, maxSeconds));
    for (;;) {
        const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (activeCount() == 0 || left <= 0) break;
        Wait(std::min(left, 0.05));
    }
    Poll();
}

std::uint32_t WebClient::AttachMain(World& world, bool settle, double settleSeconds) {
    if (settle) return world.AddHook(World::Phase::Input, [settleSeconds] { Main().Settle(settleSeconds); });
    return world.AddHook(World::Phase::Input, [] { Main().Poll(); });
}

}  // namespace engine
