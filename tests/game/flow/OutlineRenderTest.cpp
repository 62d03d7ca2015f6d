// The outline shader through the outline effect's image pass, on a headless GL context: a
// sprite's edges take the outline colour, its inside and the empty room around it do not.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/TypeOf.h"
#include "engine/render/ImagePassChain.h"
#include "engine/render/RenderTexture.h"
#include "game/Shaders/SpriteOutlineFx/SpriteOutlineFx.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// One world unit is 10 pixels of the 160 x 90 frame.
class OutlineRender : public engine::test::RenderFixture {
 protected:
  // A black room with a red 4 x 4 unit sprite in the middle. The room is scenery: like
  // shaders/scenery.glsl it leaves the frame's alpha at 0.98, which the sprite lifts to 1.
  void DrawRoom() {
    engine::DrawList list = Camera(engine::Color(0, 0, 0, 0.98f));
    auto texture = std::make_shared<engine::Texture>(40, 40, engine::Color(1, 0, 0, 1));
    list.sprites.push_back(
        {std::make_shared<engine::Sprite>(texture, 10.0f), nullptr, engine::Matrix4(1), engine::Color(1), 0});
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
  EXPECT_GT(edge.y, 0.9f) << edge.x << " " << edge.y << " " << edge.z;
  EXPECT_LT(edge.x, 0.1f);
  EXPECT_GT(inside.x, 0.9f);
  EXPECT_LT(inside.y, 0.1f);
  EXPECT_LT(room.x + room.y + room.z, 0.05f);
  EXPECT_FLOAT_EQ(effect._material->GetFloat("_Distance"), 2);
}

}  // namespace
