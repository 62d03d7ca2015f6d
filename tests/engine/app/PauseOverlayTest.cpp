// The pause overlay: Back opens it, its buttons resume, switch the sound and quit, and a
// second Back quits; the real layout of the built content loads and carries every button.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/app/EngineComponents.h"
#include "engine/app/PauseOverlay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UITree.h"

namespace engine {
namespace {

class PauseOverlayTest : public testing::Test {
 protected:
  PauseOverlayTest() : store(TEST_BINARY_DIR "/content") {
    RegisterEngineComponents();
    world.Attach(&store);
    world.SetScreenSize({960, 540});
  }

  // The screen centre of a button of the layout.
  Vector2 Centre(PauseOverlay& overlay, const char* id) { return PlaceUIRect(overlay.Rect(id)).Center(); }

  AssetStore store;
  World world;
  AudioSystem audio;
  LogCapture log;
};

TEST_F(PauseOverlayTest, BackOpensItsButtonsActAndASecondBackQuits) {
  if (!std::filesystem::exists(std::filesystem::path(store.root()) / PauseOverlay::kLayoutFile))
    GTEST_SKIP() << "build the content target";
  PauseOverlay overlay(store, audio);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(overlay.Shown());
  overlay.Press(Centre(overlay, "quitButton"));  // not shown: presses do nothing
  EXPECT_FALSE(overlay.QuitRequested());

  overlay.Back();
  EXPECT_TRUE(overlay.Shown());
  overlay.Press(Centre(overlay, "soundButton"));
  EXPECT_TRUE(audio.IsMuted());
  EXPECT_EQ(overlay.Text("soundLabel"), "Sound: off");
  overlay.Press(Centre(overlay, "soundButton"));
  EXPECT_FALSE(audio.IsMuted());
  EXPECT_EQ(overlay.Text("soundLabel"), "Sound: on");
  overlay.Press(Centre(overlay, "resumeButton"));
  EXPECT_FALSE(overlay.Shown());
  EXPECT_FALSE(overlay.QuitRequested());

  overlay.Back();
  overlay.Press(Centre(overlay, "quitButton"));
  EXPECT_TRUE(overlay.QuitRequested());

  PauseOverlay again(store, audio);
  again.Back();
  again.Back();
  EXPECT_TRUE(again.QuitRequested());
}

TEST_F(PauseOverlayTest, WithoutALayoutBackQuitsAtOnce) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "pause_overlay_empty";
  std::filesystem::create_directories(empty);
  AssetStore bare(empty.string());
  PauseOverlay overlay(bare, audio);
  ASSERT_EQ(log.Lines().size(), 1u);
  overlay.Back();
  EXPECT_TRUE(overlay.QuitRequested());
}

}  // namespace
}  // namespace engine
