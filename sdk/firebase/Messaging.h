#pragma once
// Firebase Cloud Messaging, as the real SDK's firebase::messaging: a listener hears the
// registration token (made from the run seed, after the profile's latency) and the messages.
// Both wait until a listener is set, as on the platform. The token is never logged or traced.
#include <map>
#include <string>

#include "sdk/firebase/App.h"

namespace sdk::firebase::messaging {

struct Message {
    std::string from;
    std::string to;
    std::string message_id;
    std::map<std::string, std::string> data;
};

// Called on the main thread, from the frame loop.
class Listener {
  public:
    virtual ~Listener() = default;
    virtual void OnMessage(const Message& message) = 0;
    virtual void OnTokenReceived(const std::string& token) = 0;
};

// The listener is not owned; set another (or null) before it goes.
InitResult Initialize(App& app, Listener* listener);
Listener* SetListener(Listener* listener);  // returns the previous one

// Stand-in hook: a message arrives from the server.
void SimulateMessage(Message message);

}  // namespace sdk::firebase::messaging
