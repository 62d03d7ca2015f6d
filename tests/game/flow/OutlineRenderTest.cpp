// The outline shader through the outline effect's image pass, on a headless GL context: a
// sprite's edges take the outline colour, its inside and the empty room around it do not.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/TypeOf.h"
#include "engine/render/Blit.h"
#include "engine/render/FrameAlphaRegion.h"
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

  SpriteOutlineFx& AddEffect(engine::Scene& scene, const char* shaderPath) {
    auto& effect = scene.CreateObject("Main Camera").AddComponent<SpriteOutlineFx>();
    engine::Problems problems;
    effect.shader = {shaderPath, assets->LoadShader(shaderPath, problems)};
    EXPECT_TRUE(problems.empty()) << problems[0];
    return effect;
  }

  // The room picture as scenery over the whole view, the red sprite in the middle and a small
  // one near the top-left corner.
  engine::DrawList Room() {
    engine::DrawList list = Camera(engine::Color(0.2f, 0.1f, 0.3f, 1));
    engine::Image picture(16, 9);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 16; ++x) picture.SetPixel(x, y, engine::Color(0.1f * (x % 5), 0.3f, 0.05f * y, 1));
    list.sprites.push_back({std::make_shared<engine::Sprite>(std::make_shared<engine::Texture>(picture), 1.0f),
                            MaterialFrom("shaders/scenery.glsl"), engine::Matrix4(1), engine::Color(1), 0});
    auto red = std::make_shared<engine::Texture>(40, 40, engine::Color(1, 0, 0, 1));
    list.sprites.push_back(
        {std::make_shared<engine::Sprite>(red, 10.0f), nullptr, engine::Matrix4(1), engine::Color(1), 1});
    list.sprites.push_back(
        {std::make_shared<engine::Sprite>(red, 40.0f), nullptr, At(-6, 3), engine::Color(1, 1, 1, 0.5f), 1});
    return list;
  }

  // The effects drawn whole, one full-screen pass each: the frame every shortcut must match.
  engine::Image Reference(const engine::DrawList& list, std::initializer_list<SpriteOutlineFx*> effects) {
    renderer->Draw(list, context->Frame());
    engine::ImagePassChain chain;
    chain.Begin(context->Frame());
    for (SpriteOutlineFx* effect : effects) {
      EXPECT_TRUE(effect->PrepareMaterial());
      engine::Blit(chain.Source(), chain.Destination(), *effect->_material);
      chain.Next();
    }
    chain.End();
    return context->ReadPixels();
  }

  // The effects as the render step runs them: on the context's frame, knowing its alpha region.
  engine::ImagePassStats Chained(const engine::DrawList& list, std::initializer_list<SpriteOutlineFx*> effects) {
    renderer->Draw(list, context->Frame());
    std::vector<engine::PixelRect> region;
    engine::FrameAlphaRegion(list, context->GameWidth(), context->GameHeight(), renderer->defaultSpriteMaterial.get(),
                             region);
    engine::ImagePassChain chain;
    chain.Begin(*context, region, true);
    for (SpriteOutlineFx* effect : effects) {
      engine::RenderTexture source = chain.SourceTexture(), destination = chain.DestinationTexture();
      effect->OnImagePass(source, destination);
      chain.Next();
    }
    chain.End();
    return chain.LastStats();
  }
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

TEST_F(OutlineRender, ShadesOnlyNearSpritesInOnePassWithTheSamePixels) {
  engine::Scene scene("outline");
  SpriteOutlineFx& outline = AddEffect(scene, "shaders/SpriteOutline.glsl");
  SpriteOutlineFx& opaque = AddEffect(scene, "shaders/OpaqueFrame.glsl");
  outline.SetOutlineColor({1, 0.86f, 0.45f, 0.9f});
  outline.SetSampleDistance(2.5f);
  const engine::DrawList list = Room();

  const engine::Image whole = Reference(list, {&outline, &opaque});
  const engine::ImagePassStats on = Chained(list, {&outline, &opaque});
  EXPECT_EQ(context->ReadPixels().pixels, whole.pixels);
  EXPECT_EQ(on.passes, 1);    // the outline, straight into what becomes the frame
  EXPECT_EQ(on.handedOn, 1);  // the opaque copy of an image that is opaque already
  EXPECT_EQ(on.copies, 0);
  EXPECT_EQ(on.alphaFills, 0);
  EXPECT_GT(on.shadedPixels, 40 * 40);
  EXPECT_LT(on.shadedPixels, on.framePixels / 2);
  const engine::Color edge = Pixel(whole, 60, 45);
  EXPECT_GT(edge.y, 0.7f);  // the outline shows in both

  const engine::Image plain = Reference(list, {&opaque});
  const engine::ImagePassStats off = Chained(list, {&opaque});
  EXPECT_EQ(context->ReadPixels().pixels, plain.pixels);
  EXPECT_EQ(off.passes, 0);  // the alpha set to 1 in place, no shading
  EXPECT_EQ(off.alphaFills, 1);
  EXPECT_EQ(off.copies, 0);
  for (std::size_t i = 3; i < plain.pixels.size(); i += 4) ASSERT_EQ(plain.pixels[i], 255) << "pixel " << i / 4;
}

TEST_F(OutlineRender, WithoutAKnownRegionTheOutlineShadesTheWholeFrame) {
  engine::Scene scene("outline");
  SpriteOutlineFx& outline = AddEffect(scene, "shaders/SpriteOutline.glsl");
  engine::DrawList list = Room();
  list.sprites.front().color.w = 0.5f;  // the room no longer hides the clear colour
  const engine::Image whole = Reference(list, {&outline});
  const engine::ImagePassStats stats = Chained(list, {&outline});
  EXPECT_EQ(context->ReadPixels().pixels, whole.pixels);
  EXPECT_EQ(stats.shadedPixels, stats.framePixels);
}
