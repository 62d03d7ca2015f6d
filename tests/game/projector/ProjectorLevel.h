// The projector chapter's test level: GameLevel with presses, pointer moves and releases fed
// straight into the input state, a frame at a time, and the pixels of objects on screen.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "game/Scripts/AudioManager.h"
#include "tests/game/GameLevel.h"

namespace projectortest {

class ProjectorLevel : public gametest::GameLevel {
 public:
  using GameLevel::GameLevel;

  /// The screen pixel of a world point through the main camera.
  engine::Vector2 PixelOf(engine::Vector3 world) const {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  engine::Vector2 PixelOf(const std::string& id) const { return PixelOf(Object(id).transform().position()); }

  /// Presses the primary button at `pixel` and runs that frame.
  void Press(engine::Vector2 pixel) {
    inputState.PressButton(pixel);
    RunFrames(1);
  }
  /// Moves the held pointer to `pixel` and runs that frame.
  void MoveTo(engine::Vector2 pixel) {
    inputState.MovePointer(pixel);
    RunFrames(1);
  }
  void Release() {
    inputState.ReleaseButton();
    RunFrames(1);
  }
  /// A press and release on `id`'s centre, one frame each.
  void TapOn(const std::string& id) {
    Press(PixelOf(id));
    Release();
  }
  /// Press on `from`, move in `steps` frames to `to` (holding), then release.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps, bool release = true) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    if (release) Release();
  }

  /// The clips of the pooled effect sources that are playing now.
  std::vector<std::string> EffectsPlaying() const {
    std::vector<std::string> clips;
    auto& audio = Get<AudioManager>("audio");
    for (const auto& child : audio.object().children())
      if (auto* source = child->GetComponent<engine::AudioSource>(); source && source->IsPlaying())
        clips.push_back(source->clip.path);
    return clips;
  }
  /// How many pooled effect sources (the copies of the template, "Sfx 1", ...) are busy.
  int BusyEffects() const {
    auto& audio = Get<AudioManager>("audio");
    int pooled = 0;
    for (const auto& child : audio.object().children()) pooled += child->name.rfind("Sfx ", 0) == 0 ? 1 : 0;
    return pooled - static_cast<int>(audio.freeAudioSources.size());
  }
};

}  // namespace projectortest
