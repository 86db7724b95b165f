/*
 * Holds one messaging service per app and passes its token and queued messages to the current
 * listener. Setting a listener, a message arriving and the token latency running out each schedule
 * Deliver through the app's deliveries. Deliver hands over the token first if it is due, then the
 * messages in order of arrival. Without a listener it leaves both where they are.
 */
#include "sdk/firebase/Messaging.h"

#include <deque>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "sdk/firebase/Behaviour.h"
#include "sdk/standin/Deliveries.h"
#include "sdk/standin/Seeded.h"

namespace sdk::firebase::messaging {
namespace {

constexpr const char* kTokenAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Holds the token and messages until a listener takes them.
class MessagingService final : public App::Module {
  public:
    explicit MessagingService(App& app) : app_(app) {
        auto random = standin::SeededRandom(app.seed(), "fcm_token");
        token_ = standin::SeededHex(app.seed(), "fcm_instance", 22) + ":APA91b";
        // The alphabet has 26 + 26 + 10 + 2 = 64 characters, so masking with 63 gives a valid
        // index for whatever number is drawn.
        for (int i = 0; i < 134; ++i) token_ += kTokenAlphabet[random() & 63];
        // The token exists already, but a listener set earlier must not hear it before the latency
        // has passed.
        app.deliveries().After(app.behaviour().messaging.tokenLatency, [this] {
            tokenArrived_ = true;
            Deliver();
        });
    }

    Listener* SetListener(Listener* listener) {
        Listener* previous = std::exchange(listener_, listener);
        // Scheduled, so the new listener is called from the frame loop and not from inside this
        // call. It picks up what has waited.
        if (listener_) app_.deliveries().After(0, [this] { Deliver(); });
        return previous;
    }

    void Arrive(Message message) {
        messages_.push_back(std::move(message));
        app_.deliveries().After(0, [this] { Deliver(); });
    }

  private:
    void Deliver() {
        if (!listener_) return;
        if (tokenArrived_ && !tokenHeard_) {
            // Set before the call, so a listener that causes another delivery does not hear the
            // token twice. A listener set later does not hear it again either.
            tokenHeard_ = true;
            engine::trace::Emit("firebase", {{"call", std::string("Messaging.TokenReceived")}});
            listener_->OnTokenReceived(token_);
        }
        // OnMessage may change or clear the listener, so it is tested again for each message. Once
        // it is null, the rest stay queued.
        while (listener_ && !messages_.empty()) {
            Message m = std::move(messages_.front());
            messages_.pop_front();
            engine::trace::Emit("firebase", {{"call", std::string("Messaging.MessageReceived")},
                                             {"from", m.from},
                                             {"message_id", m.message_id}});
            listener_->OnMessage(m);
        }
    }

    App& app_;
    Listener* listener_ = nullptr;
    std::string token_;
    bool tokenArrived_ = false, tokenHeard_ = false;
    std::deque<Message> messages_;
};

MessagingService* Service(std::string_view call) {
    App* app = App::GetInstance();
    MessagingService* service = app ? app->Find<MessagingService>() : nullptr;
    if (!service)
        engine::log::Warning("firebase messaging: " + std::string(call) +
                             " before messaging was initialised on an app; ignored");
    return service;
}

}  // namespace

InitResult Initialize(App& app, Listener* listener) {
    if (app.behaviour().dependencies.status != DependencyStatus::Available) {
        engine::log::Error("firebase messaging: cannot start, the dependencies are missing");
        return InitResult::FailedMissingDependency;
    }
    // A repeated call keeps the existing service with its token and waiting messages, and just
    // replaces the listener.
    MessagingService* service = app.Find<MessagingService>();
    if (!service) service = &app.Add(std::make_unique<MessagingService>(app));
    service->SetListener(listener);
    return InitResult::Success;
}

Listener* SetListener(Listener* listener) {
    MessagingService* service = Service("SetListener");
    // Null can mean either that there was no previous listener or that messaging is not
    // initialised; the second case also logs a warning.
    return service ? service->SetListener(listener) : nullptr;
}

void SimulateMessage(Message message) {
    if (MessagingService* service = Service("SimulateMessage")) service->Arrive(std::move(message));
}

}  // namespace sdk::firebase::messaging
