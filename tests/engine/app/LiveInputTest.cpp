/*
 * Feeds hand-made SDL events to a LiveInput and reads the result from an InputState, and checks
 * the window-to-game mapping on its own. Events go in through Handle with their frame number, and
 * the tests call BeginFrame before they ask the state what was pressed, held or released. The last
 * test also records a session as text, parses it and replays it into a second InputState, which
 * must agree with the live one frame by frame.
 */
#include "engine/app/LiveInput.h"

#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

// One case: a point in window units with y down, the window's size in those units and in pixels,
// and the game point expected with y up.
struct Mapping {
  const char* what;
  Vector2 window, windowSize, drawableSize;
  Vector2 game;  // for a 1280 x 720 game
};
class WindowToGame : public testing::TestWithParam<Mapping> {};
TEST_P(WindowToGame, GoesThroughTheLetterbox) {
  const Mapping& m = GetParam();
  const Vector2 game = WindowToGamePoint(m.window, m.windowSize, m.drawableSize, 1280, 720);
  EXPECT_NEAR(game.x, m.game.x, 1e-3f) << m.what;
  EXPECT_NEAR(game.y, m.game.y, 1e-3f) << m.what;
}
// For the bars above and below, a 640 x 600 window shows the game at half size, 640 x 360, which
// leaves 120 above and below; so window y 120 is the game's top edge, 720. A point in a bar is not
// clamped: x 0 with a 160 wide bar gives -160. A window of size zero must give (0, 0) and not a
// division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowToGame,
    testing::Values(Mapping{"top-left corner is y up", {0, 0}, {1280, 720}, {1280, 720}, {0, 720}},
                    Mapping{"high-DPI window, same units", {640, 180}, {1280, 720}, {2560, 1440}, {640, 540}},
                    Mapping{"bars left and right", {160, 720}, {1600, 720}, {1600, 720}, {0, 0}},
                    Mapping{"bars above and below", {640, 120}, {640, 600}, {640, 600}, {1280, 720}},
                    Mapping{"in a bar: outside the game", {0, 360}, {1600, 720}, {1600, 720}, {-160, 360}},
                    Mapping{"half-size window", {320, 180}, {640, 360}, {640, 360}, {640, 360}},
                    Mapping{"degenerate window", {10, 10}, {0, 0}, {0, 0}, {0, 0}}));

// SDL_Event is a union, so only the member that belongs to the type is filled. Any type but motion
// becomes a left button event.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x, event.motion.y = y, event.motion.which = which;
  } else {
    event.button.x = x, event.button.y = y, event.button.which = which, event.button.button = SDL_BUTTON_LEFT;
  }
  return event;
}
// SDL gives finger positions as fractions of the window from 0 to 1, with y down.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger, event.tfinger.x = x, event.tfinger.y = y;
  return event;
}
SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  return event;
}

class LiveEvents : public testing::Test {
 protected:
  // A 200 x 100 window showing a 200 x 100 game: only y flips.
  InputState state;
  // Declared after state, which its initialiser uses. The size scales finger fractions: (0.5,
  // 0.25) becomes window point (100, 25), then game point (100, 75).
  LiveInput input{state, [](Vector2 p) { return Vector2(p.x, 100 - p.y); }, [] { return Vector2(200, 100); }};
};

TEST_F(LiveEvents, MouseAndFirstFingerArePrimaryAndSyntheticMouseIsIgnored) {
  input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), 1);
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 25, SDL_TOUCH_MOUSEID), 1);  // made from the touch
  input.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), 1);                   // a second finger
  state.BeginFrame();
  EXPECT_TRUE(state.ButtonPressed("Fire1"));
  EXPECT_EQ(state.PointerPosition(), Vector2(100, 75));
  // Lifting the second finger must not release the button that the first still holds.
  input.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), 2);
  state.BeginFrame();
  EXPECT_TRUE(state.ButtonHeld("Fire1"));
  // Motion and lift fall in one frame, and both must show: x goes from 100 to 0.6 * 200 = 120, a
  // movement of 20.
  input.Handle(Finger(SDL_FINGERMOTION, 7, 0.6f, 0.25f), 3);
  input.Handle(Finger(SDL_FINGERUP, 7, 0.6f, 0.25f), 3);
  state.BeginFrame();
  EXPECT_TRUE(state.ButtonReleased("Fire1"));
  EXPECT_NEAR(state.PointerMovement().x, 20, 1e-3f);
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 90), 4);
  state.BeginFrame();
  EXPECT_TRUE(state.ButtonPressed("Fire1"));
  EXPECT_EQ(state.PointerPosition(), Vector2(10, 10));
}

TEST_F(LiveEvents, KeysGoByOneWordNames) {
  EXPECT_EQ(OneWordKeyName("Left Shift"), "LeftShift");
  input.Handle(Key(SDL_KEYDOWN, SDLK_LSHIFT), 1);
  // A key going up counts as released even though no press came before it.
  input.Handle(Key(SDL_KEYUP, SDLK_k), 1);
  SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_SPACE);
  repeat.key.repeat = 1;
  input.Handle(repeat, 1);
  state.BeginFrame();
  EXPECT_TRUE(state.KeyPressed("LeftShift"));
  EXPECT_TRUE(state.KeyReleased("K"));
  EXPECT_FALSE(state.KeyPressed("Space"));
}

TEST_F(LiveEvents, ARecordingReplaysToTheSameInputEveryFrame) {
  InputRecorder recorder;
  input.RecordInto(&recorder);
  // Pairs of frame and event, sorted by frame, because the loop below only looks at the next one.
  // Frames 4 and 8 have none, so frames without events are compared too.
  const std::vector<std::pair<int, SDL_Event>> session = {
      {1, Mouse(SDL_MOUSEMOTION, 33, 40)},        {2, Mouse(SDL_MOUSEBUTTONDOWN, 33, 41)},
      {3, Mouse(SDL_MOUSEMOTION, 50, 47)},        {3, Mouse(SDL_MOUSEMOTION, 61, 47)},
      {5, Mouse(SDL_MOUSEBUTTONUP, 61, 47)},      {5, Key(SDL_KEYDOWN, SDLK_RETURN)},
      {6, Finger(SDL_FINGERDOWN, 1, 0.3f, 0.7f)}, {7, Finger(SDL_FINGERUP, 1, 0.3f, 0.7f)},
  };
  std::vector<InputState> live;
  std::size_t next = 0;
  for (int frame = 1; frame <= 8; ++frame) {
    while (next < session.size() && session[next].first == frame) input.Handle(session[next++].second, frame);
    state.BeginFrame();
    // A copy for each frame, since the next BeginFrame changes state.
    live.push_back(state);
  }
  ParsedInputScript parsed = ParseInputScript(recorder.Text(), "recorded.txt");
  ASSERT_TRUE(parsed.Ok()) << parsed.problems[0];
  ScriptedInput replay(parsed.events, nullptr, "recorded.txt");
  InputState replayed;
  for (int frame = 1; frame <= 8; ++frame) {
    replay.FeedFrame(frame, replayed);
    replayed.BeginFrame();
    const InputState& expected = live[frame - 1];
    EXPECT_EQ(replayed.ButtonPressed("Fire1"), expected.ButtonPressed("Fire1")) << frame;
    EXPECT_EQ(replayed.ButtonHeld("Fire1"), expected.ButtonHeld("Fire1")) << frame;
    EXPECT_EQ(replayed.ButtonReleased("Fire1"), expected.ButtonReleased("Fire1")) << frame;
    // Compared exactly, so the recorded text must keep coordinates without loss.
    EXPECT_EQ(replayed.PointerPosition(), expected.PointerPosition()) << frame;
    EXPECT_EQ(replayed.PointerMovement(), expected.PointerMovement()) << frame;
    EXPECT_EQ(replayed.KeyPressed("Return"), expected.KeyPressed("Return")) << frame;
  }
}

}  // namespace
}  // namespace engine
