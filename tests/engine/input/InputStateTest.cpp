/*
 * Checks how recorded pointer, button and key events turn into per-frame state. A test records
 * events on an InputState, calls BeginFrame to turn them into that frame's edges and axis values,
 * and then reads the result. Button readings are gathered into a ButtonView, so one comparison
 * covers all three flags. The last test reads the same kind of state through the static Input
 * functions, which need a living World with a state attached.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Expected values are written as bare braces in the order pressed, held, released, so reordering
// these members would change what each test demands without a compile error.
struct ButtonView {
  bool pressed;
  bool held;
  bool released;
  bool operator==(const ButtonView&) const = default;
};

ButtonView Primary(const InputState& state) {
  return {state.ButtonPressed("Fire1"), state.ButtonHeld("Fire1"), state.ButtonReleased("Fire1")};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ButtonView's namespace
// to be used in failure messages.
std::ostream& operator<<(std::ostream& out, const ButtonView& view) {
  return out << "{pressed " << view.pressed << ", held " << view.held << ", released " << view.released << "}";
}

TEST(InputState, PrimaryButtonOverFrames) {
  InputState state;
  std::vector<ButtonView> seen;
  auto frame = [&] {
    state.BeginFrame();
    seen.push_back(Primary(state));
  };
  frame();
  state.PressButton(Vector2{10, 20});
  frame();
  frame();
  state.ReleaseButton();
  frame();
  frame();
  EXPECT_EQ(seen, (std::vector<ButtonView>{{false, false, false},
                                           {true, true, false},
                                           {false, true, false},
                                           {false, false, true},
                                           {false, false, false}}));
}

TEST(InputState, EventsInOneFrameKeepBothEdges) {
  InputState state;
  state.PressButton();
  state.ReleaseButton();
  state.BeginFrame();
  EXPECT_EQ(Primary(state), (ButtonView{true, false, true}));
  state.BeginFrame();
  EXPECT_EQ(Primary(state), (ButtonView{false, false, false}));

  state.PressButton();
  state.BeginFrame();
  // The button is still down from the frame before, so a release and a new press give both edges
  // and the frame ends held.
  state.ReleaseButton();
  state.PressButton();
  state.BeginFrame();
  EXPECT_EQ(Primary(state), (ButtonView{true, true, true}));
}

TEST(InputState, RepeatedPressOrReleaseIsIgnored) {
  InputState state;
  state.ReleaseButton();
  state.BeginFrame();
  EXPECT_EQ(Primary(state), (ButtonView{false, false, false}));
  state.PressButton();
  state.BeginFrame();
  // The button is already held, so a second press must not raise the pressed edge again.
  state.PressButton();
  state.BeginFrame();
  EXPECT_EQ(Primary(state), (ButtonView{false, true, false}));
}

TEST(InputState, AxesReportMovesOnlyInTheirFrame) {
  InputState state;
  state.PressButton(Vector2{100, 100});  // landing is not movement
  state.BeginFrame();
  EXPECT_EQ(state.Axis("Mouse X"), 0);
  EXPECT_EQ(state.PointerPosition(), (Vector2{100, 100}));

  // Moves within one frame add up: x goes from 100 over 130 to 150, which gives 50 pixels, and y
  // goes from 100 to 80, which gives -20.
  state.MovePointer(Vector2{130, 90});
  state.MovePointer(Vector2{150, 80});
  state.BeginFrame();
  EXPECT_FLOAT_EQ(state.Axis("Mouse X"), 50 * kAxisUnitsPerPixel);
  EXPECT_FLOAT_EQ(state.Axis("Mouse Y"), -20 * kAxisUnitsPerPixel);
  EXPECT_EQ(state.PointerPosition(), (Vector2{150, 80}));

  state.BeginFrame();
  EXPECT_EQ(state.Axis("Mouse X"), 0);
  EXPECT_EQ(state.Axis("Mouse Y"), 0);
  EXPECT_EQ(state.PointerPosition(), (Vector2{150, 80}));
}

TEST(InputState, KeysLastOneFrameAndMatchWithoutCase) {
  InputState state;
  state.PressKey("Space");
  // Unlike a button release, a key release counts without an earlier press.
  state.ReleaseKey("K");
  EXPECT_FALSE(state.KeyReleased("K"));  // not before the frame begins
  state.BeginFrame();
  EXPECT_TRUE(state.KeyPressed("Space"));
  EXPECT_TRUE(state.KeyPressed("space"));
  EXPECT_TRUE(state.KeyReleased("k"));
  EXPECT_FALSE(state.KeyReleased("Space"));
  EXPECT_FALSE(state.KeyPressed("K"));
  state.BeginFrame();
  EXPECT_FALSE(state.KeyReleased("K"));
  EXPECT_FALSE(state.KeyPressed("Space"));

  const std::string longName(100, 'x');
  state.ReleaseKey(longName);
  state.BeginFrame();
  EXPECT_TRUE(state.KeyReleased(longName));
  EXPECT_FALSE(state.KeyReleased(std::string(99, 'x')));
}

TEST(InputState, UnknownNamesReadAsNothing) {
  InputState state;
  state.PressButton();
  state.MovePointer(Vector2{5, 5});
  state.BeginFrame();
  EXPECT_FALSE(state.ButtonPressed("Fire2"));
  EXPECT_FALSE(state.ButtonHeld(""));
  EXPECT_EQ(state.Axis("Mouse Z"), 0);
  // Axis names must match in case, while key names need not.
  EXPECT_EQ(state.Axis("mouse x"), 0);
}

TEST(Input, ReadsTheStateAttachedToTheCurrentWorld) {
  InputState state;
  state.PressButton(Vector2{3, 4});
  state.MovePointer(Vector2{13, 4});
  state.ReleaseKey("K");
  state.BeginFrame();

  EXPECT_FALSE(Input::ButtonPressed("Fire1"));  // nothing installed
  EXPECT_EQ(Input::Axis("Mouse X"), 0);
  auto world = std::make_unique<World>();
  // The state is a local of the test, so the world borrows it and must not delete it.
  world->Attach(&state);
  EXPECT_TRUE(Input::ButtonPressed("Fire1"));
  EXPECT_TRUE(Input::ButtonHeld("Fire1"));
  EXPECT_FALSE(Input::ButtonReleased("Fire1"));
  EXPECT_EQ(Input::PointerPosition(), (Vector2{13, 4}));
  // The pointer went 10 pixels, from 3 to 13, so this also pins kAxisUnitsPerPixel to 0.1.
  EXPECT_FLOAT_EQ(Input::Axis("Mouse X"), 1.0f);
  EXPECT_TRUE(Input::KeyReleased("K"));
  EXPECT_FALSE(Input::KeyPressed("K"));
  // The type is spelled out because it can't be deduced from nullptr; attaching null detaches the
  // state.
  world->Attach<InputState>(nullptr);
  EXPECT_FALSE(Input::ButtonHeld("Fire1"));
  world->Attach(&state);
  world.reset();  // the input goes with its world
  EXPECT_FALSE(Input::ButtonHeld("Fire1"));
}

}  // namespace
}  // namespace engine
