#include "engine/render/FrameAlphaRegion.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr int kViewWidth = 160, kViewHeight = 90;  // one world unit is 10 pixels, the origin in the middle

constexpr const char* kScenery = "#pragma frame-alpha 0.98\nuniform vec4 _Color;\n#pragma vertex\n#pragma fragment\n";
constexpr const char* kPlain = "uniform vec4 _Color;\n#pragma vertex\n#pragma fragment\n";

std::shared_ptr<Material> MaterialOf(const char* text) {
  std::vector<std::string> problems;
  auto shader = Shader::FromText(text, "s.glsl", problems);
  EXPECT_TRUE(problems.empty());
  return std::make_shared<Material>(shader);
}

Matrix4 At(float x, float y) { return glm::translate(Matrix4(1), Vector3(x, y, 0)); }

// A sprite of w x h units (one texel a unit), every texel `fill`.
std::shared_ptr<Sprite> Quad(int w, int h, Color fill = Color(1)) {
  return std::make_shared<Sprite>(std::make_shared<Texture>(w, h, fill), 1.0f);
}

// Whether `rect` holds the pixels x0..x1-1 across and y0..y1-1 up.
bool Holds(const PixelRect& rect, int x0, int y0, int x1, int y1) {
  return rect.x <= x0 && rect.y <= y0 && rect.x + rect.width >= x1 && rect.y + rect.height >= y1;
}

class FrameAlpha : public testing::Test {
 protected:
  FrameAlpha() {
    list.view = glm::lookAtLH(Vector3(0, 0, -10), Vector3(0), Vector3(0, 1, 0));
    list.projection = glm::orthoLH_NO(-8.0f, 8.0f, -4.5f, 4.5f, 0.1f, 100.0f);
    list.clearColor = Color(0, 0, 0, 1);
  }
  void AddRoom(std::shared_ptr<Sprite> sprite, Color tint = Color(1)) {
    list.sprites.push_back({std::move(sprite), scenery, Matrix4(1), tint, 0});
  }
  void AddProp(float x, float y) { list.sprites.push_back({Quad(2, 2), nullptr, At(x, y), Color(1), 1}); }
  std::vector<PixelRect> Region() {
    std::vector<PixelRect> region;
    FrameAlphaRegion(list, kViewWidth, kViewHeight, plain.get(), region);
    return region;
  }

  DrawList list;
  std::shared_ptr<Material> scenery = MaterialOf(kScenery), plain = MaterialOf(kPlain);
  const std::vector<PixelRect> whole{{0, 0, kViewWidth, kViewHeight}};
  const PixelRect prop{99, 44, 22, 22};  // a 2 x 2 unit prop at (3, 1), a pixel wider each way
};

TEST_F(FrameAlpha, AnOpaqueRoomOverTheWholeViewLeavesOnlyTheOtherSprites) {
  AddRoom(Quad(16, 9));
  AddProp(3, 1);
  EXPECT_EQ(Region(), std::vector<PixelRect>{prop});
  list.sprites.pop_back();
  EXPECT_TRUE(Region().empty());
}

TEST_F(FrameAlpha, WhereTheClearColourCanShowTheRoomCountsToo) {
  AddProp(3, 1);
  AddRoom(Quad(16, 8));  // a unit short of the view's height: the clear colour shows above and below
  std::vector<PixelRect> region = Region();
  ASSERT_EQ(region.size(), 2u);
  EXPECT_EQ(region[0], prop);
  EXPECT_TRUE(Holds(region[1], 0, 5, kViewWidth, 85));
  list.sprites.back() = {Quad(16, 9, Color(1, 1, 1, 0.99f)), scenery, Matrix4(1), Color(1), 0};  // a cut-out
  EXPECT_EQ(Region()[1], whole[0]);
  list.sprites.back() = {Quad(16, 9), scenery, Matrix4(1), Color(1, 1, 1, 0.5f), 0};  // tinted see-through
  EXPECT_EQ(Region()[1], whole[0]);
  list.clear = false;
  EXPECT_EQ(Region(), whole);
}

TEST_F(FrameAlpha, AClearColourOfTheSceneryAlphaNeedsNoCover) {
  list.clearColor.w = 0.98f;
  AddRoom(Quad(4, 4, Color(1, 1, 1, 0)));  // transparent: shows the clear colour, of the same alpha
  AddProp(3, 1);
  EXPECT_EQ(Region(), std::vector<PixelRect>{prop});
}

TEST_F(FrameAlpha, LinesCountAndManyRectanglesMergeIntoTheirBounds) {
  AddRoom(Quad(16, 9));
  list.lines.push_back({{Vector3(-7, -4, 0), Vector3(-6, -4, 0)}, 0.5f, Color(1), nullptr});
  std::vector<PixelRect> region = Region();
  ASSERT_EQ(region.size(), 1u);  // pixels 5..25 across, 0..10 up, and a pixel or two more
  EXPECT_TRUE(Holds(region[0], 5, 0, 25, 10));
  EXPECT_TRUE(
      Holds({3, 0, 24, 12}, region[0].x, region[0].y, region[0].x + region[0].width, region[0].y + region[0].height));
  for (int i = 0; i < 12; ++i) AddProp(-6.0f + static_cast<float>(i), 2);
  region = Region();
  EXPECT_LE(region.size(), kMaxAlphaRegionRects);
  for (int i = 0; i < 12; ++i) {
    const int left = 10 + 10 * i;  // each prop: 20 pixels from here, 55..75 up
    bool held = false;
    for (const PixelRect& rect : region) held = held || Holds(rect, left, 55, left + 20, 75);
    EXPECT_TRUE(held) << "prop " << i;
  }
}

}  // namespace
}  // namespace engine
