#pragma once
// SIGINT and SIGTERM as a request to quit: the handler only raises a flag, and the frame loop
// that polls it leaves through its normal quit path (quit hooks, final store commit, trace).
namespace engine {

class QuitSignal {
public:
    // Installs the handlers for SIGINT and SIGTERM (idempotent) and clears the flag.
    static void Install();
    // True once a quit signal arrived since Install.
    static bool Requested();
    // The signal number that arrived, or 0.
    static int Received();
};

}  // namespace engine
