/*
 * Checks fonts as content and as textures. The first two tests point an asset store at the UI
 * fixtures: an unusable font has to surface as a reported problem when it is fetched, when the
 * content is checked and when a scene refers to it. The last test builds a font straight from
 * bytes and compares the texture with the atlas it was made from.
 */
#include "engine/ui/Font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestFont.h"
#include "engine/app/EngineComponents.h"
#include "engine/level/ContentChecker.h"
#include "engine/level/SceneLoader.h"

namespace engine {
namespace {

using testing::HasSubstr;

TEST(FontAsset, AFileThatIsNoFontIsAProblemForTheStoreAndTheChecker) {
  RegisterEngineComponents();
  AssetStore store(std::string(TEST_SOURCE_DIR) + "/fixtures/ui/content");
  std::vector<Problem> problems;
  EXPECT_FALSE(store.Get<Font>("fonts/broken.ttf", &problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, "content/fonts/broken.ttf");
  EXPECT_THAT(problems[0].message, HasSubstr("not a usable TrueType font"));

  const std::vector<Problem> checked = ContentChecker::CheckAll(store);
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(checked[0].file, "content/fonts/broken.ttf");
}

TEST(FontAsset, ATextElementNamingAFontThatDoesNotLoadIsAProblemAtLoad) {
  RegisterEngineComponents();
  AssetStore store(std::string(TEST_SOURCE_DIR) + "/fixtures/ui/content");
  const SceneLoadResult result = LoadSceneText(
      R"({"objects": [{"name": "Label", "components": [{"type": "TextElement", "font": "fonts/none.ttf"},
                                                      {"type": "TextElement", "font": "fonts/broken.ttf"}]}]})",
      "t.scene.json", "T", &store);
  // Each text element reports its own font, so the missing file and the unusable one give two
  // problems, in component order.
  ASSERT_EQ(result.problems.size(), 2u);
  EXPECT_THAT(result.problems[0].ToString(),
              HasSubstr("t.scene.json:1:79: Label \u203a TextElement.font: asset \"fonts/none.ttf\" not found"));
  EXPECT_THAT(result.problems[1].ToString(), HasSubstr("Label \u203a TextElement.font: not a usable TrueType font"));
}

TEST(FontAsset, AtlasTextureHoldsCoverageAsAlphaWithRowsFlipped) {
  std::string error;
  std::shared_ptr<Font> font = Font::FromBytes(testing_font::ReadFontBytes(), error);
  ASSERT_TRUE(font) << error;
  // The size is rounded to whole pixels, so 40.4 selects the same atlas that TextureAt(40) shows
  // below.
  FontAtlas& atlas = font->AtlasAt(40.4f);
  EXPECT_EQ(atlas.Metrics().pixelSize, 40);
  const Glyph& glyph = atlas.GlyphFor(U'\u0416');  // not prebaked: added on first use
  const std::shared_ptr<Texture>& texture = font->TextureAt(40);
  ASSERT_EQ(texture->Width(), atlas.Width());
  ASSERT_EQ(texture->Height(), atlas.Height());
  int covered = 0;
  for (int row = 0; row < int(glyph.size.y); ++row) {
    for (int column = 0; column < int(glyph.size.x); ++column) {
      const int x = glyph.texelX + column, y = glyph.texelY + row;
      const std::uint8_t coverage = atlas.Pixels()[std::size_t(y) * atlas.Width() + x];
      // Atlas rows run from the top down and image rows from the bottom up, so atlas row 0 is
      // image row Height() - 1.
      const std::uint8_t* texel = texture->CpuImage().PixelBytes(x, atlas.Height() - 1 - y);
      ASSERT_EQ(texel[3], coverage);
      ASSERT_EQ(texel[0], 255);
      covered += coverage > 0;
    }
  }
  // Without this, an empty glyph box would skip the loops and pass.
  EXPECT_GT(covered, 50);
}

}  // namespace
}  // namespace engine
