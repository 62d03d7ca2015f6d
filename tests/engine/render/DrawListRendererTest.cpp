/*
 * Checks the renderer by what ends up on screen: a test fills a draw list by hand, draws it into
 * the context's frame and reads the pixels back. Sample points are given in world units, so the
 * expected colour follows from where an object lies and how large it is. Together the tests pin
 * the drawing order: sprites by sorting order, then far to near, then list order, with meshes
 * hiding what lies behind them. The list survives a draw, so some tests change one value and draw
 * it again.
 */
#include "engine/render/DrawListRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "RenderFixture.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

using test::NearColor;
using Rendering = test::RenderFixture;

// With the sprite's default scale 100 pixels make one world unit, so 200 pixels give a 2x2 sprite.
std::shared_ptr<Sprite> SolidSprite(Color color, int pixels) {
  return std::make_shared<Sprite>(std::make_shared<Texture>(pixels, pixels, color));
}

TEST_F(Rendering, ColouredQuadAndSpriteLandWhereTheCameraPutsThem) {
  DrawList list = Camera(Color(0, 0, 1, 1));
  auto unlit = MaterialFrom("shaders/unlit.glsl");
  unlit->SetColor("_Color", Color(1, 0, 0, 1));
  // The unit quad scaled by 2 at x = -4 spans -5 to -3, which puts -4.9 inside and -2.8 outside.
  list.meshes.push_back({PrimitiveMesh("quad"), unlit, At(-4, 0, 0, 2), Color(1)});
  // The texture is white, so the green seen comes from the tint alone. The sprite spans x from 3.5
  // to 4.5.
  list.sprites.push_back({SolidSprite(Color(1, 1, 1, 1), 100), nullptr, At(4, 0), Color(0, 1, 0, 1), 0});
  renderer->Draw(list, context->Frame());
  const Image image = context->ReadPixels();
  EXPECT_THAT(PixelAt(image, -4, 0), NearColor(Color(1, 0, 0, 1), 0.01f));        // quad centre
  EXPECT_THAT(PixelAt(image, -4.9f, 0.9f), NearColor(Color(1, 0, 0, 1), 0.01f));  // inside its 2x2 corner
  EXPECT_THAT(PixelAt(image, -2.8f, 0), NearColor(Color(0, 0, 1, 1), 0.01f));     // just outside: clear colour
  EXPECT_THAT(PixelAt(image, 4.4f, -0.4f), NearColor(Color(0, 1, 0, 1), 0.01f));  // the 1x1 sprite, tinted
  EXPECT_THAT(PixelAt(image, 4.7f, 0), NearColor(Color(0, 0, 1, 1), 0.01f));
  EXPECT_EQ(renderer->LastStats().sprites, 1);
}

// Both sprites cover the same 2x2 area. Between the two draws only green's order changes, from 5
// to 1 against red's 2, and that alone flips the pixel.
TEST_F(Rendering, HigherSortingOrderCoversLowerWhateverTheListOrderOrDepth) {
  DrawList list = Camera();
  auto red = SolidSprite(Color(1, 0, 0, 1), 200), green = SolidSprite(Color(0, 1, 0, 1), 200);
  list.sprites.push_back({green, nullptr, At(0, 0, -1), Color(1), 5});  // nearer but ordered below? no: order 5 wins
  list.sprites.push_back({red, nullptr, At(0, 0, -2), Color(1), 2});
  renderer->Draw(list, context->Frame());
  EXPECT_THAT(PixelAt(context->ReadPixels(), 0, 0), NearColor(Color(0, 1, 0, 1), 0.01f));

  list.sprites[0].sortingOrder = 1;  // now below red, although nearer the camera
  renderer->Draw(list, context->Frame());
  EXPECT_THAT(PixelAt(context->ReadPixels(), 0, 0), NearColor(Color(1, 0, 0, 1), 0.01f));
}

// The near sprite is listed first, so drawing in list order would leave plain blue. Far first
// gives half of red over blue: (0.5, 0, 0.5).
TEST_F(Rendering, EqualOrderDrawsFarToNearAndBlendsAlpha) {
  DrawList list = Camera(Color(0, 0, 0, 1));
  auto white = SolidSprite(Color(1, 1, 1, 1), 200);
  list.sprites.push_back({white, nullptr, At(0, 0, -1), Color(1, 0, 0, 0.5f), 0});  // near, half red
  list.sprites.push_back({white, nullptr, At(0, 0, 3), Color(0, 0, 1, 1), 0});      // far, blue
  renderer->Draw(list, context->Frame());
  EXPECT_THAT(PixelAt(context->ReadPixels(), 0, 0), NearColor(Color(0.5f, 0, 0.5f, 1), 0.02f));
}

// Ties of order and depth keep list order, also among sprites whose depth is not a number (a
// position gone NaN), which sort as the farthest rather than breaking the order of the rest.
TEST_F(Rendering, EqualOrderAndDepthDrawInListOrderAmongSpritesOfNoDepth) {
  DrawList list = Camera(Color(0, 0, 0, 1));
  auto white = SolidSprite(Color(1, 1, 1, 1), 200);
  Matrix4 lost = At(0, 0);
  // Column 3 holds the translation, so x and y stay valid and only the depth is lost.
  lost[3].z = std::numeric_limits<float>::quiet_NaN();
  // The blue sprites without a depth are mixed in between the others but must all sort first, as
  // the farthest. Green and red then follow in list order, and the last index, 39, is odd, so red
  // ends on top.
  for (int i = 0; i < 40; ++i) {  // more than a sort's small-range cut-off
    list.sprites.push_back({white, nullptr, At(0, 0), i % 2 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1), 0});
    list.sprites.push_back({white, nullptr, lost, Color(0, 0, 1, 1), 0});
  }
  renderer->Draw(list, context->Frame());
  EXPECT_THAT(PixelAt(context->ReadPixels(), 0, 0), NearColor(Color(1, 0, 0, 1), 0.01f));  // the last listed
  EXPECT_EQ(renderer->LastStats().sprites, 80);
}

// Depth beats sorting order here: the sprite has order 100 and still loses to the box in front of
// it. The box reaches 1 unit from the centre and the sprite 2, so (1.5, 1.5) shows the sprite.
TEST_F(Rendering, MeshesHideSpritesBehindThem) {
  DrawList list = Camera();
  auto unlit = MaterialFrom("shaders/unlit.glsl");
  list.meshes.push_back({PrimitiveMesh("box"), unlit, At(0, 0, 0, 2), Color(1, 1, 0, 1)});
  list.sprites.push_back({SolidSprite(Color(1), 400), nullptr, At(0, 0, 5), Color(0, 1, 1, 1), 100});
  renderer->Draw(list, context->Frame());
  const Image image = context->ReadPixels();
  EXPECT_THAT(PixelAt(image, 0, 0), NearColor(Color(1, 1, 0, 1), 0.01f));
  EXPECT_THAT(PixelAt(image, 1.5f, 1.5f), NearColor(Color(0, 1, 1, 1), 0.01f));
}

TEST_F(Rendering, LitBoxIsBrighterFacingTheLight) {
  DrawList list = Camera();
  list.lightDirection = Vector3(0, 0, 1);  // shining away from the camera onto the box's front
  list.ambientColor = Color(0.2f, 0.2f, 0.2f, 1);
  // The material is null, so the renderer's own lit default is what gets tested.
  list.meshes.push_back({PrimitiveMesh("box"), nullptr, At(0, 0, 0, 2), Color(1)});
  renderer->Draw(list, context->Frame());
  EXPECT_THAT(PixelAt(context->ReadPixels(), 0, 0), NearColor(Color(1, 1, 1, 1), 0.01f));
  list.lightDirection = Vector3(1, 0, 0);  // grazing the front face: ambient only
  renderer->Draw(list, context->Frame());
  EXPECT_THAT(PixelAt(context->ReadPixels(), 0, 0), NearColor(Color(0.2f, 0.2f, 0.2f, 1), 0.01f));
}

TEST_F(Rendering, LineThroughPointsHasItsWidth) {
  DrawList list = Camera();
  list.lines.push_back({{Vector3(-6, -2, 0), Vector3(0, -2, 0), Vector3(0, 3, 0)}, 0.6f, Color(1, 0, 1, 1), nullptr});
  renderer->Draw(list, context->Frame());
  const Image image = context->ReadPixels();
  EXPECT_THAT(PixelAt(image, -3, -2), NearColor(Color(1, 0, 1, 1), 0.01f));
  EXPECT_THAT(PixelAt(image, -3, -1.75f), NearColor(Color(1, 0, 1, 1), 0.01f));
  EXPECT_THAT(PixelAt(image, -3, -1.6f), NearColor(Color(0, 0, 0, 1), 0.01f));  // beyond half the width
  EXPECT_THAT(PixelAt(image, 0, 1), NearColor(Color(1, 0, 1, 1), 0.01f));       // second segment
  EXPECT_THAT(PixelAt(image, 3, -2), NearColor(Color(0, 0, 0, 1), 0.01f));
}

// The first pass paints opaque red and the second adds blue, which makes magenta. Red alone would
// mean that the second pass was missing, came first or was lost to the depth the first one left;
// blue alone, that the first was missing.
TEST_F(Rendering, EveryPassOfAMaterialIsDrawnInOrder) {
  const std::string text =
      "#pragma pass Base\n#pragma vertex\nuniform mat4 uViewProjection; uniform mat4 uModel; in vec3 inPosition;\n"
      "void main() { gl_Position = uViewProjection * uModel * vec4(inPosition, 1.0); }\n"
      "#pragma fragment\nout vec4 c; void main() { c = vec4(1.0, 0.0, 0.0, 1.0); }\n"
      "#pragma pass Add\n#pragma blend additive\n#pragma vertex\nuniform mat4 uViewProjection; uniform mat4 uModel;\n"
      "in vec3 inPosition; void main() { gl_Position = uViewProjection * uModel * vec4(inPosition, 1.0); }\n"
      "#pragma fragment\nuniform vec4 _Color; out vec4 c; void main() { c = _Color; }\n";
  Problems problems;
  auto material = std::make_shared<Material>(Shader::FromText(text, "two.glsl", problems));
  ASSERT_TRUE(problems.empty()) << problems[0];
  material->SetColor("_Color", Color(0, 0, 1, 1));
  DrawList list = Camera();
  list.meshes.push_back({PrimitiveMesh("quad"), material, At(0, 0, 0, 4), Color(1)});
  renderer->Draw(list, context->Frame());
  EXPECT_THAT(PixelAt(context->ReadPixels(), 0, 0), NearColor(Color(1, 0, 1, 1), 0.01f));
}

}  // namespace
}  // namespace engine
