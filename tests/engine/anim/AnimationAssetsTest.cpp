// Clips and controllers read through the asset store: problems carry their file, line and
// column; clips load through the store; the content checker knows both kinds.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationController.h"
#include "engine/base/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/level/ContentChecker.h"
#include "engine/level/SceneLoader.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;

// Problem lines name files under "content/" although this folder is called "store": the prefix
// does not come from the folder's name.
const std::string kStoreRoot = std::string(TEST_SOURCE_DIR) + "/fixtures/anim/store";

std::vector<std::string> Lines(const std::vector<Problem>& problems) {
  std::vector<std::string> lines;
  for (const Problem& problem : problems) lines.push_back(problem.ToString());
  return lines;
}

TEST(AnimationAssets, ControllerLoadsWithItsClipsSharedThroughTheStore) {
  AssetStore store(kStoreRoot);
  std::vector<Problem> problems;
  auto controller = store.Get<ControllerAsset>("controllers/mover.controller.json", &problems);
  ASSERT_TRUE(controller) << testing::PrintToString(Lines(problems));
  ASSERT_EQ(controller->states.size(), 2u);
  // Compares pointers, not contents: a second Get of the same path must hand back the clip the
  // controller already holds, not load another.
  EXPECT_EQ(controller->states[1].clip, store.Get<Clip>("clips/mover.clip.json"));
  EXPECT_EQ(controller->channels.size(), 2u);
}

struct BrokenControllerFile {
  const char* controller;
  std::vector<std::string> problems;  // the problem lines, in order
};

// Names the case by its file (test names must not change from run to run).
void PrintTo(const BrokenControllerFile& broken, std::ostream* out) { *out << broken.controller; }

class ControllerFileRejected : public testing::TestWithParam<BrokenControllerFile> {};

TEST_P(ControllerFileRejected, WithLocatedProblems) {
  AssetStore store(kStoreRoot);
  std::vector<Problem> problems;
  // Each case opens its own store, so no asset or failure remembered from another case can change
  // which problems are reported.
  EXPECT_FALSE(store.Get<ControllerAsset>(GetParam().controller, &problems));
  const std::vector<std::string> lines = Lines(problems);
  EXPECT_THAT(lines, testing::ElementsAreArray(GetParam().problems));
}

// A file that does not exist has no line and column in its problem, since there is no text to
// point into; a controller naming an absent clip gives a located line for the reference and an
// unlocated one for the clip.
INSTANTIATE_TEST_SUITE_P(
    Files, ControllerFileRejected,
    testing::Values(
        BrokenControllerFile{
            "controllers/typo.controller.json",
            {"content/controllers/typo.controller.json:5:19: transitions[0].conditon: unknown field \"conditon\"",
             "content/controllers/typo.controller.json:4:29: transitions[0].to: unknown state \"Opn\""}},
        // The clip's own problem is placed in the clip; the controller says which state needs it.
        BrokenControllerFile{
            "controllers/badclip.controller.json",
            {"content/controllers/badclip.controller.json:4:15: states[0].clip: cannot load \"clips/bad.clip.json\"",
             "content/clips/bad.clip.json:4:19: tracks[0].property: unknown property \"positon\"; use position, "
             "rotation, scale, active, color, imageColor or material:NAME"}},
        BrokenControllerFile{
            "controllers/lost.controller.json",
            {"content/controllers/lost.controller.json:1:41: states[0].clip: cannot load \"clips/absent.clip.json\"",
             "content/clips/absent.clip.json: asset \"clips/absent.clip.json\" not found"}},
        BrokenControllerFile{"controllers/syntax.controller.json",
                             {"content/controllers/syntax.controller.json:2:20: unexpected '}'; expected a value"}},
        BrokenControllerFile{
            "controllers/none.controller.json",
            {"content/controllers/none.controller.json: asset \"controllers/none.controller.json\" not found"}}));

TEST(AnimationAssets, MissingControllerIsAProblemAtTheSceneField) {
  // The scene text names the component by this string, so the type has to be registered before the
  // text is loaded.
  ComponentRegistry::Register<AnimationController>("AnimationController");
  AssetStore store(kStoreRoot);
  SceneLoadResult result = LoadSceneText(R"({ "objects": [ { "name": "Door", "components": [
    { "type": "AnimationController", "controller": "controllers/door.controller.json" } ] } ] })",
                                         "t.scene.json", "T", &store);
  EXPECT_FALSE(result.scene);
  EXPECT_THAT(Lines(result.problems),
              Contains(AllOf(HasSubstr("t.scene.json:2:52: "), HasSubstr("controllers/door.controller.json"))));
}

// Keeps only problems whose own file is a clip or a controller, so faults in other kinds of
// content do not affect the tests that use it. The checks are registered on each call, before
// CheckAll runs.
std::vector<std::string> AnimationProblems(AssetStore& store) {
  RegisterAnimationAssetChecks();
  std::vector<std::string> lines;
  for (const Problem& problem : ContentChecker::CheckAll(store))
    if (problem.file.ends_with(".clip.json") || problem.file.ends_with(".controller.json"))
      lines.push_back(problem.ToString());
  return lines;
}

TEST(AnimationAssets, CheckerReportsEachBrokenFileOnce) {
  AssetStore store(kStoreRoot);
  const std::vector<std::string> lines = AnimationProblems(store);
  // The clip with the unknown property can be reached twice, as a file of its own and through
  // badclip.controller.json, yet its problem must appear once.
  const auto clipProblems = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("unknown property") != std::string::npos;
  });
  EXPECT_EQ(clipProblems, 1) << testing::PrintToString(lines);
  EXPECT_THAT(lines, Contains(HasSubstr("typo.controller.json:4:29:")));
  EXPECT_THAT(lines, Contains(HasSubstr("lost.controller.json:1:41:")));
  // The absent clip passes the filter because the problem is filed under the path that was asked
  // for, which ends in .clip.json though no such file exists.
  EXPECT_THAT(lines, Contains(EndsWith("clips/absent.clip.json\" not found")));
}

TEST(AnimationAssets, GameContentChecksClean) {
  AssetStore store(TEST_CONTENT_DIR);
  EXPECT_THAT(AnimationProblems(store), testing::IsEmpty());
}

}  // namespace
}  // namespace engine
