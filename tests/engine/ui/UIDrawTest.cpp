// Pixels the UI draws, in a headless GL context (skipped where there is none).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../render/HeadlessGl.h"
#include "UITestScene.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

using test::NearColor;

// Fixture that turns a UI scene into pixels for comparison. Its tests build a UIScene of the
// frame's own size, load JSON into it and pass it to Draw. Draw advances no frame, so the clock
// stands still between two draws unless the test runs the world itself. Pixel rows count from the
// bottom, as screen positions do, so one pair of coordinates serves both tapping and reading back.
class UIPixels : public test::HeadlessGl<320, 180> {
 protected:
  // Clears the frame to black, draws the UI over it and reads it back.
  Image Draw(test::UIScene& ui) {
    // An empty list still clears the target. Without it a second Draw in the same test would blend
    // over the pixels of the first.
    DrawList clear;
    clear.clearColor = Color(0, 0, 0, 1);
    renderer->Draw(clear, context->Frame());
    ui.ui.Draw(ui.world, *renderer, context->Frame());
    return context->Frame().ReadPixels();
  }
};

// Alpha is left out, so a pixel counts as ink only when red, green or blue differs from the
// cleared black.
bool IsBlack(const Image& image, int x, int y) {
  const std::uint8_t* bytes = image.PixelBytes(x, y);
  return bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0;
}

// A canvas whose reference is the frame itself, so reference pixels are screen pixels.
std::string Canvas(const std::string& children) {
  // The reference equals the 320 x 180 frame, which makes the canvas scale 1. A change to the
  // fixture's size needs the same change here, or the pixel positions in the tests no longer hold.
  return R"([{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [320, 180]}],
             "children": [)" +
         children + "]}]";
}

TEST_F(UIPixels, TextDrawsItsColourInsideItsRectAndNothingOutside) {
  test::UIScene ui({kWidth, kHeight});
  if (!ui.store.Get<Font>("fonts/DejaVuSans.ttf")) GTEST_SKIP() << "no fonts in content/: build the content target";
  ASSERT_TRUE(ui.Load(Canvas(R"({"name": "Label", "id": "label", "components": [
    {"type": "UIRect", "position": [0, 10], "size": [200, 90]},
    {"type": "TextElement", "text": "Hello world, wrapped", "fontSize": 30, "color": [1, 0, 0, 1],
     "alignment": "MiddleCenter"}]})")));
  const Image image = Draw(ui);
  const ScreenRect rect = ui.RectOf("label");  // (60, 55) to (260, 145)
  int inside = 0, rows = 0;
  for (int y = 0; y < kHeight; ++y) {
    bool rowHasInk = false;
    for (int x = 0; x < kWidth; ++x) {
      if (IsBlack(image, x, y)) continue;
      // The pixel's centre is tested, not its corner: column 59 has its centre at 59.5, outside a
      // rect that starts at 60, while column 60 at 60.5 is inside.
      const bool within = rect.Contains({x + 0.5f, y + 0.5f});
      EXPECT_TRUE(within) << "ink outside the text's rect at " << x << ", " << y;
      const std::uint8_t* bytes = image.PixelBytes(x, y);
      EXPECT_EQ(bytes[1], 0);  // red, faded only by coverage
      EXPECT_EQ(bytes[2], 0);
      // Only nearly full coverage counts, above 200 of 255, so the faint edges of glyphs add
      // nothing to either total.
      if (within && bytes[0] > 200) ++inside, rowHasInk = true;
    }
    rows += rowHasInk;
  }
  EXPECT_GT(inside, 300);
  // Rows without strong ink, such as the gap between lines, are not counted. One line at font size
  // 30 stays well short of 50 rows.
  EXPECT_GT(rows, 50);  // two lines: the text wrapped
}

// Compares the lowest and highest inked rows of a "T". Upright, the wide bar is the last row and
// the narrow stem the first; a vertical flip would swap them and fail the ratio.
TEST_F(UIPixels, GlyphsStandUpright) {
  test::UIScene ui({kWidth, kHeight});
  if (!ui.store.Get<Font>("fonts/DejaVuSans.ttf")) GTEST_SKIP() << "no fonts in content/: build the content target";
  ASSERT_TRUE(ui.Load(Canvas(R"({"name": "Letter", "components": [{"type": "UIRect", "size": [200, 150]},
    {"type": "TextElement", "text": "T", "fontSize": 100, "alignment": "MiddleCenter"}]})")));
  const Image image = Draw(ui);
  std::vector<int> inkPerRow;  // bottom row first
  for (int y = 0; y < kHeight; ++y) {
    int ink = 0;
    for (int x = 0; x < kWidth; ++x) ink += image.PixelBytes(x, y)[0] > 128;
    // Blank rows are dropped, so front() and back() are the letter's own edges and not the
    // frame's.
    if (ink > 0) inkPerRow.push_back(ink);
  }
  // This must stop the test on failure, because front() and back() on an empty vector are
  // undefined.
  ASSERT_GT(inkPerRow.size(), 40u);
  EXPECT_GT(inkPerRow.back(), 3 * inkPerRow.front());  // the bar on top, the stem below
}

// Rects sit around the canvas centre (160, 90): Green at x -100 with width 60 covers columns 30 to
// 89, and Under at x 100 covers 230 to 289 with its child on 250 to 269. Hidden is last in the
// tree and fills the frame, so if inactive objects were drawn it would cover every pixel sampled
// below.
TEST_F(UIPixels, ImagesDrawTheirColourSpriteAndAlphaInTreeOrder) {
  test::UIScene ui({kWidth, kHeight});
  ASSERT_TRUE(ui.Load(Canvas(R"(
    {"name": "Green", "components": [{"type": "UIRect", "position": [-100, 0], "size": [60, 60]},
                                      {"type": "ImageElement", "color": [0, 1, 0, 1]}]},
    {"name": "Faint", "components": [{"type": "UIRect", "position": [0, 0], "size": [60, 60]},
                                      {"type": "ImageElement", "color": [1, 1, 1, 0.5]}]},
    {"name": "Under", "components": [{"type": "UIRect", "position": [100, 0], "size": [60, 60]},
                                      {"type": "ImageElement", "color": [1, 0, 0, 1]}],
     "children": [{"name": "Over", "components": [{"type": "UIRect", "size": [20, 20]},
                                                   {"type": "ImageElement", "color": [0, 0, 1, 1]}]}]},
    {"name": "Picture", "id": "picture", "components": [{"type": "UIRect", "position": [0, 60], "size": [80, 40]},
                                                         {"type": "ImageElement"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "UIRect", "size": [320, 180]},
                                                        {"type": "ImageElement"}]})")));
  // A 2 x 1 sprite, red then blue, stretched over the picture's 80 x 40 pixels.
  auto texture = std::make_shared<Texture>(2, 1);
  texture->SetPixel(0, 0, Color(1, 0, 0, 1));
  texture->SetPixel(1, 0, Color(0, 0, 1, 1));
  // Point sampling keeps each 40-pixel half one flat colour; linear filtering would blend red into
  // blue around the middle.
  texture->filter = TextureFilter::Point;
  ui.Get<ImageElement>("picture").sprite.value = std::make_shared<Sprite>(texture);
  const Image image = Draw(ui);
  auto pixel = [&](int x, int y) { return image.GetPixel(x, y); };
  EXPECT_THAT(pixel(60, 90), NearColor(Color(0, 1, 0, 1), 0.01f));
  EXPECT_THAT(pixel(89, 90), NearColor(Color(0, 1, 0, 1), 0.01f));  // last column inside
  EXPECT_THAT(pixel(91, 90), NearColor(Color(0, 0, 0, 1), 0.01f));  // first outside
  // White at alpha 0.5 over cleared black: 0.5 * 1 + 0.5 * 0 = 0.5.
  EXPECT_THAT(pixel(160, 90), NearColor(Color(0.5f, 0.5f, 0.5f, 1), 0.01f));
  EXPECT_THAT(pixel(260, 90), NearColor(Color(0, 0, 1, 1), 0.01f));  // the child on its parent
  EXPECT_THAT(pixel(240, 90), NearColor(Color(1, 0, 0, 1), 0.01f));
  EXPECT_THAT(pixel(130, 150), NearColor(Color(1, 0, 0, 1), 0.01f));  // the sprite's left half
  EXPECT_THAT(pixel(190, 130), NearColor(Color(0, 0, 1, 1), 0.01f));  // and its right half
}

// Follows one button through a long hold and a quick tap, then a second one through a spell of
// being hidden. The count of adds runs on through the whole test, so the order of the steps
// matters.
TEST_F(UIPixels, ATappedButtonLooksPressedAndAHeldBackRectShowsNeitherImageNorTap) {
  test::UIScene ui({kWidth, kHeight});
  ASSERT_TRUE(ui.Load(Canvas(R"(
    {"name": "Room", "id": "room", "components": [{"type": "TapCounter"}]},
    {"name": "Button", "id": "button", "components": [{"type": "UIRect", "position": [-100, 0], "size": [60, 60]},
      {"type": "ImageElement", "color": [0, 1, 0, 1]},
      {"type": "ButtonElement", "onTap": [{"target": "@room:TapCounter", "operation": "Add"}]}]},
    {"name": "Later", "id": "later", "components": [{"type": "UIRect", "position": [100, 0], "size": [60, 60]},
      {"type": "ImageElement", "color": [1, 0, 0, 1]},
      {"type": "ButtonElement", "onTap": [{"target": "@room:TapCounter", "operation": "Add"}]}]})")));
  // Pressed is the image's own colour with green scaled to 0.75.
  const Color green(0, 1, 0, 1), pressed(0, 0.75f, 0, 1);
  EXPECT_THAT(Draw(ui).GetPixel(60, 90), NearColor(green, 0.01f));
  ui.input.PressButton({60, 90});
  ui.world.RunFrame(0.02);
  EXPECT_THAT(Draw(ui).GetPixel(60, 90), NearColor(pressed, 0.01f));
  // 20 frames of 0.02 are 0.4 seconds, far longer than the 0.14 after which a quick tap has faded
  // below. The look must therefore come from the button still being held.
  for (int frame = 0; frame < 20; ++frame) ui.world.RunFrame(0.02);  // held
  EXPECT_THAT(Draw(ui).GetPixel(60, 90), NearColor(pressed, 0.01f));
  ui.input.ReleaseButton();
  ui.world.RunFrame(0.02);
  EXPECT_THAT(Draw(ui).GetPixel(60, 90), NearColor(green, 0.01f));
  // The press was held over 21 frames yet ran the action once.
  EXPECT_EQ(ui.Get<test::TapCounter>("room").adds, 1);

  ui.Tap({60, 90});  // a quick tap still shows pressed for a moment
  EXPECT_THAT(Draw(ui).GetPixel(60, 90), NearColor(pressed, 0.01f));
  // The tap itself ran a press and a release frame, so after these seven the clock is 8 * 0.02 =
  // 0.16 seconds past the press.
  for (int frame = 0; frame < 7; ++frame) ui.world.RunFrame(0.02);
  EXPECT_THAT(Draw(ui).GetPixel(60, 90), NearColor(green, 0.01f));

  // The limit is a time on the world's clock, five frames of 0.02 ahead. It takes effect in the
  // very next draw, with no frame run in between.
  ui.Get<UIRect>("later").hiddenUntil = ui.world.clock().Seconds() + 0.1;
  EXPECT_THAT(Draw(ui).GetPixel(260, 90), NearColor(Color(0, 0, 0, 1), 0.01f));
  ui.Tap({260, 90});
  // Still the two earlier presses: the hidden button took nothing.
  EXPECT_EQ(ui.Get<test::TapCounter>("room").adds, 2);
  // The tap used two frames, and these three bring the clock to the 0.1 second limit, where the
  // rect draws and takes taps again.
  for (int frame = 0; frame < 3; ++frame) ui.world.RunFrame(0.02);
  EXPECT_THAT(Draw(ui).GetPixel(260, 90), NearColor(Color(1, 0, 0, 1), 0.01f));
  ui.Tap({260, 90});
  EXPECT_EQ(ui.Get<test::TapCounter>("room").adds, 3);
}

}  // namespace
}  // namespace engine
