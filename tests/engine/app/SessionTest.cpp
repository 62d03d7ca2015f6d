// The session: the real loop's systems in the frame order (the UI takes a tap before the scene's
// colliders see it), the world as the one current slot that the clock, the input, the assets,
// the screen size and the random source hang off, and Tick and Run that stop at the frame count.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/EngineComponents.h"
#include "engine/app/Session.h"
#include "engine/base/AssetStore.h"
#include "engine/camera/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/level/SceneLoader.h"

namespace engine {
namespace {

/// Counts its object's pointer presses and the button taps sent to it.
class PressCounter : public Component {
 public:
  int presses = 0, taps = 0;
  void OnPointerPress() override { ++presses; }
  void Tapped() { ++taps; }
  static constexpr auto operations = Operations(Operation("Tapped", &PressCounter::Tapped));
};

std::unique_ptr<Session> MakeSession(SessionOptions options = {.fixedFrameTime = 0.02}) {
  RegisterEngineComponents();
  ComponentRegistry::Register<PressCounter>("PressCounter");
  std::vector<std::string> problems;
  auto session = Session::Create(std::move(options), problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return session;
}

// A box in front of the main camera under the centre of the screen, and a button over the
// left half of the screen: the box's left side lies under the button.
constexpr const char* kButtonOverBox = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Box", "id": "box", "scale": [4, 4, 1],
   "components": [{"type": "BoxCollider"}, {"type": "PressCounter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Button", "components": [
      {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "size": [0, 0]},
      {"type": "ButtonElement", "onTap": [{"target": "@box:PressCounter", "operation": "Tapped"}]}]}]}]})";

TEST(Session, TheUITakesATapBeforeTheSceneSeesIt) {
  std::unique_ptr<Session> session = MakeSession();
  SceneLoadResult loaded = LoadSceneText(kButtonOverBox, "t.scene.json", "T", nullptr);
  ASSERT_TRUE(loaded.problems.empty()) << loaded.problems.front().ToString();
  session->world().SetScene(std::move(loaded.scene));
  const PressCounter& box = *session->world().scene()->FindById("box")->GetComponent<PressCounter>();

  for (const Vector2 point : {Vector2(620, 360), Vector2(660, 360)}) {  // left of the centre, then right
    session->input().PressButton(point);
    session->StepFrame(0.02);
    session->input().ReleaseButton();
    session->StepFrame(0.02);
  }
  EXPECT_EQ(box.taps, 1);
  EXPECT_EQ(box.presses, 1);  // only the press beside the button reached the collider
}

TEST(Session, ItsWorldIsTheCurrentOneAndEverySlotHangsOffIt) {
  AssetStore store(TEST_CONTENT_DIR);
  {
    std::unique_ptr<Session> session =
        MakeSession({.assets = &store, .fixedFrameTime = 0.25, .screenSize = {640, 480}, .seed = 11});
    World& world = session->world();
    EXPECT_EQ(World::Current(), &world);
    EXPECT_EQ(AssetStore::Current(), &store);
    EXPECT_EQ(Camera::ScreenSize(), Vector2(640, 480));
    session->input().PressButton(Vector2(3, 4));
    session->StepFrame(1);
    EXPECT_TRUE(Input::ButtonPressed("Fire1"));
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_DOUBLE_EQ(Time::Now(), 0.25);
    RandomSource seeded(11);
    EXPECT_EQ(Random::Range(0, 1000000), seeded.Range(0, 1000000));
  }
  EXPECT_EQ(World::Current(), nullptr);
  EXPECT_EQ(AssetStore::Current(), nullptr);
  EXPECT_FALSE(Input::ButtonPressed("Fire1"));
  EXPECT_EQ(Time::FrameCount(), 0);
  EXPECT_EQ(Camera::ScreenSize(), Vector2(1280, 720));
}

TEST(Session, WorldsGoneOutOfTurnLeaveTheOthersCurrent) {
  auto first = std::make_unique<World>();
  auto second = std::make_unique<World>();
  auto third = std::make_unique<World>();
  EXPECT_EQ(World::Current(), third.get());
  second.reset();
  EXPECT_EQ(World::Current(), third.get());
  third.reset();
  EXPECT_EQ(World::Current(), first.get());
  first.reset();
  EXPECT_EQ(World::Current(), nullptr);
}

TEST(Session, TickAndRunStopAtTheFrameCount) {
  std::unique_ptr<Session> ticked = MakeSession({.fixedFrameTime = 0.02, .frames = 3});
  int passes = 0;
  while (ticked->Tick()) ++passes;
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(ticked->world().clock().Frame(), 3);
  EXPECT_FALSE(ticked->Tick());
  ticked.reset();

  std::unique_ptr<Session> run = MakeSession({.fixedFrameTime = 0.02, .frames = 5});
  run->Run();
  EXPECT_EQ(run->world().clock().Frame(), 5);
  EXPECT_EQ(run->world().clock().Microseconds(), 100000);
}

}  // namespace
}  // namespace engine
