// The game executable's entry: parses the command line, sets up the engine, loads the first
// scene and runs the frame loop until the window closes or the frame count is reached.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct GameSetup {
  /// Registers the game's component types (the engine's own are registered already).
  std::function<void()> registerComponents;
  /// The window's title.
  std::string title = "Game";
  /// The window's icon: a picture in the content folder ("art/ui/icon.png"); empty: none.
  std::string iconFile = "";
  /// Shown instead of the game while the window is taller than wide (the game then pauses);
  /// a picture in the content folder, empty: none.
  std::string portraitPictureFile = "";
};

/// Runs the game; returns the process exit status (0 ok, 1 content problems, 2 bad arguments
/// or a failure to start).
int RunGame(int argc, char** argv, const GameSetup& setup);

}  // namespace engine
