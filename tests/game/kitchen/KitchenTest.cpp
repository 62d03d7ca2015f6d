// The kitchen puzzle: the recipe's steps and its turning point, the shared ingredient index
// over two plays in one run, the spoon's stirring, the salt and the end of the puzzle, and
// the checker's limits.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "game/KitchenFolder/Scripts/IngredientInteraction.h"
#include "game/KitchenFolder/Scripts/IngredientManager.h"
#include "game/KitchenFolder/Scripts/Sal.h"
#include "game/KitchenFolder/Scripts/SpoonDrag.h"
#include "game/KitchenFolder/Scripts/Titaina.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "tests/game/kitchen/KitchenLevel.h"

namespace {

using kitchentest::KitchenLevel;

struct Kitchen : KitchenLevel {
  Kitchen() : KitchenLevel("kitchen.scene.json") { Open(); }
  void Open() {
    RunFrames(1);
    Get<PuzzleManager>("puzzles").StartPuzzle(&Get<PuzzleSettings>("kitchenSettings"));
    RunFrames(1);
  }
  IngredientManager& manager() { return Get<IngredientManager>("kitchen"); }
  SpoonDrag& spoon() { return Get<SpoonDrag>("spoon"); }
  Sal& salt() { return Get<Sal>("salt"); }
  std::string State(const std::string& id) { return Get<engine::AnimationController>(id).CurrentStateName(); }
  bool Exists(const std::string& id) { return world.scene()->FindById(id) != nullptr; }
  /// Taps the six ingredients in scene order.
  void TapAllIngredients() {
    for (int i = 0; i < 6; ++i) TapOver("ing" + std::to_string(i));
  }
  /// Every ingredient, then the tuna: the spoon shows.
  void CookUpToTheSpoon() {
    TapAllIngredients();
    TapOver("tuna");
    RunFrames(2);
  }
  engine::Vector2 OnCircle(float degrees, float radius = 1.5f) {
    const double r = degrees * std::numbers::pi / 180;
    return {static_cast<float>(radius * std::cos(r)), static_cast<float>(radius * std::sin(r))};
  }
  /// Puts the spoon at `degrees` round the pot, grabs it there and drags it through `angles`.
  void Stir(float from, const std::vector<float>& angles, bool release = true) {
    const engine::Vector2 start = OnCircle(from);
    Object("spoon").transform().SetPosition({start.x, start.y, -0.5f});
    PressAt(start);
    for (float angle : angles) MoveTo(OnCircle(angle));
    if (release) Release();
  }
};

TEST(KitchenRecipe, EachTapShowsTheNextUncookedIngredientAndFiresTheNextStep) {
  Kitchen level;
  EXPECT_EQ(level.manager().currentTriggerIndex, 1);  // step 0 fired before the first frame
  EXPECT_EQ(level.State("steps"), "step0");
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(level.Object("u" + std::to_string(i)).activeSelf());

  level.TapOver("ing0");
  EXPECT_TRUE(level.Object("u0").activeSelf());
  EXPECT_FALSE(level.Object("u1").activeSelf());
  EXPECT_EQ(level.manager().currentTriggerIndex, 2);
  EXPECT_EQ(level.State("steps"), "step1");
  EXPECT_FALSE(level.Exists("ing0"));  // gone from the frame after the tap
  EXPECT_EQ(*IngredientInteraction::currentIndex, 1);

  level.TapAt({20, 20});  // a tap beside everything changes nothing
  EXPECT_EQ(level.manager().currentTriggerIndex, 2);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(KitchenRecipe, AnIngredientKeptAfterUseAdvancesBothCountersAgain) {
  Kitchen level;
  level.Get<IngredientInteraction>("ing2").destroy = false;
  level.TapOver("ing2");
  level.TapOver("ing2");
  EXPECT_TRUE(level.Exists("ing2"));
  EXPECT_TRUE(level.Object("u0").activeSelf());
  EXPECT_TRUE(level.Object("u1").activeSelf());
  EXPECT_EQ(level.manager().currentTriggerIndex, 3);
}

TEST(KitchenRecipe, TheSeventhStepRaisesTheIngredientsRemovesTheCanAndMovesTheTuna) {
  Kitchen level;
  for (int i = 0; i < 5; ++i) level.TapOver("ing" + std::to_string(i));
  level.TapOver("tuna");  // the tomato can stands in front of the tuna: the tap reaches the can
  EXPECT_FALSE(level.Object("tunaPot").activeSelf());

  const engine::Vector3 last = level.Object("ing5").transform().position();
  level.PressAt({last.x, last.y});
  // The manager runs after the ingredients: the turning point comes in the tap's own frame.
  EXPECT_EQ(level.manager().currentTriggerIndex, 8);
  EXPECT_EQ(level.State("steps"), "step6");
  EXPECT_EQ(level.State("group"), "SubirIngredientes");
  EXPECT_EQ(level.State("tuna"), "MoveTuna");
  // While the index was 7 the tapped ingredient and every ingredient after it in scene order
  // (the tuna) each added one: 6 shown + 2.
  EXPECT_EQ(*IngredientInteraction::currentIndex, 8);
  level.Release();
  EXPECT_FALSE(level.Exists("can"));
  EXPECT_EQ(level.manager().currentTriggerIndex, 8);  // MoveTuna goes on until the next step
  EXPECT_FALSE(level.manager().allIngredients);
  EXPECT_FALSE(level.Object("spoon").activeSelf());

  level.TapOver("tuna");  // now the tuna is reached: into the pot
  EXPECT_TRUE(level.Object("tunaPot").activeSelf());
  EXPECT_FALSE(level.Exists("tuna"));
  EXPECT_TRUE(level.manager().allIngredients);
  level.RunFrames(2);  // the spoon shows on the next physics step
  EXPECT_TRUE(level.Object("spoon").activeSelf());
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(KitchenRecipe, ASecondPlayInTheSameRunStartsFromTheFirstIngredientAgain) {
  Kitchen level;
  level.CookUpToTheSpoon();
  ASSERT_TRUE(level.Object("spoon").activeSelf());
  ASSERT_GT(*IngredientInteraction::currentIndex, 6);

  level.world.RequestSceneLoad("kitchen");  // the game comes round to the kitchen again
  level.RunFrames(1);
  EXPECT_EQ(*IngredientInteraction::currentIndex, 0);
  level.Open();
  level.CookUpToTheSpoon();
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(level.Object("u" + std::to_string(i)).activeSelf()) << i;
  EXPECT_TRUE(level.Object("spoon").activeSelf());
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

struct StirCase {
  const char* name;
  float from;
  std::vector<float> angles;
  int rotations;
  bool completedCircle;
};

class Stirring : public testing::TestWithParam<StirCase> {};

TEST_P(Stirring, CountsPassesOfTheLineThroughThePotCentre) {
  Kitchen level;
  level.CookUpToTheSpoon();
  level.Stir(GetParam().from, GetParam().angles);
  EXPECT_EQ(level.spoon().fullRotations, GetParam().rotations);
  EXPECT_EQ(level.spoon().completedCircle, GetParam().completedCircle);
  EXPECT_FALSE(level.spoon().Stired);
  EXPECT_NEAR(level.spoon().currentAngle, GetParam().angles.back(), 0.01);
  EXPECT_EQ(level.LoggedCount("Completed a circle. Total: 1"), GetParam().rotations > 0 ? 1 : 0);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Kitchen, Stirring,
                         testing::Values(
                             // Counter-clockwise from just past the line: up to about 180, then the jump to -180.
                             StirCase{"LeftAcrossTheLine", -170, {-120, -60, 0, 60, 120, 170, -175, -150}, 1, false},
                             StirCase{"RightAcrossTheLine", 170, {175, -175}, 1, true},
                             StirCase{"HalfWayRoundIsNoTurn", 0, {40, 80, 120, 160}, 0, false},
                             // Back over the line at once counts nothing; a step that does not cross re-arms.
                             StirCase{"BackAndForthCountsTheFirstPass", 170, {-170, 170}, 1, true},
                             StirCase{"AStepAwayReArms", 170, {-170, 170, 150, 170, -170}, 2, true}),
                         [](const testing::TestParamInfo<StirCase>& info) { return std::string(info.param.name); });

TEST(KitchenStirring, ThreeTurnsInAnyMixOfDirectionsStirTheDishAndResetTheCount) {
  Kitchen level;
  level.CookUpToTheSpoon();
  engine::Ref<SpoonDrag> spoon = &level.spoon();
  level.Stir(170, {-170, -150, -170, 170, 150, 170}, false);  // left, right
  EXPECT_EQ(spoon->fullRotations, 2);
  level.inputState.MovePointer(level.Pixel(level.OnCircle(-170)));  // and left again
  level.Get<Sal>("salt").SetEnabled(false);                         // keep the spoon: the salt would remove it
  level.RunFrames(1);
  ASSERT_TRUE(spoon);
  EXPECT_TRUE(spoon->Stired);
  EXPECT_EQ(spoon->fullRotations, 0);
  EXPECT_TRUE(level.Logged("Girando  izquierdas"));
  EXPECT_TRUE(level.Logged("Girando  derechas"));
  EXPECT_TRUE(level.Logged("Completed a circle. Total: 3"));
  EXPECT_TRUE(level.Logged("Stirred"));
  EXPECT_FALSE(level.Logged("StirredRight"));
}

TEST(KitchenStirring, TheSpoonStaysInThePotAndOnlyAGrabStartsADrag) {
  Kitchen level;
  level.CookUpToTheSpoon();
  level.Stir(0, {10, 0});
  const engine::Vector3 inside = level.Object("spoon").transform().position();
  const float angle = level.spoon().currentAngle;
  level.PressAt({inside.x, inside.y});
  level.MoveTo({3, 0});  // outside the pot's box: stays, no angle changes
  EXPECT_EQ(level.Object("spoon").transform().position(), inside);
  EXPECT_EQ(level.spoon().currentAngle, angle);
  EXPECT_TRUE(level.spoon().dragging);
  EXPECT_FALSE(level.Get<engine::AudioSource>("spoon").mute);
  level.MoveTo({0, 1.5f});  // the drag goes on inside
  EXPECT_NEAR(level.Object("spoon").transform().position().y, 1.5f, 1e-4);
  level.Release();
  EXPECT_FALSE(level.spoon().dragging);
  EXPECT_TRUE(level.Get<engine::AudioSource>("spoon").mute);

  level.PressAt({-1, -1});  // beside the spoon: no drag
  level.MoveTo({-1, 0});
  EXPECT_FALSE(level.spoon().dragging);
  EXPECT_NEAR(level.Object("spoon").transform().position().y, 1.5f, 1e-4);
  level.Release();
}

TEST(KitchenSalt, StirringBringsTheShakerInAndThreeShakesEndThePuzzle) {
  Kitchen level;
  level.CookUpToTheSpoon();
  level.TapOver("salt");  // nothing stops a tap before the dish is stirred: it turns the shaker
  EXPECT_TRUE(level.salt().salturned);
  EXPECT_EQ(level.salt().sacudidas, 0);
  EXPECT_EQ(level.State("salt"), "TurnSal");

  level.Stir(170, {-170, -150, -170, 170, 150, 170, -170});
  EXPECT_TRUE(level.salt().dialogueEnabled);
  EXPECT_TRUE(level.Get<DialogueManager>("dialogues").dialogueEnabled);
  level.RunFrames(1);
  EXPECT_FALSE(level.Exists("spoon"));

  const int soundsBefore = level.VoiceSounds();
  for (int shake = 1; shake <= 3; ++shake) {
    level.TapOver("salt");
    level.RunFrames(5);
    EXPECT_EQ(level.salt().sacudidas, shake);
  }
  EXPECT_GE(level.VoiceSounds() - soundsBefore, 3);
  const double ended = level.LoggedAt("Cheff Kiss muach");
  ASSERT_GE(ended, 0);
  EXPECT_EQ(level.LoggedCount("Cheff Kiss muach"), 1);
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_TRUE(level.Get<Titaina>("kitchenPuzzle").finished);
  EXPECT_TRUE(level.Get<Titaina>("kitchenPuzzle").completed);
  EXPECT_FALSE(level.Object("yaya").activeSelf());
  level.RunUntil(ended + Titaina::kYayaDelay - 0.03);
  EXPECT_FALSE(level.Object("yaya").activeSelf());
  level.RunUntil(ended + Titaina::kYayaDelay + 0.01);
  EXPECT_TRUE(level.Object("yaya").activeSelf());
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(KitchenStirring, ASpoonObjectDestroyedUnderALiveSpoonIsReportedOnce) {
  Kitchen level;
  level.CookUpToTheSpoon();
  level.spoon().spoon = &level.Object("yaya");
  level.world.scene()->Destroy(level.Object("yaya"));
  level.RunFrames(60);
  EXPECT_THAT(level.Errors(), testing::ElementsAre("Spoon (@spoon) › SpoonDrag.spoon: reference is empty"));
}

struct Broken {
  const char* name;
  const char* find;
  const char* replace;
  const char* message;
};

class KitchenChecker : public testing::TestWithParam<Broken> {};

TEST_P(KitchenChecker, RejectsWithALocatedLine) {
  KitchenLevel level("kitchen.scene.json");
  std::string text = gametest::ReadText(level.content / "kitchen.scene.json");
  const auto at = text.find(GetParam().find);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, std::string(GetParam().find).size(), GetParam().replace);
  const auto result = engine::LoadSceneText(text, "scenes/kitchen.scene.json", "kitchen", &level.store);
  std::vector<std::string> lines;
  for (const auto& problem : result.problems) lines.push_back(problem.ToString());
  EXPECT_THAT(lines, testing::ElementsAre(testing::AllOf(testing::StartsWith("scenes/kitchen.scene.json:"),
                                                         testing::HasSubstr(GetParam().message))));
}

INSTANTIATE_TEST_SUITE_P(
    Kitchen, KitchenChecker,
    testing::Values(
        Broken{"FewerControllersThanSteps", R"(["@steps:AnimationController", )", "[",
               "Kitchen (@kitchen) › IngredientManager.ingredientAnimators: 7 controllers for 8 recipe steps"},
        Broken{"IngredientWithoutCollider",
               R"({"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "IngredientInteraction")",
               R"({"type": "IngredientInteraction")",
               "Ingredient0 (@ing0) › IngredientInteraction.ingredientManager: the ingredient carries no 3D collider"},
        Broken{"TunaWithoutPot", R"(, "TunaPot": "@tunaPot")", "", "Tuna (@tuna) › IngredientInteraction.TunaPot"}),
    [](const testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

}  // namespace
