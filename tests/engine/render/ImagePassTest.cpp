/*
 * Runs full-screen materials over a frame of two known halves and compares the pixels that come
 * back. A test draws the halves, then either hands a list of materials to the chain or steps it by
 * hand through Begin, a blit, Next and End. In both cases the result must be back in the context's
 * frame, where ReadPixels and WritePng find it.
 */
#include "engine/render/ImagePassChain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "RenderFixture.h"
#include "engine/render/Blit.h"

namespace engine {
namespace {

using test::NearColor;

// The mesh's positions are used directly as clip coordinates, so no camera takes part in an image
// pass.
constexpr const char* kInvert =
    "uniform sampler2D _MainTex;\n"
    "#pragma vertex\nin vec3 inPosition; in vec2 inTexCoord; out vec2 uv;\n"
    "void main() { uv = inTexCoord; gl_Position = vec4(inPosition, 1.0); }\n"
    "#pragma fragment\nin vec2 uv; out vec4 c;\n"
    "void main() { vec4 s = texture(_MainTex, uv); c = vec4(1.0 - s.rgb, 1.0); }\n";

// Shifts the image right by _Distance pixels and tints it by _Color.
constexpr const char* kShiftTint =
    "uniform sampler2D _MainTex; uniform vec4 uTexelSize; uniform float _Distance; uniform vec4 _Color;\n"
    "#pragma vertex\nin vec3 inPosition; in vec2 inTexCoord; out vec2 uv;\n"
    "void main() { uv = inTexCoord; gl_Position = vec4(inPosition, 1.0); }\n"
    "#pragma fragment\nin vec2 uv; out vec4 c;\n"
    "void main() { c = texture(_MainTex, uv - vec2(_Distance * uTexelSize.x, 0.0)) * _Color; }\n";

class ImagePasses : public test::RenderFixture {
 protected:
  std::shared_ptr<Material> Make(const char* text) {
    Problems problems;
    auto shader = Shader::FromText(text, "pass.glsl", problems);
    EXPECT_TRUE(problems.empty()) << problems[0];
    return std::make_shared<Material>(shader);
  }
  // Left half red, right half green.
  void DrawHalves() {
    // The right half is just the clear colour. The sprite has one pixel a unit, so its 8x9 units
    // centred on x = -4 fill the view from -8 to 0.
    DrawList list = Camera(Color(0, 1, 0, 1));
    list.sprites.push_back({std::make_shared<Sprite>(std::make_shared<Texture>(8, 9, Color(1, 0, 0, 1)), 1.0f), nullptr,
                            At(-4, 0), Color(1), 0});
    renderer->Draw(list, context->Frame());
  }
  ImagePassChain chain;
};

// With an empty list the bytes must match exactly, so not even a copy that rounds colours is
// allowed.
TEST_F(ImagePasses, NoPassLeavesTheFrameUntouched) {
  DrawHalves();
  const Image before = context->ReadPixels();
  chain.Run(context->Frame(), {});
  EXPECT_EQ(context->ReadPixels().pixels, before.pixels);
}

TEST_F(ImagePasses, InvertPassInvertsTheShownFrame) {
  DrawHalves();
  auto invert = Make(kInvert);
  Material* passes[] = {invert.get()};
  chain.Run(context->Frame(), passes);
  const Image image = context->ReadPixels();
  EXPECT_THAT(PixelAt(image, -4, 0), NearColor(Color(0, 1, 1, 1), 0.01f));
  EXPECT_THAT(PixelAt(image, 4, 0), NearColor(Color(1, 0, 1, 1), 0.01f));
}

TEST_F(ImagePasses, EachPassReadsThePreviousImage) {
  DrawHalves();
  auto shift = Make(kShiftTint), invert = Make(kInvert);
  // The frame is 160 pixels for 16 units, so 20 pixels move the edge between red and green from x
  // = 0 to x = 2. The samples at 1 and 2.5 lie on either side of it.
  shift->SetFloat("_Distance", 20);  // 2 units right
  shift->SetColor("_Color", Color(1, 1, 1, 1));
  Material* passes[] = {shift.get(), invert.get()};  // two passes: the result lands back in the frame
  chain.Run(context->Frame(), passes);
  Image image = context->ReadPixels();
  EXPECT_THAT(PixelAt(image, 1, 0), NearColor(Color(0, 1, 1, 1), 0.01f));  // red moved right, inverted
  EXPECT_THAT(PixelAt(image, 2.5f, 0), NearColor(Color(1, 0, 1, 1), 0.01f));

  // The halves are drawn again because the passes above replaced them. The shift of 20 is still
  // set on the material, so x = 1 shows red at half strength.
  DrawHalves();
  shift->SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1));
  chain.Begin(context->Frame());  // one pass written by hand, as a component's image step does
  Blit(chain.Source(), chain.Destination(), *shift);
  chain.Next();
  chain.End();
  image = context->ReadPixels();
  EXPECT_THAT(PixelAt(image, 1, 0), NearColor(Color(0.5f, 0, 0, 1), 0.01f));
}

TEST_F(ImagePasses, ScreenshotIsAReadablePngOfTheShownFrame) {
  DrawHalves();
  const std::string path = std::string(TEST_BINARY_DIR) + "/render_screenshot_test.png";
  ASSERT_TRUE(context->WritePng(path));
  Image read;
  std::string error;
  ASSERT_TRUE(ReadPng(path, read, error)) << error;
  EXPECT_EQ(read.width, 160);
  EXPECT_EQ(read.height, 90);
  // PNG is lossless, so the file must give back the very same bytes.
  EXPECT_EQ(read.pixels, context->ReadPixels().pixels);
  EXPECT_THAT(PixelAt(read, -4, 3), NearColor(Color(1, 0, 0, 1), 0.01f));  // rows kept bottom-up
  std::remove(path.c_str());
  // A path that cannot be written is reported by the return value.
  EXPECT_FALSE(context->WritePng("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace engine
