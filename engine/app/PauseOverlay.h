// The pause overlay of window runs: Back (Esc, the Android back key) opens it over the frozen
// game, a second Back quits. Its layout is content (ui/Pause.scene.json): buttons that call the
// PauseMenu component's Resume, ToggleSound and Quit. While it shows, no game frame runs.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIDrawing.h"

namespace engine {

class AssetStore;
class AudioSystem;
class DrawListRenderer;
class RenderTarget;
class PauseOverlay;

/// The overlay layout's driver: the operations its buttons call.
class PauseMenu : public Component {
 public:
  Ref<TextElement> soundLabel;  // shows whether the sound is on
  std::string soundOnText = "Sound: on";
  std::string soundOffText = "Sound: off";
  static constexpr auto fields =
      Fields(Designer("soundLabel", &PauseMenu::soundLabel), Designer("soundOnText", &PauseMenu::soundOnText),
             Designer("soundOffText", &PauseMenu::soundOffText));

  void Resume();
  void ToggleSound();
  void Quit();
  static constexpr auto operations =
      Operations(Operation("Resume", &PauseMenu::Resume), Operation("ToggleSound", &PauseMenu::ToggleSound),
                 Operation("Quit", &PauseMenu::Quit));

 private:
  friend class PauseOverlay;
  PauseOverlay* overlay = nullptr;
};

class PauseOverlay {
 public:
  /// The content file of the layout.
  static constexpr const char* kLayoutFile = "ui/Pause.scene.json";

  /// Loads the layout; without one (or with problems, logged) Back quits at once as before.
  PauseOverlay(AssetStore& store, AudioSystem& audio);
  ~PauseOverlay();
  PauseOverlay(const PauseOverlay&) = delete;
  PauseOverlay& operator=(const PauseOverlay&) = delete;

  /// Back was pressed: opens the overlay, or when it shows, asks to quit.
  void Back();
  /// A press at `point` (pixels) while the overlay shows: the button there is tapped.
  void Press(Vector2 point);
  [[nodiscard]] bool Shown() const { return shown; }
  [[nodiscard]] bool QuitRequested() const { return quit; }

  void Resume();
  void ToggleSound();
  void Quit() { quit = true; }

  /// The layout's UIRect and text on the object `id` (for tests; throws when absent).
  const UIRect& Rect(const std::string& id) const;
  std::string Text(const std::string& id) const;

  /// Draws the overlay over `target` when it shows.
  void Draw(DrawListRenderer& renderer, RenderTarget& target);

 private:
  void ShowSoundState();

  AudioSystem& audio;
  std::unique_ptr<Scene> layout;
  PauseMenu* menu = nullptr;
  UIDrawing drawing;
  bool shown = false;
  bool quit = false;
};

}  // namespace engine
