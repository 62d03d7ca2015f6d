// Switches for developers' runs, off in a player's game: the command line turns them on
// (`game --dev-shortcuts`), and game code reads them here without knowing the command line.
#pragma once

namespace engine {

/// True when keyboard shortcuts meant for development (ending a puzzle at a key) may act.
bool DevelopmentShortcutsEnabled();
/// Turns the development shortcuts on or off for the rest of the program run.
void SetDevelopmentShortcutsEnabled(bool enabled);

}  // namespace engine
