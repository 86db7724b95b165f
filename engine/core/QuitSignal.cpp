#include "engine/core/QuitSignal.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int signal) { received = signal; }

}  // namespace

void QuitSignal::Install() {
    received = 0;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls keep the backend's and curl's sockets out of EINTR paths.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignal::Requested() { return received != 0; }

int QuitSignal::Received() { return received; }

}  // namespace engine
