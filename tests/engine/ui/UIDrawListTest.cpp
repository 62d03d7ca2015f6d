// The UI's draw list kept from build to build: texts are laid out again exactly when what their
// layout depends on changes, and a kept list always equals one built afresh.
#include <cctype>
#include <functional>

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIDrawing.h"
#include "engine/ui/Utf16.h"

namespace engine {
namespace {

constexpr const char* kTwoTexts = R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Panel", "id": "panel", "components": [{"type": "UIRect", "size": [1200, 600]},
                                                 {"type": "ImageElement", "color": [0, 0, 1, 1]}],
   "children": [
     {"name": "Title", "id": "title", "components": [{"type": "UIRect", "position": [0, 200], "size": [1000, 150]},
       {"type": "TextElement", "text": "The attic, at night", "fontSize": 60, "color": [1, 0, 0, 1]}]},
     {"name": "Body", "id": "body", "components": [{"type": "UIRect", "position": [0, -100], "size": [1000, 300]},
       {"type": "TextElement", "text": "A clock ticks somewhere under the dust sheets.", "fontSize": 40,
        "alignment": "MiddleCenter"}]}]}]}])";

// The parts of a sprite item that show on the screen.
void ExpectSameItems(const DrawList& kept, const DrawList& fresh, const char* after) {
  ASSERT_EQ(kept.sprites.size(), fresh.sprites.size()) << after;
  for (std::size_t i = 0; i < kept.sprites.size(); ++i) {
    const SpriteItem &a = kept.sprites[i], &b = fresh.sprites[i];
    SCOPED_TRACE(testing::Message() << after << ", item " << i);
    EXPECT_EQ(a.sprite->GetTexture(), b.sprite->GetTexture());
    EXPECT_EQ(a.sprite->Rect().x, b.sprite->Rect().x);
    EXPECT_EQ(a.sprite->Rect().y, b.sprite->Rect().y);
    EXPECT_EQ(a.sprite->Rect().width, b.sprite->Rect().width);
    EXPECT_EQ(a.sprite->Rect().height, b.sprite->Rect().height);
    EXPECT_EQ(a.sprite->Pivot(), b.sprite->Pivot());
    EXPECT_EQ(a.model, b.model);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.material, b.material);
  }
}

class UIDrawList : public testing::Test {
 protected:
  void SetUp() override {
    if (!ui.store.Get<Font>("fonts/DejaVuSans.ttf")) GTEST_SKIP() << "no fonts in content/: build the content target";
    ASSERT_TRUE(ui.Load(kTwoTexts));
  }
  const Scene& scene() { return *ui.world.scene(); }

  test::UIScene ui;
  UIDrawing kept;
};

TEST_F(UIDrawList, AnUnchangedUIKeepsEveryGlyphSprite) {
  std::vector<const Sprite*> first;
  for (const SpriteItem& item : kept.Build(scene()).sprites) first.push_back(item.sprite.get());
  ASSERT_GT(first.size(), 40u);  // the panel and both texts' glyphs
  const DrawList& second = kept.Build(scene());
  ASSERT_EQ(second.sprites.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second.sprites[i].sprite.get(), first[i]) << i;
}

struct Change {
  const char* name;
  std::function<void(test::UIScene&)> apply;
  friend void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }
};

class UIDrawListAfter : public UIDrawList, public testing::WithParamInterface<Change> {};

// Each change is made after a first build; the kept drawing's next build must match a fresh one.
TEST_P(UIDrawListAfter, AChangeDrawsAsABuildAfresh) {
  kept.Build(scene());
  GetParam().apply(ui);
  const DrawList& again = kept.Build(scene());
  UIDrawing fresh;
  ExpectSameItems(again, fresh.Build(scene()), GetParam().name);
  ExpectSameItems(kept.Build(scene()), fresh.Build(scene()), "a build later");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UIDrawListAfter,
    testing::Values(
        Change{"text", [](test::UIScene& ui) { ui.Get<TextElement>("title").text = "The attic, at dawn"; }},
        Change{"text emptied", [](test::UIScene& ui) { ui.Get<TextElement>("title").text.clear(); }},
        Change{"colour", [](test::UIScene& ui) { ui.Get<TextElement>("body").color = Color(0, 1, 0, 0.5f); }},
        Change{"font size", [](test::UIScene& ui) { ui.Get<TextElement>("body").fontSize = 47; }},
        Change{"alignment",
               [](test::UIScene& ui) { ui.Get<TextElement>("body").alignment = TextAlignment::LowerRight; }},
        Change{"font", [](test::UIScene& ui) { ui.Get<TextElement>("title").font = "fonts/DejaVuSans-Bold.ttf"; }},
        Change{"own rect",
               [](test::UIScene& ui) {
                 ui.Get<UIRect>("body").size = {500, 300};
               }},
        Change{"parent moved",
               [](test::UIScene& ui) {
                 ui.Get<UIRect>("panel").position = {33.3f, -7.7f};
               }},
        Change{"hidden", [](test::UIScene& ui) { ui.world.scene()->FindById("title")->SetActive(false); }}),
    [](const testing::TestParamInfo<Change>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The body's new glyphs outgrow the atlas the title shares, which then has a new texture and
// moves every glyph's texture coordinates: the unchanged title, drawn before the body, is laid
// out again on the next build.
TEST_F(UIDrawList, AnAtlasThatGrowsLaysOutTheOtherTextsAgain) {
  const std::shared_ptr<Texture> before = kept.Build(scene()).sprites[1].sprite->GetTexture();  // the title's
  std::string many;
  for (char16_t c = 0x0410; c < 0x0450; ++c) many += Utf16ToUtf8(std::u16string(1, c));  // Cyrillic
  for (char16_t c = 0x0391; c < 0x03CA; ++c) many += Utf16ToUtf8(std::u16string(1, c));  // Greek
  ui.Get<TextElement>("body").text = many;
  ui.Get<TextElement>("body").fontSize = 60;  // the title's size: the same atlas
  ASSERT_NE(kept.Build(scene()).sprites.back().sprite->GetTexture(), before) << "the atlas did not grow";
  const DrawList& next = kept.Build(scene());
  EXPECT_EQ(next.sprites[1].sprite->GetTexture(), next.sprites.back().sprite->GetTexture());
  UIDrawing fresh;
  ExpectSameItems(next, fresh.Build(scene()), "the atlas grew");
}

}  // namespace
}  // namespace engine
