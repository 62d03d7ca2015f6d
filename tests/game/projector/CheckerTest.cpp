// The level checker on broken projector and focus stages: each limit the components rely on is
// one located problem naming the object, the component and the field.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/level/SceneLoader.h"
#include "tests/game/projector/ProjectorLevel.h"

namespace {

// One broken-content case: an edit to the text of a fixture scene, and the message that loading
// the edited scene must bring.
struct Broken {
  const char* scene;
  // Searched for in the raw file text, so spaces and line breaks must match the fixture exactly.
  // The first match is the one replaced; a text that could occur earlier has to run on into its
  // surroundings, as the "operation" case does up to the name Mirror.
  const char* find;     // text of the good fixture
  const char* replace;  // what it becomes
  const char* message;  // a problem holds this
};

class ProjectorCheckerRejects : public testing::TestWithParam<Broken> {};

// Edits the scene in memory and loads the result, leaving the fixture file as it is. The
// ProjectorLevel is there for its content folder and asset store, so aim.scene.json serves for the
// focus scene cases too.
TEST_P(ProjectorCheckerRejects, WithALocatedMessage) {
  const Broken& broken = GetParam();
  projectortest::ProjectorLevel level("projector", "aim.scene.json");
  std::string text = gametest::ReadText(level.content / broken.scene);
  const std::size_t at = text.find(broken.find);
  // Stops the case when the fixture no longer holds the text; replace would throw out_of_range at
  // npos.
  ASSERT_NE(at, std::string::npos) << broken.find;
  text.replace(at, std::string(broken.find).size(), broken.replace);
  const auto result = engine::LoadSceneText(text, broken.scene, "T", &level.store);
  std::string all;
  for (const auto& problem : result.problems) all += problem.ToString() + "\n";
  EXPECT_THAT(all, testing::HasSubstr(broken.message));
  // MatchesRegex has to match the whole joined text, hence the padding at both ends around
  // scene:line:column.
  EXPECT_THAT(all, testing::MatchesRegex(std::string("(.|\n)*") + broken.scene + ":[0-9]+:[0-9]+: (.|\n)*"));
}

// The edits drop a reference, shorten a list below its minimum, or name an unknown layer,
// operation or material property. The first case, for example, empties insertableObjects and
// expects "must not be empty".
INSTANTIATE_TEST_SUITE_P(
    Limits, ProjectorCheckerRejects,
    testing::Values(
        Broken{"projector.scene.json", R"("insertableObjects": ["@light", "@mirror", "@lens"])",
               R"("insertableObjects": [])",
               "Screws (@screws) \u203a ScrewManager.insertableObjects: must not be empty"},
        Broken{"projector.scene.json", R"("tornilloSounds": ["sounds/voice.wav", "sounds/voice2.wav"])",
               R"("tornilloSounds": ["sounds/voice.wav"])",
               "ScrewManager.tornilloSounds: must hold at least 2 elements"},
        Broken{"projector.scene.json", R"("rotatorScript": "@turner:RadioMove", )", "", "ScrewManager.rotatorScript"},
        Broken{"projector.scene.json", R"("screwLayerMask": [4])", R"("screwLayerMask": ["Screws"])",
               "unknown layer \"Screws\""},
        Broken{"projector.scene.json", R"(,
                                            { "layerBase": "@layer2:AudioSource", "stinger": "@stinger2:AudioSource" })",
               "", "ProjectorPuzzle (@projectorPuzzle) \u203a Projector.layeredMusic"},
        Broken{"projector.scene.json", R"("cilinderLight": "@beamToLens", )", "",
               "Mirror (@mirror) \u203a SnapToPositionWithDragging.cilinderLight: must be set on a part tagged "
               "\"Mirror\""},
        Broken{"projector.scene.json", R"("projector": "@projectorPuzzle:Projector", )", "",
               "SnapToPositionWithDragging.projector: must be set on a part tagged \"Film\""},
        Broken{"projector.scene.json", R"("operation": "CheckInsertionStatus" } ] } ] },
    { "name": "Mirror")",
               R"("operation": "CheckInsertion" } ] } ] },
    { "name": "Mirror")",
               "RaycastReflection has no operation \"CheckInsertion\""},
        Broken{"focus.scene.json",
               R"("wheelSound": "@wheel2:AudioSource", "blurMaterial": "materials/picture.material.json")",
               R"("wheelSound": "@wheel2:AudioSource", "blurMaterial": "materials/plain.material.json")",
               "WheelRotationWithBlur2.blurMaterial: the material materials/plain.material.json has no float property "
               "\"_BlurAmountX\""},
        Broken{"focus.scene.json", R"("wheelSound": "@wheel1:AudioSource", )", "",
               "WheelRotationWithBlur.wheelSound"}));

}  // namespace
