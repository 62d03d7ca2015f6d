// A game run that its owner steps one pass of the frame loop at a time: the native loop steps
// it to the end, pacing the frames itself; a browser steps it from its animation frames.
#pragma once

#include <memory>

namespace engine {

class World;

class SteppedRun {
 public:
  virtual ~SteppedRun() = default;
  /// Runs one pass of the frame loop (a game frame, or a paused window's wait); false once the
  /// run is over (the frame count is reached, or the window closed or quit).
  virtual bool StepFrame() = 0;
  /// Writes what the run leaves behind (recording, WAV end, state dump, log); the exit status.
  virtual int Finish() = 0;
  virtual World& GameWorld() = 0;
};

/// In a browser: steps `run` from each animation frame until it is over, then finishes it and
/// ends the program with its status. Returns at once.
void StepInBrowser(std::unique_ptr<SteppedRun> run);

}  // namespace engine
