/*
 * Checks where UI rects land on screen, which element a tap reaches and what its actions do, from
 * JSON scenes loaded into a running session. A tap goes in as input, the world runs a frame, and
 * the outcome is read from a TapCounter: its operations record what buttons called, while
 * pressesSeen records presses that got past the UI to the scene. The two together tell a press
 * that was swallowed from one that was passed on. Faulty actions are checked at load instead,
 * through the problems the loader returns, and scripted input is checked to find its target by
 * object id.
 */
#include "engine/ui/UISystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

namespace engine {
namespace {

using test::TapCounter;
using test::UIScene;
using testing::HasSubstr;

// 960 x 540 screen, 1920 x 1080 canvas: one reference pixel is half a screen pixel.
constexpr const char* kLayoutScene = R"([
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "id": "panel",
     "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-200, -100]}],
     "children": [
       {"name": "Corner", "id": "corner", "components": [{"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                                          "pivot": [1, 1], "position": [-20, -20], "size": [200, 100]}]},
       {"name": "Group", "children": [
         {"name": "Low", "id": "low", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                                      "pivot": [0, 0], "size": [100, 100]}]}]},
       {"name": "Centre", "id": "centre", "components": [{"type": "UIRect", "position": [40, -20], "size": [100, 50]}]}]}]},
  {"name": "Small", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
    {"name": "Box", "id": "box", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                                 "pivot": [0, 0], "position": [100, 100], "size": [100, 100]}]}]}
])";

// Expected values are screen pixels with the origin at the bottom left. The first canvas has scale
// 0.5: the panel is 1920 - 200 = 1720 reference pixels wide, so 860 on screen, centred from 50 to
// 910. The corner's top right is the panel's (910, 515) moved by -20 * 0.5 = -10 to (900, 505),
// and its 200 x 100 size becomes 100 x 50. The second canvas has scale 540 / 720 = 0.75, which
// takes 100 to 75.
TEST(UILayout, NestedRectsLandInTheirParentsAtTheCanvasScale) {
  UIScene ui;
  ASSERT_TRUE(ui.Load(kLayoutScene));
  struct Case {
    const char* id;
    ScreenRect expected;
  };
  const Case cases[] = {
      {"panel", {{50, 25}, {910, 515}}},           // stretched, inset 100 x 50 reference pixels
      {"corner", {{800, 455}, {900, 505}}},        // pinned to the panel's top-right corner
      {"low", {{50, 25}, {100, 75}}},              // through an object without a rect
      {"centre", {{475, 247.5f}, {525, 272.5f}}},  // offset from the panel's centre
      {"box", {{75, 75}, {150, 150}}},             // another canvas: 720 reference pixels high
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ScreenRect rect = ui.RectOf(c.id);
    EXPECT_FLOAT_EQ(rect.min.x, c.expected.min.x);
    EXPECT_FLOAT_EQ(rect.min.y, c.expected.min.y);
    EXPECT_FLOAT_EQ(rect.max.x, c.expected.max.x);
    EXPECT_FLOAT_EQ(rect.max.y, c.expected.max.y);
  }
  ui.world.SetScreenSize({1920, 1080});  // the layout follows the screen at once
  // At scale 1 the panel's right edge is 1920 - 100 = 1820; less the offset of 20 and the width of
  // 200 that gives 1600. No frame has run since the resize.
  EXPECT_FLOAT_EQ(ui.RectOf("corner").min.x, 1600);
}

// Shared by several tests, so moving a rect changes the points they tap. At scale 0.5 around the
// screen centre (480, 270), Start covers (230, 245) to (330, 295), and Panel, Glass and Off are
// the same size, centred on (680, 270), (480, 420) and (480, 120). Off has no image, so nothing
// but its disabled button could stop a tap there.
constexpr const char* kTapScene = R"([
  {"name": "Room", "id": "room", "components": [{"type": "TapCounter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Start", "id": "start", "components": [
      {"type": "UIRect", "position": [-400, 0], "size": [200, 100]},
      {"type": "ButtonElement", "onTap": [
        {"target": "@room:TapCounter", "operation": "Add"},
        {"target": "@room:TapCounter", "operation": "AddAmount", "argument": 5},
        {"target": "@room:TapCounter", "operation": "Say", "argument": "hello"}]}]},
    {"name": "Panel", "id": "panel", "components": [
      {"type": "UIRect", "position": [400, 0], "size": [200, 100]}, {"type": "ImageElement"}]},
    {"name": "Glass", "id": "glass", "components": [
      {"type": "UIRect", "position": [0, 300], "size": [200, 100]}, {"type": "ImageElement", "blocksTaps": false}]},
    {"name": "Off", "id": "off", "components": [
      {"type": "UIRect", "position": [0, -300], "size": [200, 100]},
      {"type": "ButtonElement", "interactable": false, "onTap": [{"target": "@room:TapCounter", "operation": "Add"}]}]}]}
])";

// One tap and who should get it. Adds 1 with no press seen means a button took it, 0 and 1 means
// it fell through to the scene, and 0 and 0 means an image swallowed it.
struct TapCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
  // digits and underscores.
  const char* what;
  Vector2 point;  // screen pixels of a 960 x 540 screen
  int adds;
  int pressesSeen;
};

class Taps : public testing::TestWithParam<TapCase> {};

TEST_P(Taps, ReachButtonsOrTheSceneBelow) {
  UIScene ui;
  ASSERT_TRUE(ui.Load(kTapScene));
  ui.Tap(GetParam().point);
  const TapCounter& room = ui.Get<TapCounter>("room");
  EXPECT_EQ(room.adds, GetParam().adds);
  EXPECT_EQ(room.pressesSeen, GetParam().pressesSeen);
  // Start has three actions, and Add is only the first. An amount of exactly 5 and the word
  // "hello" show that the other two ran with their arguments, and AddAmount just once.
  if (GetParam().adds > 0) {
    EXPECT_EQ(room.amount, 5);
    EXPECT_EQ(room.said, "hello");
  }
}

// The edge cases lie one pixel either side of Start's left border at x = 230: 231 hits and 229
// misses.
INSTANTIATE_TEST_SUITE_P(UI, Taps,
                         testing::Values(TapCase{"button", {280, 270}, 1, 0}, TapCase{"buttonEdge", {231, 246}, 1, 0},
                                         TapCase{"justOutsideTheButton", {229, 270}, 0, 1},
                                         TapCase{"blockingImage", {680, 270}, 0, 0},
                                         TapCase{"imageThatLetsTapsThrough", {480, 420}, 0, 1},
                                         TapCase{"buttonNotInteractable", {480, 120}, 0, 1},
                                         TapCase{"nothing", {480, 270}, 0, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

// Tells the press frame from the release frame: the actions run at 0.04, whereas waiting for the
// release would record 0.06. The tolerance absorbs rounding in the summed frame times.
TEST(UITaps, ButtonActionsRunAtTheClockOfThePressFrame) {
  UIScene ui;
  ASSERT_TRUE(ui.Load(kTapScene));
  ui.world.RunFrame(0.02);
  ui.Tap({280, 270});  // pressed in the second frame, whose clock reads 0.04
  EXPECT_NEAR(ui.Get<TapCounter>("room").addedAt, 0.04, 1e-9);
}

// Works down through overlapping buttons by hiding them one after another. Over and Under share
// the rect around (480, 370). Parent covers (405, 195) to (555, 345), and First and Second both
// cover (455, 245) to (505, 295) inside it, so (480, 330) hits Parent alone.
TEST(UITaps, TheTopmostElementTakesTheTapAndHiddenPanelsNone) {
  UIScene ui;
  ASSERT_TRUE(ui.Load(R"([
    {"name": "Room", "id": "room", "components": [{"type": "TapCounter"}]},
    {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
      {"name": "Over", "id": "over", "components": [{"type": "UIRect", "position": [0, 200], "size": [100, 100]},
        {"type": "ButtonElement", "onTap": [{"target": "@room:TapCounter", "operation": "Say", "argument": "top canvas"}]}]}]},
    {"name": "Bottom", "components": [{"type": "Canvas"}], "children": [
      {"name": "Under", "components": [{"type": "UIRect", "position": [0, 200], "size": [100, 100]},
        {"type": "ButtonElement", "onTap": [{"target": "@room:TapCounter", "operation": "Say", "argument": "bottom canvas"}]}]},
      {"name": "Parent", "id": "parent", "components": [{"type": "UIRect", "size": [300, 300]},
        {"type": "ButtonElement", "onTap": [{"target": "@room:TapCounter", "operation": "Say", "argument": "parent"}]}],
       "children": [
        {"name": "First", "components": [{"type": "UIRect", "size": [100, 100]},
          {"type": "ButtonElement", "onTap": [{"target": "@room:TapCounter", "operation": "Say", "argument": "first"}]}]},
        {"name": "Second", "id": "second", "components": [{"type": "UIRect", "size": [100, 100]},
          {"type": "ButtonElement", "onTap": [{"target": "@room:TapCounter", "operation": "Say", "argument": "second"}]}]}]}]}
  ])"));
  TapCounter& room = ui.Get<TapCounter>("room");
  ui.Tap({480, 370});
  EXPECT_EQ(room.said, "top canvas");  // the higher sortingOrder, though earlier in the scene
  ui.Tap({480, 270});
  EXPECT_EQ(room.said, "second");  // the later sibling
  ui.world.scene()->FindById("second")->SetActive(false);
  ui.Tap({480, 270});
  EXPECT_EQ(room.said, "first");
  ui.Tap({480, 330});
  EXPECT_EQ(room.said, "parent");  // outside the children
  ui.world.scene()->FindById("parent")->SetActive(false);
  // Clears "parent" left by the previous tap; otherwise the next check could not tell an old value
  // from a new call.
  room.said.clear();
  ui.Tap({480, 270});
  // First is still active itself, but its parent is not, and that is enough to keep it from taking
  // the tap.
  EXPECT_EQ(room.said, "");
  // Of the five taps only the last reached the scene; the first four were each taken by a button.
  EXPECT_EQ(room.pressesSeen, 1);
}

// The missing target belongs to the first action on purpose: the shelf's count can rise only if
// the button carries on after a failure.
TEST(UITaps, AGoneTargetLogsOneLineAndTheOtherActionsRun) {
  UIScene ui;
  ASSERT_TRUE(ui.Load(R"([
    {"name": "Room", "id": "room", "components": [{"type": "TapCounter"}]},
    {"name": "Shelf", "id": "shelf", "components": [{"type": "TapCounter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Start", "id": "start", "components": [{"type": "UIRect"}, {"type": "ButtonElement", "onTap": [
        {"target": "@room:TapCounter", "operation": "Add"},
        {"target": "@shelf:TapCounter", "operation": "Add"}]}]}]}
  ])"));
  ui.world.scene()->Destroy(*ui.world.scene()->FindById("room"));
  ui.world.RunFrame(0.02);
  // Capturing starts after the destruction and its frame, so the single line expected below comes
  // from the tap.
  LogCapture log;
  ui.Tap({480, 270});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  // The text names the object, its id, the component and the index of the action, so a scene's
  // author can find the entry. The escape is the arrow-like separator between object and
  // component.
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("Start (@start) \u203a ButtonElement.onTap[0].target"));
  EXPECT_EQ(ui.Get<TapCounter>("shelf").adds, 1);
}

// The JSON of one faulty action, and a part of the message it must produce.
struct BadAction {
  const char* action;
  const char* message;
};

class ButtonCheck : public testing::TestWithParam<BadAction> {};

TEST_P(ButtonCheck, ReportsALocatedProblemAtLoad) {
  // Never loads a scene. It is here because building it registers the component types, TapCounter
  // among them, and supplies the asset store.
  test::UIScene ui;
  const std::string scene = std::string(R"({"objects": [
    {"name": "Room", "id": "room", "components": [{"type": "TapCounter"}]},
    {"name": "Start", "id": "start", "components": [{"type": "ButtonElement", "onTap": [
      {"target": "@room:TapCounter", "operation": "Add"},
      )") + GetParam().action +
                            "]}]}]}";
  // Calls the loader directly because UIScene::Load turns each problem into a test failure.
  SceneLoadResult result = LoadSceneText(scene, "ui.scene.json", "UI", &ui.store);
  // Must stop the test on any other count, since the checks below read the first entry.
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].file, "ui.scene.json");
  EXPECT_EQ(result.problems[0].line, 5);
  EXPECT_THAT(result.problems[0].message, HasSubstr(GetParam().message));
}

// Covers an unknown operation, an argument of the wrong kind and an argument where none is taken.
// The first message lists TapCounter's operations in the order it declares them, so adding one
// there changes this text.
INSTANTIATE_TEST_SUITE_P(
    UI, ButtonCheck,
    testing::Values(
        BadAction{R"({"target": "@room:TapCounter", "operation": "Nope"})",
                  "Start (@start) \u203a ButtonElement.onTap[1].operation: TapCounter has no operation \"Nope\" "
                  "(its operations: Add, AddAmount, Say)"},
        BadAction{R"({"target": "@room:TapCounter", "operation": "AddAmount", "argument": "five"})",
                  "onTap[1].argument: \"AddAmount\" takes an argument of kind int"},
        BadAction{R"({"target": "@room:TapCounter", "operation": "Add", "argument": 3})",
                  "onTap[1].argument: \"Add\" takes no argument"}));

// Start lies -400 reference pixels from the centre, so its middle is 480 - 200 = 280. Room has no
// rect, and so gives no position.
TEST(UIScripts, TapAtAUIObjectPressesTheCentreOfItsRect) {
  UIScene ui;
  ASSERT_TRUE(ui.Load(kTapScene));
  const std::optional<Vector2> start = LocateUIObject(ui.world, *ui.world.scene()->FindById("start"));
  ASSERT_TRUE(start);
  EXPECT_EQ(*start, Vector2(280, 270));
  EXPECT_FALSE(LocateUIObject(ui.world, *ui.world.scene()->FindById("room")));

  ParsedInputScript parsed = ParseInputScript("2 tap @start\n", "t.input");
  ASSERT_TRUE(parsed.Ok());
  // The script knows only ids and asks this callback for a position. The callback dereferences the
  // lookup, so a script used here must name objects that exist in the scene.
  ScriptedInput script(
      parsed.events, [&](std::string_view id) { return LocateUIObject(ui.world, *ui.world.scene()->FindById(id)); },
      "t.input");
  // Frames count from 1, and each is fed before the world runs it, so the tap written for frame 2
  // is seen in that frame. Four frames leave room for the release as well.
  for (int frame = 1; frame <= 4; ++frame) {
    EXPECT_TRUE(script.FeedFrame(frame, ui.input).empty());
    ui.world.RunFrame(0.02);
  }
  EXPECT_EQ(ui.Get<TapCounter>("room").adds, 1);
  EXPECT_EQ(ui.Get<TapCounter>("room").pressesSeen, 0);
}

}  // namespace
}  // namespace engine
