// Test harness: the sound rig fixture (fixtures/game/audio/audio.scene.json) in the game's
// session on a fixed 0.02 s frame, mixing into a capture. Clips are written per test into a temporary
// content folder; ramp clips carry their own frame position so the mix shows where each
// source is.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/app/EngineComponents.h"
#include "engine/app/Session.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/base/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/level/SceneLoader.h"
#include "game/GameComponents.h"

namespace audiotest {

namespace fs = std::filesystem;

inline constexpr double kDt = 0.02;
inline constexpr int kRampPeriod = 30000;  // ramp values stay exact in 16 bits

class CaptureOutput final : public engine::AudioOutput {
 public:
  void Write(const float* samples, int frameCount) override {
    captured.insert(captured.end(), samples, samples + static_cast<std::ptrdiff_t>(frameCount) * 2);
  }
  std::vector<float> captured;
};

inline void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// `frames` frames; channel 0 or 1 holds `value`, or, when `value` < 0, its frame position.
inline std::vector<std::uint8_t> ClipWav(int frames, int channel, float value) {
  std::vector<float> samples(static_cast<std::size_t>(frames) * 2, 0.0f);
  for (int p = 0; p < frames; ++p)
    samples[static_cast<std::size_t>(p) * 2 + static_cast<std::size_t>(channel)] =
        value >= 0 ? value : static_cast<float>(p % kRampPeriod + 1) / 32767.0f;
  return engine::EncodeWav16(samples);
}

/// The clips the fixture and the tests name, in content/sounds of a fresh folder.
inline fs::path MakeContent(const std::string& name) {
  // The process id keeps runs of other checkouts on the same machine apart.
  const fs::path root =
      fs::temp_directory_path() / ("game_audio_" + name + "_" + std::to_string(::getpid())) / "content";
  fs::remove_all(root.parent_path());
  WriteFile(root / "sounds/sfx.wav", ClipWav(4800, 0, 0.1f));    // 0.1 s
  WriteFile(root / "sounds/sfx_b.wav", ClipWav(4800, 0, 0.1f));  // 0.1 s
  WriteFile(root / "sounds/sfx_c.wav", ClipWav(4800, 0, 0.1f));  // 0.1 s
  WriteFile(root / "sounds/long.wav", ClipWav(9600, 0, 0.1f));   // 0.2 s
  WriteFile(root / "sounds/quiet.wav", ClipWav(4800, 0, 0.0f));  // 0.1 s of silence
  WriteFile(root / "sounds/rampLeft.wav", ClipWav(48000, 0, -1));
  WriteFile(root / "sounds/rampRight.wav", ClipWav(48000, 1, -1));
  return root;
}

inline std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(TEST_SOURCE_DIR) + "/fixtures/game/audio/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct AudioLevel {
  explicit AudioLevel(const std::string& name, const std::string& sceneText = ReadFixture("audio.scene.json"))
      : content(MakeContent(name)), store(content.string()), session(Start(store, capture)), world(session->world()) {
    engine::SceneLoadResult result = engine::LoadSceneText(sceneText, "audio.scene.json", "Audio", &store);
    for (const auto& problem : result.problems) ADD_FAILURE() << problem.ToString();
    world.SetScene(std::move(result.scene));
  }
  ~AudioLevel() {
    session.reset();
    std::error_code ignored;
    fs::remove_all(content.parent_path(), ignored);
  }

  static std::unique_ptr<engine::Session> Start(engine::AssetStore& store, CaptureOutput*& capture) {
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::Log::SetStandardErrorEnabled(false);
    auto output = std::make_unique<CaptureOutput>();
    capture = output.get();
    std::vector<std::string> problems;
    return engine::Session::Create({.assets = &store, .fixedFrameTime = kDt, .audioOutput = std::move(output)},
                                   problems);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) session->StepFrame(kDt);
  }
  double Now() { return world.clock().Seconds(); }

  engine::SceneObject& Object(const std::string& id) { return *world.scene()->FindById(id); }
  template <class T>
  T& Get(const std::string& id) {
    return *Object(id).GetComponent<T>();
  }
  engine::AudioSource& Source(const std::string& id) { return Get<engine::AudioSource>(id); }
  engine::Asset<engine::AudioClip> Clip(const std::string& name) {
    engine::Asset<engine::AudioClip> clip;
    clip.path = "sounds/" + name + ".wav";
    clip.value = store.Get<engine::AudioClip>(clip.path);
    return clip;
  }

  /// Output frames rendered so far; the sample of `channel` at output `frame`.
  std::int64_t Frames() const { return static_cast<std::int64_t>(capture->captured.size()) / 2; }
  float Sample(std::int64_t frame, int channel) const {
    return capture->captured.at(static_cast<std::size_t>(frame) * 2 + static_cast<std::size_t>(channel));
  }
  /// The ramp position heard on `channel` at output `frame`, -1 for silence.
  std::int64_t RampAt(std::int64_t frame, int channel) const {
    return std::llround(Sample(frame, channel) * 32767.0f) - 1;
  }

  fs::path content;
  engine::AssetStore store;
  CaptureOutput* capture = nullptr;  // before the session, which sets it
  std::unique_ptr<engine::Session> session;
  engine::World& world;
};

}  // namespace audiotest
