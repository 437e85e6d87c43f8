/*
 * Turns quit signals into a flag to poll, raised again later to end the process.
 */
#include "platform/QuitSignal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void noteQuitSignal(int signal) {
    caught = signal;
}

}  // namespace

void catchQuitSignals() {
    std::signal(SIGINT, noteQuitSignal);
    std::signal(SIGTERM, noteQuitSignal);
}

int quitSignal() {
    return caught;
}

void endByQuitSignal() {
    const int signal = caught;
    if (signal == 0) {
        return;
    }
    // Without the default action back in place, raise would only set the flag again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
