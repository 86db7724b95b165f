/*
 * Names the outcomes as text, and has a dying request take itself out of its client unless the
 * client went first and cleared the pointer.
 */
#include "engine/web/WebRequest.h"

#include "engine/web/WebClient.h"

namespace engine {

std::string_view WebResultName(WebResult result) {
    switch (result) {
        case WebResult::InProgress:
            return "InProgress";
        case WebResult::Success:
            return "Success";
        case WebResult::ConnectionError:
            return "ConnectionError";
        case WebResult::ProtocolError:
            return "ProtocolError";
    }
    return "InProgress";
}

WebRequest::~WebRequest() {
    if (client_) client_->Release(id_);
}

}  // namespace engine
