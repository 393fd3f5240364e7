#include "app/QuitSignal.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t signalled = 0;

void raiseFlag(int) {
    signalled = 1;
}

}  // namespace

void InstallQuitSignals() {
    // sigaction without SA_RESTART would cut short the waits of the window's event loop; the flag
    // is read each frame anyway.
    struct sigaction action {};
    action.sa_handler = raiseFlag;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalled() {
    return signalled != 0;
}

}  // namespace app
