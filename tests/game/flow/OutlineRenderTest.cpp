// The outline shader through the outline effect's image pass, on a headless GL context: a
// sprite's edges take the outline colour, its inside and the empty room around it do not.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/ImagePassChain.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "game/Shaders/SpriteOutlineFx/SpriteOutlineFx.h"

namespace {

constexpr int kWidth = 160, kHeight = 90;  // one world unit is 10 pixels

class OutlineRender : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    context = engine::RenderContext::CreateHeadless(kWidth, kHeight, error);
    if (!context) skipReason = "no headless GL ES 3.0 context: " + error;
  }
  static void TearDownTestSuite() {
    renderer.reset();
    assets.reset();
    context.reset();
  }
  void SetUp() override {
    if (!context) GTEST_SKIP() << skipReason;
    assets = std::make_unique<engine::RenderAssets>(TEST_CONTENT_DIR);
    engine::Problems problems;
    renderer = engine::DrawListRenderer::Create(*assets, problems);
    ASSERT_TRUE(renderer) << (problems.empty() ? "" : problems[0]);
  }

  // A black room with a red 4 x 4 unit sprite in the middle. The room is scenery: like
  // shaders/scenery.glsl it leaves the frame's alpha at 0.98, which the sprite lifts to 1.
  void DrawRoom() {
    engine::DrawList list;
    list.view = glm::lookAtLH(engine::Vector3(0, 0, -10), engine::Vector3(0), engine::Vector3(0, 1, 0));
    list.projection = glm::orthoLH_NO(-8.0f, 8.0f, -4.5f, 4.5f, 0.1f, 100.0f);
    list.clearColor = engine::Color(0, 0, 0, 0.98f);
    auto texture = std::make_shared<engine::Texture>(40, 40, engine::Color(1, 0, 0, 1));
    list.sprites.push_back({std::make_shared<engine::Sprite>(texture, 10.0f), nullptr, engine::Matrix4(1), engine::Color(1), 0});
    renderer->Draw(list, context->Frame());
  }

  void RunPass(SpriteOutlineFx& effect) {
    engine::ImagePassChain chain;
    chain.Begin(context->Frame());
    engine::RenderTexture source(chain.Source()), destination(chain.Destination());
    effect.OnImagePass(source, destination);
    chain.Next();
    chain.End();
  }

  static engine::Color Pixel(const engine::Image& image, int x, int y) { return image.GetPixel(x, y); }

  static inline std::unique_ptr<engine::RenderContext> context;
  static inline std::unique_ptr<engine::RenderAssets> assets;
  static inline std::unique_ptr<engine::DrawListRenderer> renderer;
  static inline std::string skipReason;
};

TEST_F(OutlineRender, SpriteEdgesTakeTheOutlineColour) {
  engine::Scene scene("outline");
  auto& effect = scene.CreateObject("Main Camera").AddComponent<SpriteOutlineFx>();
  engine::Problems problems;
  effect.shader = {"shaders/SpriteOutline.glsl", assets->LoadShader("shaders/SpriteOutline.glsl", problems)};
  ASSERT_TRUE(problems.empty()) << problems[0];
  effect.SetOutlineColor({0, 1, 0, 1});
  effect.SetSampleDistance(2);
  DrawRoom();
  RunPass(effect);
  const engine::Image frame = context->ReadPixels();
  // The sprite covers pixels 60..99 across and 25..64 up.
  const engine::Color edge = Pixel(frame, 60, 45), inside = Pixel(frame, 80, 45), room = Pixel(frame, 20, 45);
  EXPECT_GT(edge.g, 0.9f) << edge.r << " " << edge.g << " " << edge.b;
  EXPECT_LT(edge.r, 0.1f);
  EXPECT_GT(inside.r, 0.9f);
  EXPECT_LT(inside.g, 0.1f);
  EXPECT_LT(room.r + room.g + room.b, 0.05f);
  EXPECT_FLOAT_EQ(effect._material->GetFloat("_Distance"), 2);
}

}  // namespace
