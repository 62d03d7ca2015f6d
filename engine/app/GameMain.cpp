#include "engine/app/GameMain.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/app/CommandLine.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/ScriptedInputSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/level/AssetStore.h"
#include "engine/level/ContentChecker.h"
#include "engine/level/JsonText.h"
#include "engine/level/SceneLoader.h"
#include "engine/level/StateDump.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

constexpr int kExitOk = 0, kExitContent = 1, kExitStart = 2;

std::string DefaultContentDir(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path exe = fs::canonical("/proc/self/exe", error);
  if (error) exe = fs::absolute(argv0, error);
  return (exe.parent_path() / "content").string();
}

/// Names the physics layers from content/layers.json ({"layers": {"3": "Puzzle", ...}}).
void LoadLayerNames(AssetStore& store) {
  std::string text, problem;
  if (!store.ReadFile("layers.json", text, problem)) return;
  ParsedJson parsed = ParseJsonText(text, store.root() + "/layers.json");
  for (const Problem& p : parsed.problems) Log::Error(p.ToString());
  if (!parsed.Ok() || !parsed.value.contains("layers") || !parsed.value["layers"].is_object()) return;
  for (const auto& [key, value] : parsed.value["layers"].items()) {
    try {
      const int layer = std::stoi(key);
      if (value.is_string()) Layers::SetName(layer, value.get<std::string>());
    } catch (...) {
      Log::Error(store.root() + "/layers.json: layer numbers are keys from 0 to 31");
    }
  }
}

std::string UnavailableOption(const GameOptions& options) {
  if (options.render != RenderMode::None) return "rendering is not built yet: run with --no-render";
  if (!options.recordFile.empty()) return "--record needs the live input source, which is not built yet";
  if (!options.audioOut.empty()) return "--audio-out needs the audio mixer, which is not built yet";
  return {};
}

int CheckContent(AssetStore& store) {
  const std::vector<Problem> problems = ContentChecker::CheckAll(store);
  for (const Problem& problem : problems) std::printf("%s\n", problem.ToString().c_str());
  if (problems.empty()) std::printf("content OK: %s\n", store.root().c_str());
  return problems.empty() ? kExitOk : kExitContent;
}

std::unique_ptr<ScriptedInput> LoadScript(const GameOptions& options, World& world, bool& failed) {
  if (options.inputScript.empty()) return nullptr;
  ParsedInputScript parsed = LoadInputScript(options.inputScript);
  for (const std::string& problem : parsed.problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!parsed.Ok()) return failed = true, nullptr;
  return std::make_unique<ScriptedInput>(
      std::move(parsed.events), [&world](std::string_view id) { return LocateOnScreen(world, id); },
      options.inputScript);
}

void RunFrames(World& world, const GameOptions& options) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (long long frame = 1; options.frames == 0 || frame <= options.frames; ++frame) {
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    world.RunFrame(options.fixedFrameTime > 0 ? options.fixedFrameTime : elapsed);
    if (options.fixedFrameTime <= 0) std::this_thread::sleep_until(now + std::chrono::milliseconds(16));
  }
}

}  // namespace

int RunGame(int argc, char** argv, const GameSetup& setup) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  CommandLineResult parsed = ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "game: %s\n%s", parsed.error.c_str(), Usage());
    return kExitStart;
  }
  GameOptions& options = parsed.options;
  if (options.help) return std::printf("%s", Usage()), kExitOk;

  RegisterEngineComponents();
  if (setup.registerComponents) setup.registerComponents();

  AssetStore store(options.contentDir.empty() ? DefaultContentDir(argv[0]) : options.contentDir);
  AssetStore::SetCurrent(&store);
  if (!std::filesystem::is_directory(store.root())) {
    std::fprintf(stderr, "game: no content folder at %s (use --content DIR)\n", store.root().c_str());
    return kExitStart;
  }
  LoadLayerNames(store);
  if (options.check) return CheckContent(store);

  if (std::string unavailable = UnavailableOption(options); !unavailable.empty()) {
    std::fprintf(stderr, "game: %s\n", unavailable.c_str());
    return kExitStart;
  }
  if (!options.logFile.empty() && !Log::OpenFile(options.logFile)) {
    std::fprintf(stderr, "game: cannot write the log file %s\n", options.logFile.c_str());
    return kExitStart;
  }
  Random::Seed(options.seed ? *options.seed : std::random_device{}());

  World world;
  world.clock().SetFixedFrameTime(options.fixedFrameTime);
  InputState input;
  Input::SetCurrent(&input);
  bool scriptFailed = false;
  ScriptedInputSystem inputSystem(input, LoadScript(options, world, scriptFailed));
  if (scriptFailed) return kExitStart;
  world.AddSystem(inputSystem);
  PhysicsSystem physics;
  world.AddSystem(physics);

  world.SetSceneSource([&store](const std::string& name) -> std::unique_ptr<Scene> {
    SceneLoadResult result = LoadSceneByName(store, name);
    for (const Problem& problem : result.problems) Log::Error(problem.ToString());
    return std::move(result.scene);
  });
  if (!world.LoadScene(options.scene)) return kExitContent;

  RunFrames(world, options);

  if (!options.stateFile.empty() && world.scene() && !WriteSceneState(*world.scene(), options.stateFile)) {
    std::fprintf(stderr, "game: cannot write the state file %s\n", options.stateFile.c_str());
    return kExitStart;
  }
  Input::SetCurrent(nullptr);
  Log::CloseFile();
  return kExitOk;
}

}  // namespace engine
