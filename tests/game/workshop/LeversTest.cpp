// The levers panel: levers raised one at a time, the shared recorded sequence, the ready button
// (red exactly while three are up), the check in order or out of order, the fourth lever, the
// counters' wildtrack and the plain music after the end, the K shortcut, and a second play.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/core/DevelopmentOptions.h"
#include "engine/render/Material.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/Levers/Levers.h"
#include "tests/game/workshop/WorkshopLevel.h"

namespace {

using workshoptest::WorkshopLevel;

// Raises levers and presses the check button, then compares component flags, animator states, the
// button's colour and sounds. The four levers and the button are all Levers components that share
// leverSequence, the list of lever ids in the order they were raised. The third lever up readies
// the button, whose press accepts 1, 3, 2; a wrong order or a fourth lever lowers them all and
// empties the list, so another try can follow in the same level. Because the list is shared, one
// test also checks that a reload clears it.
struct LeversLevel : WorkshopLevel {
  LeversLevel() : WorkshopLevel("levers.scene.json") { OpenPuzzle(); }
  Levers& lever(int id) { return Get<Levers>("lever" + std::to_string(id)); }
  // Taps in the order given, which is the order the panel records. It does not check that a lever
  // really went up, so tests can also use it on a lever that is already raised.
  void Raise(std::vector<int> ids) {
    for (int id : ids) TapObject("lever" + std::to_string(id));
  }
  // Reads the animator's parameter, while LeversUp reads the component's isOn; checking both shows
  // when the visible lever and the panel's state disagree.
  bool LeverUp(int id) { return Get<engine::AnimationController>("lever" + std::to_string(id)).GetBool("LeverOn"); }
  std::string ButtonState() { return Get<engine::AnimationController>("button").CurrentStateName(); }
  engine::Color ButtonColour() {
    engine::Material* material = Get<engine::MeshRenderer>("button").GetMaterial();
    // Transparent black equals neither kRed nor kWhite, so a missing material fails the comparison
    // instead of dereferencing null.
    return material ? material->GetColor("_Color") : engine::Color(0, 0, 0, 0);
  }
  int LeversUp() {
    int up = 0;
    for (int id = 1; id <= 4; ++id) up += lever(id).isOn ? 1 : 0;
    return up;
  }
};

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

TEST(LeversPanel, OpeningPlaysTheStartSoundAndTheCountersWildtrack) {
  LeversLevel level;
  EXPECT_TRUE(level.Sounding("start"));
  const auto& wildtrack = level.Get<engine::AudioSource>("wt");
  EXPECT_EQ(wildtrack.clip.path, "sounds/counters.wav");
  EXPECT_TRUE(wildtrack.IsPlaying());
  EXPECT_EQ(level.ButtonColour(), kWhite);
}

TEST(LeversPanel, RaisingLeversRecordsThemAndTheThirdReadiesTheButton) {
  LeversLevel level;
  // The start sound must be over before the sounds of the levers are checked.
  level.RunUntilQuiet();
  level.Raise({1, 3});
  EXPECT_TRUE(level.LeverUp(1));
  EXPECT_TRUE(level.LeverUp(3));
  EXPECT_FALSE(level.LeverUp(2));
  // Either clip will do, since the lever sound is shuffled.
  EXPECT_TRUE(level.Sounding("raiseA") || level.Sounding("raiseB"));
  EXPECT_EQ(*Levers::leverSequence, (std::vector<int>{1, 3}));
  EXPECT_EQ(level.ButtonColour(), kWhite);

  // A raised lever tapped again: no sound, no second entry.
  level.RunUntilQuiet();
  level.Raise({3});
  EXPECT_TRUE(level.Effects().empty());
  EXPECT_EQ(*Levers::leverSequence, (std::vector<int>{1, 3}));

  // The button with two levers up: no check, no animation, no sound.
  level.TapObject("button");
  EXPECT_TRUE(level.Effects().empty());
  EXPECT_EQ(level.ButtonState(), "Idle");
  EXPECT_EQ(level.LeversUp(), 2);

  level.Raise({2});
  // The third lever adds this sound and readies the button by itself, before any press on it.
  EXPECT_TRUE(level.Sounding("counter"));
  EXPECT_EQ(level.ButtonState(), "Ready");
  EXPECT_EQ(level.ButtonColour(), kRed);
  // The button's colour is its own: the material asset other renderers share stays white.
  EXPECT_EQ(level.Asset<engine::Material>("materials/button.material.json")->GetColor("_Color"), kWhite);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(LeversPanel, TheRightOrderSolvesThePuzzleAndTheMusicFollowsTwoSecondsLater) {
  LeversLevel level;
  level.Raise({1, 3, 2});
  level.RunUntilQuiet();
  level.TapObject("button");
  const double solved = level.LoggedAt("Correct sequence! Puzzle solved.");
  // Stops here if the line was not logged, because the times below are counted from it.
  ASSERT_GE(solved, 0);
  EXPECT_EQ(level.LoggedAt("Finished puzzle"), solved);
  EXPECT_TRUE(level.Sounding("right"));
  EXPECT_TRUE(level.Sounding("press"));
  EXPECT_EQ(level.ButtonState(), "Pushed");
  EXPECT_TRUE(level.Get<Levers>("button").completed);
  EXPECT_FALSE(level.Get<PuzzleManager>("puzzles").currentPuzzle);

  const auto& wildtrack = level.Get<engine::AudioSource>("wt");
  const auto& music = level.Get<engine::AudioSource>("musicIntro");
  // The two checks close in on the two-second switch: at 1.9 the wildtrack still plays alone, at
  // 2.01 only the music does.
  level.RunUntil(solved + 1.9);
  EXPECT_TRUE(wildtrack.IsPlaying());
  EXPECT_FALSE(music.IsPlaying());
  level.RunUntil(solved + 2.01);
  EXPECT_FALSE(wildtrack.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(LeversPanel, AWrongOrderDropsEveryLeverWithTheWrongSoundAndTheNextTryStartsAfresh) {
  // Three orders use the right levers wrongly; the last, 1, 3, 4, starts correctly and fails on
  // its third lever alone.
  const std::vector<std::vector<int>> wrongOrders = {{3, 1, 2}, {1, 2, 3}, {2, 3, 1}, {1, 3, 4}};
  for (const auto& order : wrongOrders) {
    LeversLevel level;
    level.Raise(order);
    level.RunUntilQuiet();
    level.TapObject("button");
    EXPECT_EQ(level.LeversUp(), 0);
    for (int id = 1; id <= 4; ++id) EXPECT_FALSE(level.LeverUp(id));
    EXPECT_TRUE(level.Sounding("wrong"));
    EXPECT_TRUE(level.Sounding("press"));
    EXPECT_TRUE(Levers::leverSequence->empty());
    EXPECT_FALSE(level.Logged("Finished puzzle"));

    // The retry runs in the same level, so an entry left from the wrong order would spoil it: 3,
    // 1, 2 followed by 1, 3, 2 would make six entries.
    level.Raise({1, 3, 2});
    level.TapObject("button");
    EXPECT_TRUE(level.Logged("Correct sequence! Puzzle solved."));
  }
}

TEST(LeversPanel, AFourthLeverDropsThemAllWithTheWrongSound) {
  LeversLevel level;
  level.Raise({1, 3, 2});
  level.RunUntilQuiet();
  // No press on the button follows: the fourth lever itself causes the reset, and it ends down
  // like the others.
  level.Raise({4});
  EXPECT_EQ(level.LeversUp(), 0);
  EXPECT_FALSE(level.LeverUp(4));
  EXPECT_TRUE(level.Sounding("wrong"));
  EXPECT_TRUE(Levers::leverSequence->empty());
  // The button's colour is expected back to white one frame after the drop.
  level.RunFrames(1);
  EXPECT_EQ(level.ButtonColour(), kWhite);

  level.Raise({1, 3, 2});
  level.TapObject("button");
  EXPECT_TRUE(level.Logged("Correct sequence! Puzzle solved."));
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(LeversPanel, TheKShortcutActsOnlyWithDevelopmentShortcutsAndEndsThePuzzleOnce) {
  LeversLevel level;
  // The same key release with the shortcuts off must do nothing.
  level.inputState.ReleaseKey("K");
  level.RunFrames(1);
  EXPECT_FALSE(level.Logged("Finished puzzle"));

  engine::SetDevelopmentShortcutsEnabled(true);
  level.inputState.ReleaseKey("K");  // every one of the five Levers components sees it
  level.RunFrames(1);
  // Switched off again before the checks, since the setting is not part of the level and would
  // stay on for later tests.
  engine::SetDevelopmentShortcutsEnabled(false);
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  // The shortcut ends the puzzle without going through the order check.
  EXPECT_FALSE(level.Logged("Correct sequence! Puzzle solved."));
  EXPECT_FALSE(level.Get<PuzzleManager>("puzzles").currentPuzzle);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(LeversPanel, ASecondPlayInTheSameRunStartsFromAnEmptySequence) {
  LeversLevel level;
  level.Raise({1, 3, 2});
  level.TapObject("button");
  ASSERT_EQ(level.LoggedCount("Correct sequence! Puzzle solved."), 1);
  level.Raise({4, 2});  // entries left behind when the level ends
  // Without leftover entries the empty sequence expected after the reload would prove nothing.
  ASSERT_FALSE(Levers::leverSequence->empty());

  level.Get<GameManager>("game").EndLevel();  // the fixture's next scene is itself
  level.RunUntil(level.Now() + 0.1);
  ASSERT_EQ(level.loadedScenes, std::vector<std::string>{"levers"});
  EXPECT_TRUE(Levers::leverSequence->empty());
  level.OpenPuzzle();
  level.Raise({1, 3, 2});
  level.RunUntilQuiet();
  level.TapObject("button");
  // The log spans both plays, so the second solution brings the count to 2.
  EXPECT_EQ(level.LoggedCount("Correct sequence! Puzzle solved."), 2);
  EXPECT_TRUE(level.Sounding("right"));
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(LeversPanel, ALeverWithoutTheButtonsControllerWritesOneErrorLineAndThePanelGoesOn) {
  LeversLevel level;
  // Lever 2 is the third one raised in 1, 3, 2, so it is the one that needs the missing
  // controller.
  level.lever(2).buttonAnimator.Reset();
  level.Raise({1, 3, 2});  // the third lever up would play the button's ready animation
  ASSERT_EQ(level.Errors().size(), 1u);
  EXPECT_EQ(level.Errors()[0], "Lever2 (@lever2) \u203a Levers.buttonAnimator: reference is empty");
  // The button stays in Idle because its ready animation was not started, yet the press below
  // still solves the puzzle: the check does not depend on that state.
  EXPECT_EQ(level.ButtonState(), "Idle");
  level.TapObject("button");
  EXPECT_TRUE(level.Logged("Correct sequence! Puzzle solved."));
}

TEST(LeversPanel, AButtonWithoutMaterialShowsReadinessInItsRendererColour) {
  LeversLevel level;
  auto& renderer = level.Get<engine::MeshRenderer>("button");
  renderer.SetMaterial(nullptr);
  // Three levers ready the button whatever their order; this wrong order lets the next press turn
  // it white again.
  level.Raise({3, 1, 2});
  EXPECT_EQ(renderer.color, kRed);
  level.TapObject("button");  // a wrong order drops the levers
  EXPECT_EQ(renderer.color, kWhite);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(LeversPanel, TheCheckerWantsTheButtonsReferencesOnEveryLeverAndTheButtonsOwnParts) {
  WorkshopLevel level("empty.scene.json");
  // Both objects carry the same component type, but the fields it requires depend on the tag: L is
  // checked as a lever, B as the check button.
  const auto result = engine::LoadSceneText(R"({"objects":[
      {"name":"L","tag":"Lever","components":[{"type":"Levers","leverID":1,
        "SFXssubirPalanca":["sounds/raiseA.wav"],"SFXContador":"sounds/counter.wav"}]},
      {"name":"B","tag":"CheckButton","components":[{"type":"Levers"}]}]})",
                                            "t.scene.json", "T", &level.store);
  std::string all;
  for (const auto& problem : result.problems) all += problem.ToString() + "\n";
  // One load must report all of these, so the checker has to go on after its first problem.
  for (const char* expected : {"L › Levers.buttonAnimator: a lever must name the check button's AnimationController",
                               "L › Levers.SFXssubirPalanca: a shuffled lever sound needs at least 2 clips",
                               "B › Levers.buttonRenderer: the check button's object needs a renderer",
                               "B › Levers.buttonAnimator: the check button's object needs an AnimationController",
                               "B › Levers.SFXcorrecto", "B › Levers.SFXfallo", "B › Levers.SFXContadorClick"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
}

}  // namespace
