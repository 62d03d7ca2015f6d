#include "engine/app/StopSignals.h"

#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#define ENGINE_STOP_SIGNALS 1
#include <signal.h>
#endif

namespace engine {

#ifdef ENGINE_STOP_SIGNALS

namespace {

volatile sig_atomic_t stopSignalled = 0;

extern "C" void OnStopSignal(int) { stopSignalled = 1; }

}  // namespace

void CatchStopSignals() {
  // SA_RESETHAND: the handler is used once, so a second signal has its default effect. Video
  // and audio start later and leave a handler that is not the default alone.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool StopSignalled() { return stopSignalled != 0; }

#else

void CatchStopSignals() {}
bool StopSignalled() { return false; }

#endif

}  // namespace engine
