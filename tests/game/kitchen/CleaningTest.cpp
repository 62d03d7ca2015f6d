// The cleaning puzzle: brush discs on the mask, the mask copy, the tutorial and dialogue
// gates, the completion scan on release, the sounds and the checker's brush limits.
#include <string>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/Scripts/Dialogues/SO_Dialogue.h"
#include "game/Scripts/Puzzles/Cleaning/Cleaning.h"
#include "game/Scripts/Puzzles/Cleaning/CleaningMask.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "tests/game/kitchen/KitchenLevel.h"

namespace {

using kitchentest::KitchenLevel;

// Texels are compared with these for exact equality in all four channels, so a nearly black or
// slightly transparent texel does not count as painted.
const engine::Color kBlack{0, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

// One stroke on a white 16 x 16 mask. The count gives the disc's area and maxAt its upper reach,
// which together tell a clamped disc from a shifted one.
struct DiscCase {
  const char* name;
  engine::Vector2 uv;
  int brushSize;
  int painted;                // texels that turned black
  std::pair<int, int> maxAt;  // the largest column and row painted
};

class BrushDisc : public testing::TestWithParam<DiscCase> {};

// Paints once, then scans the whole mask. The maxima start at -1, so a stroke that paints nothing
// reports (-1, -1) and can't pass for one that painted texel (0, 0).
TEST_P(BrushDisc, PaintsTheDiscAroundTheTexelAndSquashesItOnTheBorder) {
  engine::Texture mask(16, 16, kWhite);
  cleaning::PaintDisc(mask, GetParam().uv, cleaning::BrushRadius(GetParam().brushSize), kBlack);
  int painted = 0, maxColumn = -1, maxRow = -1;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (mask.GetPixel(x, y) == kBlack) {
        ++painted;
        maxColumn = std::max(maxColumn, x);
        maxRow = std::max(maxRow, y);
      }
  EXPECT_EQ(painted, GetParam().painted);
  EXPECT_EQ(std::make_pair(maxColumn, maxRow), GetParam().maxAt);
}

// uv 0.5 falls on texel 8 of 16. Sizes 4 and 5 both give radius 2, whose rows hold 1 + 3 + 5 + 3 +
// 1 = 13 texels and end at 8 + 2 = 10. In the corner only the quarter with offsets of 0 or more
// adds texels, 3 + 2 + 1 = 6. uv 1 would be texel 16 and is held at 15.
INSTANTIATE_TEST_SUITE_P(Cleaning, BrushDisc,
                         testing::Values(DiscCase{"Size1OneTexel", {0.5f, 0.5f}, 1, 1, {8, 8}},
                                         DiscCase{"Size4Radius2", {0.5f, 0.5f}, 4, 13, {10, 10}},
                                         DiscCase{"Size5SameDisc", {0.5f, 0.5f}, 5, 13, {10, 10}},
                                         // At (0, 0) the offsets below 0 land on column 0 and row 0.
                                         DiscCase{"CornerSquashed", {0, 0}, 5, 6, {2, 2}},
                                         DiscCase{"FarCornerClamped", {1, 1}, 1, 1, {15, 15}},
                                         DiscCase{"Size500CoversAll", {0.5f, 0.5f}, 500, 256, {15, 15}}),
                         [](const testing::TestParamInfo<DiscCase>& info) { return std::string(info.param.name); });

// The one faulty texel is the last one, so a scan that stops short of the final row or column
// fails here, as does one that ignores alpha.
TEST(CleaningMask, OnlyOpaqueBlackEverywhereCountsAsClean) {
  engine::Texture mask(3, 3, kBlack);
  EXPECT_TRUE(cleaning::IsFullyBlack(mask));
  mask.SetPixel(2, 2, engine::Color(0, 0, 0, 0.99f));
  EXPECT_FALSE(cleaning::IsFullyBlack(mask));
}

// Opens the puzzle through the manager, with a frame before it and one after. The tutorial is then
// showing and blocks painting, so a test that needs to paint must call ExitTutorial first.
struct CleaningLevel : KitchenLevel {
  CleaningLevel() : KitchenLevel("cleaning.scene.json") {
    RunFrames(1);
    Get<PuzzleManager>("puzzles").StartPuzzle(&Get<PuzzleSettings>("cleaningSettings"));
    RunFrames(1);
  }
  Cleaning& cleaning() { return Get<Cleaning>("cleaning"); }
  engine::AudioSource& rubbing() { return Get<engine::AudioSource>("rubbing"); }
  // Counts on the puzzle's own mask copy, not on the texture asset it was made from.
  int BlackTexels() {
    int count = 0;
    for (const engine::Color& texel : cleaning().maskTexture->GetPixels()) count += texel == kBlack ? 1 : 0;
    return count;
  }
};

// Follows one mask through a blocked press, a real stroke, a drag and a release. The material must
// hold the same copy that gets painted, or the strokes would never show on the surface.
TEST(CleaningPuzzle, PaintsACopyOfTheMaskUnderTheFingerOnceTheTutorialIsClosed) {
  CleaningLevel level;
  const auto designers = level.Asset<engine::Texture>("art/first.png");
  ASSERT_NE(level.cleaning().maskTexture.get(), designers.get());
  const auto material = level.Asset<engine::Material>("materials/dirt.material.json");
  EXPECT_EQ(material->GetTexture("_mask").get(), level.cleaning().maskTexture.get());
  EXPECT_EQ(level.cleaning().maskTexture->Width(), 4);
  ASSERT_TRUE(level.Get<GameManager>("game").tutorialShowing);  // asked for on the first opening

  level.PressAt({-3.5f, -3.5f});  // the tutorial shows: the press plays the sound, paints nothing
  EXPECT_TRUE(level.rubbing().IsPlaying());
  EXPECT_FALSE(level.cleaning().isPainting);
  EXPECT_EQ(level.BlackTexels(), 0);
  level.Release();
  EXPECT_FALSE(level.rubbing().IsPlaying());
  EXPECT_TRUE(level.Logged("no black"));  // the release scans whatever shows

  level.Get<GameManager>("game").ExitTutorial();
  level.PressAt({-3.5f, -3.5f});  // texel (0, 0); r = 1 reaches (1, 0) and (0, 1)
  EXPECT_TRUE(level.cleaning().isPainting);
  EXPECT_EQ(level.BlackTexels(), 3);
  EXPECT_EQ(level.cleaning().maskTexture->GetPixel(1, 0), kBlack);
  level.MoveTo({3.5f, 3.5f});  // rubbing on: the far corner too
  EXPECT_EQ(level.cleaning().maskTexture->GetPixel(3, 3), kBlack);
  // Three texels at each of two opposite corners: the drag paints where the pointer lands and
  // fills nothing in between.
  EXPECT_EQ(level.BlackTexels(), 6);
  level.Release();
  EXPECT_FALSE(level.cleaning().isPainting);
  // The shared asset must stay red throughout; painting it directly would leave the dirt already
  // rubbed off for whoever uses it next.
  for (const engine::Color& texel : designers->GetPixels()) ASSERT_EQ(texel, engine::Color(1, 0, 0, 1));
  EXPECT_FALSE(level.Logged("Finished puzzle"));
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(CleaningPuzzle, TheReleaseOverACleanSurfaceEndsThePuzzleAndThenNoSoundOrScanFollows) {
  CleaningLevel level;
  level.Get<GameManager>("game").ExitTutorial();
  // Radius 250 blackens all 4 x 4 texels with a single press, so the rest of the test is about
  // when completion is noticed.
  level.cleaning().brushSize = 500;
  level.rubbing().SetMute(true);  // so that the end clip is a burst of its own
  level.PressAt({0, 0});
  level.RunFrames(10);  // held over a surface already clean: not finished yet
  EXPECT_EQ(level.BlackTexels(), 16);
  EXPECT_FALSE(level.Logged("Finished puzzle"));
  // Taken before the release, because the release is what starts the end clip.
  const int soundsBefore = level.VoiceSounds();
  level.Release();
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_TRUE(level.cleaning().Terminado);
  EXPECT_TRUE(level.cleaning().completed);
  level.RunFrames(10);
  EXPECT_GT(level.VoiceSounds(), soundsBefore);  // the end clip

  level.PressAt({0, 0});  // finished: no sound, no scan
  EXPECT_FALSE(level.rubbing().IsPlaying());
  level.Release();
  // The count is still 1, so a second release over the clean surface neither ends the puzzle again
  // nor logs it twice.
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(CleaningPuzzle, ADialogueStopsThePaintingButNotTheSound) {
  CleaningLevel level;
  // With the tutorial out of the way, the dialogue alone can be what stops the paint.
  level.Get<GameManager>("game").ExitTutorial();
  const engine::Asset<DialogueData> dialogue{"dialogues/salt.dialogue.json",
                                             level.Asset<DialogueData>("dialogues/salt.dialogue.json")};
  level.Get<GameManager>("game").TriggerDialogue(dialogue);
  level.PressAt({0, 0});
  EXPECT_TRUE(level.rubbing().IsPlaying());
  EXPECT_EQ(level.BlackTexels(), 0);
  level.Release();
}

class BrushLimits : public testing::TestWithParam<const char*> {};

// Edits the scene text in memory and loads it again with the level's asset store. The search text
// must match the fixture exactly, since replace throws when find comes back with npos. Exactly one
// problem is expected, so a bad size must not set off further messages.
TEST_P(BrushLimits, AreRejectedWithALocatedLine) {
  KitchenLevel level("cleaning.scene.json");
  std::string text = gametest::ReadText(level.content / "cleaning.scene.json");
  const std::string from = "\"brushSize\": 3";
  text.replace(text.find(from), from.size(), std::string("\"brushSize\": ") + GetParam());
  const auto result = engine::LoadSceneText(text, "scenes/cleaning.scene.json", "cleaning", &level.store);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_THAT(result.problems[0].ToString(),
              testing::AllOf(testing::StartsWith("scenes/cleaning.scene.json:"),
                             testing::HasSubstr("CleaningPuzzle (@cleaning) › Cleaning.brushSize")));
}

// 0 and 501 lie just outside the sizes 1 and 500 used in the disc cases above; -4 covers a
// negative size.
INSTANTIATE_TEST_SUITE_P(Cleaning, BrushLimits, testing::Values("0", "501", "-4"));

}  // namespace
