// The game executable.
#include "engine/app/GameMain.h"
#include "game/GameComponents.h"

// Hands control to engine::RunGame with the game's component registration, title and picture
// files, and returns its result as the exit status.
int main(int argc, char** argv) {
  return engine::RunGame(argc, argv,
                         {.registerComponents = RegisterGameComponents,
                          .title = "The Attic",
                          .iconFile = "art/ui/icon.png",
                          .portraitPictureFile = "art/ui/turn_phone.png"});
}
