/*
 * Writes texels, reads them back and draws them to check a texture both in memory and on screen.
 * The first three tests need no renderer: they cover clamped reads, ignored writes, bulk
 * replacement and copying. The fixture tests render a frame and sample its pixels, where the order
 * is write texels, Apply, Draw, then ReadPixels. Writes made after an Apply stay off the screen
 * until the next one.
 */
#include "engine/render/Texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

using test::NearColor;

TEST(Texture, TexelsReadBackAsWrittenAndClampAtTheEdges) {
  Texture texture(4, 3, Color(1, 1, 1, 1));
  texture.SetPixel(0, 0, Color(0, 0, 0, 1));
  texture.SetPixel(3, 2, Color(1, 0.5f, 0, 0.25f));
  texture.SetPixel(9, 9, Color(0, 0, 0, 0));  // outside: ignored
  EXPECT_EQ(texture.GetPixel(0, 0), Color(0, 0, 0, 1));
  // Reads outside the texture clamp each coordinate on its own, so (-5, -1) gives texel (0, 0),
  // while the write at (9, 9) above must not land on the clamped corner (3, 2).
  EXPECT_EQ(texture.GetPixel(-5, -1), Color(0, 0, 0, 1));
  // The tolerance is one 8-bit step, because 0.5 is 127.5 steps of 1/255 and cannot be held
  // exactly in such steps.
  EXPECT_THAT(texture.GetPixel(3, 2), NearColor(Color(1, 0.5f, 0, 0.25f), 1.0f / 255));
  EXPECT_EQ(texture.GetPixel(7, 7), texture.GetPixel(3, 2));
  const std::vector<Color> all = texture.GetPixels();
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(all[0], Color(0, 0, 0, 1));
  // Texels are listed row by row, so index 1 is column 1 of row 0, which still has the fill
  // colour.
  EXPECT_EQ(all[1], Color(1, 1, 1, 1));
}

TEST(Texture, SetPixelsNeedsOneColourPerTexel) {
  Texture texture(2, 2);
  // Three colours for four texels are refused as a whole: the first texel keeps its default too.
  EXPECT_FALSE(texture.SetPixels(std::vector<Color>(3, Color(1))));
  EXPECT_EQ(texture.GetPixel(0, 0), Color(0));
  std::vector<Color> colors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 1, 1)};
  EXPECT_TRUE(texture.SetPixels(colors));
  EXPECT_EQ(texture.GetPixels(), colors);
  EXPECT_EQ(texture.GetPixel(0, 1), Color(0, 0, 1, 1));  // third colour: row 1, column 0
}

TEST(Texture, CopyKeepsTheOriginalUnchanged) {
  Texture original(2, 2, Color(1, 1, 1, 1));
  Texture copy(original);
  copy.SetPixel(0, 0, Color(0, 0, 0, 1));
  EXPECT_EQ(original.GetPixel(0, 0), Color(1, 1, 1, 1));
}

using TextureUpload = test::RenderFixture;

TEST_F(TextureUpload, WrittenTexelsReachTheScreenAfterApply) {
  auto texture = std::make_shared<Texture>(2, 2, Color(1, 1, 1, 1));
  texture->filter = TextureFilter::Point;
  texture->SetPixel(0, 0, Color(1, 0, 0, 1));
  texture->SetPixel(1, 1, Color(0, 0, 1, 1));
  texture->Apply();
  DrawList list = Camera();
  // 2x2 texels at 50 pixels per unit: a 4 x 4 unit quad from (-2, -2) to (2, 2).
  list.sprites.push_back({std::make_shared<Sprite>(texture, 0.5f), nullptr, Matrix4(1), Color(1), 0});
  renderer->Draw(list, context->Frame());
  Image image = context->ReadPixels();
  // Each texel covers 2 x 2 units, so the sample points at -1 and 1 are texel centres, and row 0
  // is at the bottom.
  EXPECT_THAT(PixelAt(image, -1, -1), NearColor(Color(1, 0, 0, 1), 0.01f));
  EXPECT_THAT(PixelAt(image, 1, 1), NearColor(Color(0, 0, 1, 1), 0.01f));
  EXPECT_THAT(PixelAt(image, 1, -1), NearColor(Color(1, 1, 1, 1), 0.01f));

  texture->SetPixel(1, 0, Color(0, 1, 0, 1));
  renderer->Draw(list, context->Frame());
  EXPECT_THAT(PixelAt(context->ReadPixels(), 1, -1), NearColor(Color(1, 1, 1, 1), 0.01f));  // not applied yet
  texture->Apply();
  renderer->Draw(list, context->Frame());
  EXPECT_THAT(PixelAt(context->ReadPixels(), 1, -1), NearColor(Color(0, 1, 0, 1), 0.01f));
}

TEST_F(TextureUpload, MaterialTextureReachesItsSamplerByName) {
  const std::string text =
      "#pragma vertex\nuniform mat4 uViewProjection; uniform mat4 uModel; in vec3 inPosition; in vec2 inTexCoord;\n"
      "out vec2 uv; void main() { uv = inTexCoord; gl_Position = uViewProjection * uModel * vec4(inPosition, 1.0); }\n"
      "#pragma fragment\nuniform sampler2D _mask; uniform float _Distance; in vec2 uv; out vec4 c;\n"
      "void main() { c = vec4(texture(_mask, uv).rgb * _Distance, 1.0); }\n";
  Problems problems;
  auto material = std::make_shared<Material>(Shader::FromText(text, "mask.glsl", problems));
  ASSERT_TRUE(problems.empty()) << problems[0];
  material->SetTexture("_mask", std::make_shared<Texture>(1, 1, Color(0, 1, 0, 1)));
  material->SetFloat("_Distance", 0.5f);
  DrawList list = Camera();
  list.meshes.push_back({PrimitiveMesh("quad"), material, At(0, 0, 0, 4), Color(1)});
  renderer->Draw(list, context->Frame());
  // Green 1 times the float 0.5 gives 0.5, and the shader fixes alpha at 1.
  EXPECT_THAT(PixelAt(context->ReadPixels(), 0, 0), NearColor(Color(0, 0.5f, 0, 1), 0.01f));
  material->SetTexture("_mask", nullptr);  // unset: white
  renderer->Draw(list, context->Frame());
  EXPECT_THAT(PixelAt(context->ReadPixels(), 0, 0), NearColor(Color(0.5f, 0.5f, 0.5f, 1), 0.01f));
}

}  // namespace
}  // namespace engine
