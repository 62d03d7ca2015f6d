// Test harness for the workshop puzzles: a fixture of tests/fixtures/game/workshop put in place
// after the clips it names were written (0.3 s tones, so a played effect still sounds a few
// frames later), with helpers that name the effects sounding now.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "game/Scripts/Puzzles/PuzzleSettings.h"
#include "tests/game/GameLevel.h"

namespace workshoptest {

inline const std::vector<std::string> kClips = {"clickA", "clickB", "raiseA",   "raiseB", "counter", "wrong", "press",
                                                "right",  "start",  "counters", "music",  "turnA",   "turnB"};

struct WorkshopLevel : gametest::GameLevel {
  explicit WorkshopLevel(const std::string& scene) : GameLevel("workshop", "empty.scene.json") {
    for (const std::string& clip : kClips) gametest::WriteTone(content / ("sounds/" + clip + ".wav"), 0.3);
    world.SetScene(Load(scene, "Test"));
    RunFrames(1);
  }

  /// Opens the fixture's puzzle as its interactable object would.
  void OpenPuzzle() {
    Get<PuzzleManager>("puzzles").StartPuzzle(&Get<PuzzleSettings>("settings"));
    RunFrames(1);
  }

  /// The clips of the effect sources that are sounding now, in pool order.
  std::vector<std::string> Effects() const {
    std::vector<std::string> playing;
    const engine::SceneObject& audio = Object("audio");
    for (engine::AudioSource* source : world.scene()->ComponentsOfType<engine::AudioSource>())
      if (source->object().parent() == &audio && source->IsPlaying()) playing.push_back(source->clip.path);
    return playing;
  }
  bool Sounding(const std::string& clip) const {
    const auto playing = Effects();
    return std::find(playing.begin(), playing.end(), "sounds/" + clip + ".wav") != playing.end();
  }
  /// Lets every effect that sounds end.
  void RunUntilQuiet() {
    for (int i = 0; i < 50 && !Effects().empty(); ++i) RunFrames(1);
  }
};

}  // namespace workshoptest
