/*
 * Turns a stop signal into a number the main loop can poll, leaving the real work outside the
 * handler.
 */
#include "platform/app/StopSignals.hpp"

#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

volatile std::sig_atomic_t asked = 0;

extern "C" void onStopSignal(int sig) {
    asked = sig;
    std::signal(sig, SIG_DFL);
}

}  // namespace

void catchStopSignals() {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        // System calls that can be restarted resume instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(sig, &action, nullptr);
    }
}

int stopSignal() { return asked; }

}  // namespace platform
