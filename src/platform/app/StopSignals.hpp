#pragma once
// SIGTERM, SIGINT and SIGHUP end a run the way quitting does: the loop stops
// after its frame and every file the run was asked for is written.

namespace platform {

/// Catches the three signals from now on (call before SDL starts, which
/// would otherwise catch two of them for its window only). A second signal
/// of the same kind ends the process at once, for a run that cannot stop.
void catchStopSignals();

/// The signal that asked the run to stop, or 0.
int stopSignal();

}  // namespace platform
