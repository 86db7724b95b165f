/*
 * Opens a link on the desktop by starting xdg-open as a child process, without waiting for it.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

extern char** environ;

namespace engine {

void SystemUrlOpener::operator()(const std::string& url) {
    // waitpid gives 0 only for a child still running; exited children are reaped here and dropped,
    // so they don't pile up as zombies.
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    if (!IsOpenableUrl(url)) return;
    std::string program = "xdg-open";
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0)
        log::Error(std::string("device: cannot start xdg-open: ") + std::strerror(rc));
    else
        children_.push_back(pid);
}

}  // namespace engine
