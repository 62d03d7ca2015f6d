// Loader problems: one fixture scene per kind of problem, each reported as one located line
// "FILE:LINE:COL: Object (@id) › Type.field: message", and every problem of a file reported.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/camera/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/level/DataAsset.h"
#include "engine/level/SceneLoader.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;

/// A data asset for the asset fields.
struct Note {
  // Not listed in fields, yet the good fixture expects it to hold "hello", so loading fills it in
  // without a declared field.
  std::string name;
  std::string text;
  static constexpr auto fields = Fields(Designer("text", &Note::text));
};

/// A component with a required reference, a component reference, a number and an asset.
class Holder : public Component {
 public:
  // Leaving this key out is a problem in itself, whereas camera and count may be absent, as in the
  // Link scene below.
  Ref<SceneObject> target;
  Ref<Camera> camera;
  int count = 0;
  Asset<Note> note;
  static constexpr auto fields = Fields(Required("target", &Holder::target), Designer("camera", &Holder::camera),
                                        Designer("count", &Holder::count), Designer("note", &Holder::note));
  // Adds a rule that the field's type can't express. Comparing the remainder with 0 instead of 1
  // also catches negative odd numbers, since -3 % 2 is -1. The key passed to Report must be the
  // one in fields, as it appears in the problem line.
  void CheckFields(FieldChecker& checker) const {
    if (count % 2 != 0) checker.Report("count", "must be even");
  }
};

// TEST_SOURCE_DIR has to be a string literal, because it is joined to the next literal at compile
// time.
const std::string kRoot = TEST_SOURCE_DIR "/fixtures/level";

// Scene files name component types by string, so this must run before a load; otherwise "Holder"
// would itself be an unknown component type. It can run many times in one process, so registering
// the same name again has to be harmless.
void RegisterTypes() {
  ComponentRegistry::Register<Holder>("Holder");
  ComponentRegistry::Register<Camera>("Camera");
}

/// Every problem line of the fixture scene as printed. The fixture folder is not named
/// "content", so the lines show that files are named by their content path alone.
std::vector<std::string> ProblemsOf(AssetStore& store, const std::string& scene) {
  RegisterTypes();
  SceneLoadResult result = LoadSceneByName(store, scene);
  // A load is all or nothing: a single problem means a null scene, and a null scene must come with
  // at least one problem.
  EXPECT_EQ(result.scene == nullptr, !result.problems.empty());
  std::vector<std::string> lines;
  for (const Problem& problem : result.problems) lines.push_back(problem.ToString());
  return lines;
}

// The scene name is also the suffix of the test name, so it must be unique in the list and made of
// characters GoogleTest allows there, such as letters and digits.
struct Broken {
  const char* scene;
  std::vector<std::string> problems;
};

class LoaderReports : public testing::TestWithParam<Broken> {};

TEST_P(LoaderReports, EachProblemOnOneLocatedLine) {
  AssetStore store(kRoot);
  // The whole list is matched in order, so an extra, missing or swapped line fails the case.
  EXPECT_THAT(ProblemsOf(store, GetParam().scene), ElementsAreArray(GetParam().problems));
}

// Lines follow the place in the scene file, not the kind of problem: in ManyProblems the
// unresolved reference at 5:67 stands between the wrong type at 5:52 and the unknown component at
// 5:91. An asset's own problems come just before the scene line that uses it, as in
// BrokenAssetPath. An object without a usable id is shown by name alone. In PathLeavingContent,
// "notes/../../level/notes/hello.note.json" climbs out of the level folder and comes back into it;
// it is still refused, because the path may not leave even for a moment.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LoaderReports,
    testing::Values(
        Broken{"UnknownType",
               {"content/scenes/UnknownType.scene.json:4:33: Lamp (@lamp) › unknown component type \"Lantern\""}},
        Broken{"UnknownField",
               {"content/scenes/UnknownField.scene.json:5:74: Lamp (@lamp) › Holder.colour: unknown field \"colour\" "
                "for Holder"}},
        Broken{"UnknownObjectKey",
               {"content/scenes/UnknownObjectKey.scene.json:3:33: Lamp (@lamp) › colour: unknown key \"colour\""}},
        Broken{"WrongType",
               {"content/scenes/WrongType.scene.json:5:73: Lamp (@lamp) › Holder.count: expected an integer"}},
        Broken{
            "UnresolvedReference",
            {"content/scenes/UnresolvedReference.scene.json:4:53: Lamp (@lamp) › Holder.target: unresolved reference "
             "\"@nowhere\""}},
        Broken{
            "MissingRequiredReference",
            {"content/scenes/MissingRequiredReference.scene.json:4:23: Lamp (@lamp) › Holder.target: missing required "
             "reference"}},
        Broken{
            "WrongComponentType",
            {"content/scenes/WrongComponentType.scene.json:5:74: Lamp (@lamp) › Holder.camera: @target:Holder is not a "
             "Camera"}},
        Broken{"DuplicateId", {"content/scenes/DuplicateId.scene.json:4:35: Other Lamp › id: duplicate id \"lamp\""}},
        Broken{
            "BadLayer",
            {"content/scenes/BadLayer.scene.json:3:46: Lamp (@lamp) › layer: unknown layer \"Clouds\" (see "
             "layers.json)",
             "content/scenes/BadLayer.scene.json:4:32: Post › layer: expected a layer name or a number from 0 to 31"}},
        Broken{"BrokenAssetPath",
               {"content/scenes/BrokenAssetPath.scene.json:4:70: Lamp (@lamp) › Holder.note: asset "
                "\"notes/missing.note.json\" not found",
                "content/notes/broken.note.json:1:11: text: expected a string",
                "content/scenes/BrokenAssetPath.scene.json:6:70: Post (@post) › Holder.note: asset "
                "\"notes/broken.note.json\": it has problems"}},
        Broken{"PathLeavingContent",
               {"content/scenes/PathLeavingContent.scene.json:5:56: Lamp (@lamp) › Holder.note: "
                "asset path \"/etc/hostname\" must be relative to the content folder",
                "content/scenes/PathLeavingContent.scene.json:6:56: Lamp (@lamp) › Holder.note: "
                "asset path \"notes/../../level/notes/hello.note.json\" "
                "must not leave the content folder"}},
        Broken{"SyntaxError",
               {"content/scenes/SyntaxError.scene.json:3:35: trailing comma before '}'; remove the comma"}},
        Broken{"ManyProblems",
               {"content/scenes/ManyProblems.scene.json:4:46: Lamp (@lamp) › layer: unknown layer \"Clouds\" (see "
                "layers.json)",
                "content/scenes/ManyProblems.scene.json:5:52: Lamp (@lamp) › Holder.count: expected an integer",
                "content/scenes/ManyProblems.scene.json:5:67: Lamp (@lamp) › Holder.target: unresolved reference "
                "\"@nowhere\"",
                "content/scenes/ManyProblems.scene.json:5:91: Lamp (@lamp) › unknown component type \"Lantern\"",
                "content/scenes/ManyProblems.scene.json:6:45: Wick › id: duplicate id \"lamp\"",
                "content/scenes/ManyProblems.scene.json:6:69: Wick › position[1]: expected a number"}},
        Broken{
            "CheckedBesideOtherProblems",
            {"content/scenes/CheckedBesideOtherProblems.scene.json:5:71: Lamp (@lamp) › Holder.count: must be even",
             "content/scenes/CheckedBesideOtherProblems.scene.json:6:84: Lamp (@lamp) › Holder.colour: unknown field "
             "\"colour\" for Holder",
             "content/scenes/CheckedBesideOtherProblems.scene.json:7:53: Lamp (@lamp) › Holder.target: unresolved "
             "reference \"@nowhere\"",
             "content/scenes/CheckedBesideOtherProblems.scene.json:8:32: Post › layer: unknown layer \"Clouds\" (see "
             "layers.json)"}}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST(LoaderReports, AGoodFixtureLoadsWithItsReferencesAndAssets) {
  AssetStore store(kRoot);
  RegisterTypes();
  SceneLoadResult result = LoadSceneByName(store, "Good");
  // This must be an ASSERT: with any problem the scene is null, and the next line dereferences it.
  ASSERT_THAT(result.problems, ElementsAre());
  SceneObject& lamp = *result.scene->FindById("lamp");
  const Holder& holder = *lamp.GetComponent<Holder>();
  EXPECT_EQ(holder.target.Get(), &lamp);
  EXPECT_EQ(holder.camera.Get(), lamp.GetComponent<Camera>());
  ASSERT_TRUE(holder.note);
  EXPECT_EQ(holder.note->text, "hello");
  EXPECT_EQ(holder.note->name, "hello");
  EXPECT_EQ(lamp.layer, 5);
}

TEST(LoaderReports, AMissingSceneFile) {
  AssetStore store(kRoot);
  // With no text to point into, the line has neither line nor column. The prefix shows the content
  // path, while the message gives the path relative to the content folder.
  EXPECT_THAT(ProblemsOf(store, "Nowhere"),
              ElementsAre("content/scenes/Nowhere.scene.json: asset \"scenes/Nowhere.scene.json\" not found"));
}

/// A content folder in a temporary directory, removed at the end.
class TempContent {
 public:
  // The process id keeps test processes that run at the same time apart. Ids are reused, so a
  // folder left by an earlier process is cleared first.
  TempContent() {
    root = std::filesystem::temp_directory_path() / ("scene-loader-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "content" / "scenes");
  }
  // remove_all deletes symbolic links themselves and does not follow them, so the links made below
  // do not widen what is removed.
  ~TempContent() { std::filesystem::remove_all(root); }
  // Paths are relative to root, not to its content folder, so a test can also place files outside
  // the content. An ofstream does not create folders, hence the call for the parent path.
  void Write(const std::filesystem::path& relative, const std::string& text) {
    std::filesystem::create_directories((root / relative).parent_path());
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before a loader opens the file.
    std::ofstream(root / relative) << text;
  }
  std::filesystem::path root;
};

TEST(LoaderReports, ALinkLeadingOutOfTheContentFolder) {
  TempContent temp;
  temp.Write("outside/secret.note.json", R"({"text": "secret"})");
  temp.Write("content/notes/fine.note.json", R"({"text": "fine"})");
  std::filesystem::create_directory_symlink(temp.root / "outside", temp.root / "content" / "escape");
  std::filesystem::create_symlink(temp.root / "content" / "notes" / "fine.note.json",
                                  temp.root / "content" / "notes" / "alias.note.json");
  std::filesystem::create_symlink(temp.root / "outside" / "secret.note.json",
                                  temp.root / "content" / "notes" / "leak.note.json");
  temp.Write("content/scenes/Link.scene.json", R"({"objects": [{"name": "Lamp", "id": "lamp", "components": [
  {"type": "Holder", "target": "@lamp", "note": "escape/secret.note.json"},
  {"type": "Holder", "target": "@lamp", "note": "notes/fine.note.json"},
  {"type": "Holder", "target": "@lamp", "note": "notes/alias.note.json"},
  {"type": "Holder", "target": "@lamp", "note": "notes/leak.note.json"}]}]})");
  AssetStore store((temp.root / "content").string());
  // A link that stays inside the folder is fine; a file's link out is found also in a folder whose
  // other files were read before.
  EXPECT_THAT(ProblemsOf(store, "Link"),
              ElementsAre("content/scenes/Link.scene.json:2:49: Lamp (@lamp) › Holder.note: "
                          "asset path \"escape/secret.note.json\" leads out of the content folder",
                          "content/scenes/Link.scene.json:5:49: Lamp (@lamp) › Holder.note: "
                          "asset path \"notes/leak.note.json\" leads out of the content folder"));
}

}  // namespace
