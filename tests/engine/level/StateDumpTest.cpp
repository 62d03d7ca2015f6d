// The state dump writes references as "@id" / "@id:Type", objects without an id by path,
// empty references as null, assets as their paths, and run-time fields beside designer ones.
#include <gmock/gmock.h>

#include "engine/camera/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/level/DataAsset.h"
#include "engine/level/SceneLoader.h"
#include "engine/level/StateDump.h"

namespace {

using namespace engine;

// Has no name member, so an asset type can do with its declared fields alone.
struct Card {
  std::string text;
  static constexpr auto fields = Fields(Designer("text", &Card::text));
};

// Holds one field for each form the dump can write. The scene text sets object, camera, card and
// list, the test sets unnamed and visits, and empty stays unset to show the null form.
class Pointer : public Component {
 public:
  Ref<SceneObject> object;
  Ref<Camera> camera;
  Ref<SceneObject> unnamed;
  Ref<SceneObject> empty;
  Asset<Card> card;
  std::vector<Ref<SceneObject>> list;
  int visits = 0;
  static constexpr auto fields =
      Fields(Designer("object", &Pointer::object), Designer("camera", &Pointer::camera),
             Designer("unnamed", &Pointer::unnamed), Designer("empty", &Pointer::empty),
             Designer("card", &Pointer::card), Designer("list", &Pointer::list), Runtime("visits", &Pointer::visits));
};

TEST(StateDump, WritesReferencesAssetsAndRuntimeFields) {
  ComponentRegistry::Register<Pointer>("Pointer");
  ComponentRegistry::Register<Camera>("Camera");
  AssetStore store(TEST_SOURCE_DIR "/fixtures/level");
  SceneLoadResult result = LoadSceneText(R"({"objects": [
    {"name": "a", "id": "a", "components": [{"type": "Camera"},
      {"type": "Pointer", "object": "@a", "camera": "@a:Camera", "card": "notes/hello.note.json", "list": ["@a"]}],
     "children": [{"name": "plain"}]}]})",
                                         "t.scene.json", "T", &store);
  // Stops here on any problem, because the lines below dereference the scene.
  ASSERT_THAT(result.problems, testing::ElementsAre());
  SceneObject& a = *result.scene->FindById("a");
  Pointer& pointer = *a.GetComponent<Pointer>();
  // This child has no id, so the dump has to fall back to its path, "@/a/plain".
  pointer.unnamed = a.FindChild("plain");
  pointer.visits = 4;
  const Json dump = DumpSceneState(*result.scene);
  // The "type" and "enabled" entries are not among Pointer's fields; the dump adds them to the
  // component itself.
  const Json expected = Json::parse(R"({"type": "Pointer", "enabled": true, "object": "@a", "camera": "@a:Camera",
    "unnamed": "@/a/plain", "empty": null, "card": "notes/hello.note.json", "list": ["@a"], "visits": 4})");
  EXPECT_EQ(dump["objects"][0]["components"][1], expected);
  EXPECT_EQ(dump["objects"][0]["components"][0]["near"], 0.3);  // the float's shortest decimal, not 0.30000001...
  // The dump lists objects flat: the child follows its parent as entry 1 instead of being nested
  // in it. Its path has no leading slash, unlike the reference form "@/a/plain".
  EXPECT_EQ(dump["objects"][1]["path"], "a/plain");
  EXPECT_EQ(dump["objects"][1]["name"], "plain");
  EXPECT_EQ(dump["objects"][1]["id"], nullptr);
}

}  // namespace
