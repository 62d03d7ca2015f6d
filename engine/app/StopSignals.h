// Stopping a run from outside: SIGTERM and SIGINT (a service manager, a test harness, Ctrl+C)
// end the run as a quit does, at the end of the frame they come in, so the log is flushed and
// the state dump written. Desktop only: a browser or a phone ends a run its own way.
#pragma once

namespace engine {

/// From now on SIGTERM and SIGINT ask the run to stop; a second one ends the process at once
/// (for a run that no longer reaches the end of a frame). Does nothing where there are no such
/// signals to catch (a browser, Android).
void CatchStopSignals();

/// True once a stop signal has come.
bool StopSignalled();

}  // namespace engine
