// Feeds arbitrary bytes to the scene loader as a level file: it must never crash, hang or
// leak, and a text it rejects must come with located problems. Engine components and one
// component with every kind of field are registered; assets load from an empty content
// folder holding a single data asset.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/app/EngineComponents.h"
#include "engine/camera/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/level/DataAsset.h"
#include "engine/level/SceneLoader.h"
#include "engine/level/StateDump.h"

namespace {

using namespace engine;

enum class Mood { Calm, Tense };
constexpr auto EnumNames(Mood) { return std::array<std::string_view, 2>{"Calm", "Tense"}; }

struct Note {
  std::string text;
  static constexpr auto fields = Fields(Required("text", &Note::text, NonEmpty()));
};

struct Step {
  float seconds = 0;
  Ref<SceneObject> target;
  static constexpr auto fields =
      Fields(Designer("seconds", &Step::seconds, AtLeast(0)), Required("target", &Step::target));
};

class Everything : public Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 1;
  std::string text;
  Mood mood = Mood::Calm;
  Vector3 offset{0, 0, 0};
  Quaternion turn{1, 0, 0, 0};
  Ref<SceneObject> object;
  Ref<Camera> camera;
  Asset<Note> note;
  std::vector<Ref<SceneObject>> objects;
  std::array<int, 4> code{};
  std::vector<Step> steps;
  Json extra;
  static constexpr auto fields =
      Fields(Designer("flag", &Everything::flag), Designer("count", &Everything::count, Between(-5, 5)),
             Designer("speed", &Everything::speed, AtLeast(0)), Designer("text", &Everything::text),
             Designer("mood", &Everything::mood), Designer("offset", &Everything::offset),
             Designer("turn", &Everything::turn), Designer("object", &Everything::object),
             Designer("camera", &Everything::camera), Designer("note", &Everything::note),
             Designer("objects", &Everything::objects), Designer("code", &Everything::code),
             Designer("steps", &Everything::steps), Designer("extra", &Everything::extra));
};

AssetStore& Store() {
  static AssetStore store = [] {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("scene-loader-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(root / "notes");
    std::ofstream(root / "notes" / "a.note.json") << R"({"text": "a"})";
    return AssetStore(root.string());
  }();
  return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    RegisterEngineComponents();
    ComponentRegistry::Register<Everything>("Everything");
    Log::SetStandardErrorEnabled(false);
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Store().Clear();  // each input on its own, and no cache growing over the run
  SceneLoadResult result = LoadSceneText(text, "fuzz.scene.json", "Fuzz", &Store());
  if (!result.scene) {
    if (result.problems.empty()) std::abort();  // rejected without saying why
    for (const Problem& problem : result.problems)
      if (problem.message.empty()) std::abort();
    return 0;
  }
  if (!result.problems.empty()) std::abort();
  // An accepted scene must run a frame and dump without trouble.
  World world;
  world.clock().SetFixedFrameTime(0.02);
  world.SetScene(std::move(result.scene));
  world.RunFrame(0.02);
  (void)DumpSceneState(*world.scene()).dump();
  return 0;
}
