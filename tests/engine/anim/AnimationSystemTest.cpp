// The animation step in a running world: controllers loaded through the store move objects,
// switch active flags and set colours frame by frame.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/base/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/level/SceneLoader.h"
#include "engine/render/RendererComponent.h"
#include "engine/ui/UIComponents.h"

namespace engine {
namespace {

const std::string kAnimationStore = std::string(TEST_SOURCE_DIR) + "/fixtures/anim/store";

// Sets the "go" trigger from OnFrame (frame step 6) when asked, and notes the state it saw then.
class Poke : public Component {
 public:
  bool fire = false;
  std::string stateSeen;
  static constexpr auto fields = Fields(Runtime("fire", &Poke::fire));
  void OnFrame() override {
    auto* animator = object().GetComponent<AnimationController>();
    // Read before the trigger is set and before this frame's animation step, so it is the state
    // the previous frame ended in.
    stateSeen = animator->CurrentStateName();
    if (fire) animator->SetTrigger("go");
    // Cleared after use: one request sets the trigger in one frame only.
    fire = false;
  }
};

class Animated : public testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Register<AnimationController>("AnimationController");
    ComponentRegistry::Register<Poke>("Poke");
    world.AddSystem(animation);
  }

  // Any problem fails the test, even when a scene was still produced. The ASSERT leaves only this
  // helper, not the test that called it. Components are reached through the world afterwards,
  // since the scene is moved into it.
  void Load(const std::string& text) {
    SceneLoadResult result = LoadSceneText(text, "t.scene.json", "T", &store);
    for (const Problem& problem : result.problems) ADD_FAILURE() << problem.ToString();
    ASSERT_TRUE(result.scene);
    world.SetScene(std::move(result.scene));
  }
  // A path that finds nothing gives the first root instead of null, so a misspelt name yields the
  // root. Tests that need to know whether an object exists call FindChild themselves.
  SceneObject& Object(const char* path) {
    SceneObject* found = world.scene()->roots().front()->FindChild(path);
    return found ? *found : *world.scene()->roots().front();
  }
  AnimationController& Animator() { return *Object("").GetComponent<AnimationController>(); }

  // Declared before the world so that it is destroyed after it: members go in reverse order.
  AssetStore store{kAnimationStore};
  World world;
  AnimationSystem animation;
};

// Hand starts at (9, 9, 9) and Light inactive, values the clip does not leave in place, so a track
// that was never applied shows up in the first comparisons.
constexpr const char* kMoverScene = R"({ "objects": [ { "name": "Mover", "id": "mover",
  "components": [ { "type": "AnimationController", "controller": "controllers/mover.controller.json" },
                  { "type": "Poke" } ],
  "children": [ { "name": "Arm", "children": [ { "name": "Hand", "position": [9, 9, 9] } ] },
                { "name": "Light", "active": false } ] } ] })";

struct MoverFrame {
  const char* state;
  float handX, handY;
  bool lightActive;
};

TEST_F(Animated, MovesAChildAndSwitchesAnActiveFlagFrameByFrame) {
  // Four frames of 0.25 s make up the clip's one second. Hand moves by (1, 0.5) in each, so frame
  // 1 shows (1, 0.5) and frame 4 shows (4, 2). These steps are exact in binary, so the positions
  // can be compared without a tolerance.
  world.clock().SetFixedFrameTime(0.25);
  Load(kMoverScene);
  Object("").GetComponent<Poke>()->fire = true;
  // The trigger set in OnFrame of frame 1 starts Move in that frame's animation step; at exit
  // time 1 (frame 4 played the clip through) Move goes back to Rest, which animates nothing.
  const std::vector<MoverFrame> expected = {
      {"Move", 1, 0.5f, false}, {"Move", 2, 1, true}, {"Move", 3, 1.5f, true},
      {"Move", 4, 2, true},     {"Rest", 4, 2, true}, {"Rest", 4, 2, true},
  };
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    world.RunFrame(0.25);
    SCOPED_TRACE("frame " + std::to_string(frame + 1));
    EXPECT_EQ(Animator().CurrentStateName(), expected[frame].state);
    EXPECT_EQ(Object("Hand").transform().localPosition(), Vector3(expected[frame].handX, expected[frame].handY, 0));
    EXPECT_EQ(Object("Light").activeSelf(), expected[frame].lightActive);
  }
  // Frame 6 runs OnFrame before its animation step and so sees Rest, which frame 5 had entered.
  EXPECT_EQ(Object("").GetComponent<Poke>()->stateSeen, "Rest");
}

TEST_F(Animated, BoolHoldsTheClipUntilCleared) {
  world.clock().SetFixedFrameTime(0.25);
  Load(kMoverScene);
  Animator().SetBool("hold", true);
  Animator().SetTrigger("go");
  // Eight frames are 2 s, twice the clip's length: without "hold" Move would have left for Rest in
  // the fifth. Hand staying at (4, 2, 0) shows that the clip rests on its last values and does not
  // start over.
  for (int frame = 0; frame < 8; ++frame) world.RunFrame(0.25);
  EXPECT_EQ(Animator().CurrentStateName(), "Move");
  EXPECT_TRUE(Animator().GetBool("hold"));
  EXPECT_EQ(Object("Hand").transform().localPosition(), Vector3(4, 2, 0));
  Animator().SetBool("hold", false);
  world.RunFrame(0.25);
  EXPECT_EQ(Animator().CurrentStateName(), "Rest");
}

TEST_F(Animated, UnknownParameterIsOneErrorLineAndChangesNothing) {
  world.clock().SetFixedFrameTime(0.25);
  Load(kMoverScene);
  LogCapture log;
  Animator().SetTrigger("hold");  // a bool, not a trigger
  // Names are case sensitive: the controller has a "go", but it is a trigger and spelt in lower
  // case.
  Animator().SetBool("Go", true);
  // Both lines are there before any frame has run, so the calls themselves report the error. The
  // count is checked again after a frame to show that the step adds nothing.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text,
            "Mover (@mover): AnimationController (controllers/mover.controller.json) has no trigger \"hold\"");
  EXPECT_EQ(log.Lines()[1].text,
            "Mover (@mover): AnimationController (controllers/mover.controller.json) has no bool \"Go\"");
  world.RunFrame(0.25);
  EXPECT_EQ(Animator().CurrentStateName(), "Rest");
  EXPECT_FALSE(Animator().GetBool("hold"));
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(Animated, WithoutAControllerLoadsAndEachUseIsOneErrorLine) {
  Load(R"({ "objects": [ { "name": "Bare", "components": [ { "type": "AnimationController" } ] } ] })");
  // Capture starts after loading, so only the uses below are counted. Neither running a frame nor
  // asking for the state name logs; the one line comes from SetTrigger. It has no "(@id)" part
  // because this object has no id.
  LogCapture log;
  Animator().SetTrigger("go");
  world.RunFrame(0.02);
  EXPECT_EQ(Animator().CurrentStateName(), "");
  EXPECT_THAT(log.Texts(),
              testing::ElementsAre("Bare: AnimationController has no controller; cannot use trigger \"go\""));
}

TEST_F(Animated, DestroyedTargetIsSkipped) {
  world.clock().SetFixedFrameTime(0.25);
  Load(kMoverScene);
  Animator().SetTrigger("go");
  world.RunFrame(0.25);
  // Hand is a child of Arm and goes with it. The next frame still has both; the one after it is
  // the first to step the clip with its target gone.
  world.scene()->Destroy(Object("Arm"));
  world.RunFrame(0.25);  // the destruction takes effect at the end of this frame
  world.RunFrame(0.25);
  // Asks the root directly, because Object would return the root here and hide that Hand is gone.
  EXPECT_EQ(world.scene()->roots().front()->FindChild("Hand"), nullptr);
  EXPECT_TRUE(Object("Light").activeSelf());
}

TEST_F(Animated, InactiveOrDisabledControllersDoNotAdvance) {
  world.clock().SetFixedFrameTime(0.25);
  Load(kMoverScene);
  Animator().SetTrigger("go");
  // The trigger is already set when the controller is disabled and has to survive both idle
  // frames. The first frame with the controller enabled and its object active then starts Move,
  // with Hand at (1, 0.5, 0), one step in: the skipped time is not caught up.
  Animator().SetEnabled(false);
  world.RunFrame(0.25);
  EXPECT_EQ(Animator().CurrentStateName(), "Rest");
  Animator().SetEnabled(true);
  Object("").SetActive(false);
  world.RunFrame(0.25);
  EXPECT_EQ(Animator().CurrentStateName(), "Rest");
  Object("").SetActive(true);
  world.RunFrame(0.25);
  EXPECT_EQ(Animator().CurrentStateName(), "Move");
  EXPECT_EQ(Object("Hand").transform().localPosition(), Vector3(1, 0.5f, 0));
}

TEST_F(Animated, SetsImageSpriteAndMaterialColours) {
  world.clock().SetFixedFrameTime(0.5);
  Load(R"({ "objects": [ { "name": "Painter", "components": [
    { "type": "AnimationController", "controller": "controllers/paint.controller.json" } ],
    "children": [ { "name": "Panel" }, { "name": "Sprite" } ] } ] })");
  // The components are added after loading but before the first frame, and the tracks still find
  // them, since targets are looked up when the animation steps. The cast matches the type passed
  // to AddComponent.
  auto& image = static_cast<ImageElement&>(*Object("Panel").AddComponent(TypeOf<ImageElement>()));
  auto& sprite = static_cast<SpriteRenderer&>(*Object("Sprite").AddComponent(TypeOf<SpriteRenderer>()));
  // The "_Tint" track writes into a material, so the sprite needs one; no shader is required to
  // store and read back a colour.
  sprite.SetMaterial(std::make_shared<Material>(nullptr));
  LogCapture log;
  world.RunFrame(0.5);
  EXPECT_EQ(image.color, Color(0.5f, 0.25f, 0, 0.5f));
  EXPECT_EQ(sprite.color, Color(0.5f, 0.5f, 1, 0.5f));
  EXPECT_EQ(sprite.GetMaterial()->GetColor("_Tint"), Color(0, 0.5f, 0, 1));
  // The track whose object does not exist: one line when the targets are looked up.
  EXPECT_THAT(log.Texts(), testing::ElementsAre(testing::HasSubstr("no object \"Nobody\"")));
  world.RunFrame(0.5);
  // A second frame adds no line: the missing object is not looked up and reported anew each frame.
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The game's fade: the camera jumps 1.5 s after setting "fade"; the screen must be fully
// black on that frame, whatever the frame time, and clear again afterwards.
TEST(SharedFade, CoversTheScreenOnTheFrameOfTheJump) {
  ComponentRegistry::Register<AnimationController>("AnimationController");
  for (const double dt : {0.02, 1.0 / 30, 0.1}) {
    SCOPED_TRACE("dt " + std::to_string(dt));
    // Store, world and animation system are new for each frame time, so the clock and the
    // controller's state do not carry over.
    AssetStore store(TEST_CONTENT_DIR);
    World world;
    AnimationSystem animation;
    world.AddSystem(animation);
    world.clock().SetFixedFrameTime(dt);
    SceneLoadResult result = LoadSceneText(R"({ "objects": [ { "name": "Fade", "components": [
      { "type": "AnimationController", "controller": "controllers/fade.controller.json" } ] } ] })",
                                           "t.scene.json", "T", &store);
    for (const Problem& problem : result.problems) ADD_FAILURE() << problem.ToString();
    ASSERT_TRUE(result.scene);
    world.SetScene(std::move(result.scene));
    SceneObject& fade = *world.scene()->roots().front();
    auto& image = static_cast<ImageElement&>(*fade.AddComponent(TypeOf<ImageElement>()));
    auto& animator = *fade.GetComponent<AnimationController>();
    world.RunFrame(dt);
    EXPECT_EQ(image.color, Color(0, 0, 0, 0));
    animator.SetTrigger("fade");
    // The fade starts in the next frame, at now + dt, and the jump comes 1.5 s later: 75 more
    // frames at 0.02, 45 at 1/30, 15 at 0.1. As 1.5 is a whole number of frames each time,
    // rounding in the summed clock could put the last one just short; taking off 1e-9 keeps the
    // loop from running one frame too many.
    const double jumpAt = world.clock().Seconds() + dt + 1.5 - 1e-9;
    world.RunFrame(dt);
    EXPECT_EQ(animator.CurrentStateName(), "FadeOut");
    // Alpha rises evenly from 0 at a rate that fills the screen in 1.25 s: the first step gives
    // 0.016 at a dt of 0.02 and 0.08 at 0.1. That leaves a margin before the jump at 1.5 s.
    EXPECT_NEAR(image.color.w, dt / 1.25, 1e-5);
    float lowestBeforeJump = 1;
    while (world.clock().Seconds() < jumpAt) {
      world.RunFrame(dt);
      // The lowest alpha of the frames up to the jump must stay above 0, which rules out a fade
      // that clears the screen early and darkens it again.
      lowestBeforeJump = std::min(lowestBeforeJump, image.color.w);
    }
    EXPECT_EQ(image.color.w, 1.0f) << animator.CurrentStateName();
    EXPECT_GT(lowestBeforeJump, 0.0f);
    while (world.clock().Seconds() < jumpAt + 1.6) world.RunFrame(dt);
    // 1.6 s after the jump the controller must be back in Idle with the image fully clear, ready
    // for another fade.
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(image.color, Color(0, 0, 0, 0));
  }
}

}  // namespace
}  // namespace engine
