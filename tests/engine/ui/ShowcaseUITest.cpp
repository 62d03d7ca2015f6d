// The UI in the running game, headless: the showcase's canvas drawn over the scene, and a
// scripted tap on its button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../render/ShowcaseContent.h"
#include "engine/app/GameMain.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

int RunGameWith(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "game");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return RunGame(static_cast<int>(argv.size()), argv.data(), GameSetup{});
}

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

const nlohmann::json* FindById(const nlohmann::json& state, const std::string& id) {
  for (const nlohmann::json& object : state["objects"])
    if (object.value("id", "") == id) return &object;
  return nullptr;
}

// Counts pixels of the rectangle (pixels, bottom-left origin) close to `color`.
int CountNear(const Image& image, int x0, int y0, int x1, int y1, Color color) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      count += glm::all(glm::lessThanEqual(glm::abs(image.GetPixel(x, y) - color), Color(0.1f)));
  return count;
}

TEST(ShowcaseUI, DrawsOverTheSceneAndAScriptedTapRunsTheButton) {
  std::string error;
  if (!RenderContext::CreateHeadless(16, 16, error)) GTEST_SKIP() << "no headless GL ES 3.0 context on this machine";
  const std::string content = test::MakeShowcaseContent("ui_showcase", false);
  const std::string dir = std::string(TEST_BINARY_DIR) + "/ui_showcase_run";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/tap.input") << "2 tap @showcaseButton\n";
  const std::string before = dir + "/before.png", after = dir + "/after.png", state = dir + "/state.json";
  ASSERT_EQ(RunGameWith({"--content", content, "--scene", "showcase", "--headless", "--size", "960x540", "--dt", "0.02",
                         "--frames", "4", "--input", dir + "/tap.input", "--state", state, "--screenshot",
                         before + "@1", "--screenshot", after + "@4"}),
            0);
  Image image;
  ASSERT_TRUE(ReadPng(before, image, error)) << error;
  // 960 x 540 is half the reference: the panel is (10, 450) to (290, 530), black at half over
  // the blue background; the button (10, 10) to (170, 70), orange.
  EXPECT_EQ(CountNear(image, 12, 520, 20, 528, Color(0, 0, 0.5f, 1)), 64) << "the panel's corner";
  const int textBefore = CountNear(image, 10, 450, 290, 530, Color(1, 1, 0.5f, 1));
  EXPECT_GT(textBefore, 200) << "the panel's text";
  EXPECT_EQ(CountNear(image, 290, 440, 400, 540, Color(1, 1, 0.5f, 1)), 0) << "no text beyond the panel";
  EXPECT_EQ(CountNear(image, 12, 12, 20, 20, Color(1, 0.5f, 0, 1)), 64) << "the button";
  EXPECT_GT(CountNear(image, 10, 10, 170, 70, Color(0, 0, 0, 1)), 50) << "the button's caption";

  const nlohmann::json dump = ReadJson(state);
  const nlohmann::json* label = FindById(dump, "showcaseLabel");
  ASSERT_TRUE(label);
  EXPECT_THAT(label->dump(), testing::HasSubstr(R"("text":"Tapped")"));
  ASSERT_TRUE(ReadPng(after, image, error)) << error;
  const int textAfter = CountNear(image, 10, 450, 290, 530, Color(1, 1, 0.5f, 1));
  EXPECT_GT(textAfter, 20);  // "Tapped" is drawn in place of the long text
  EXPECT_LT(textAfter, textBefore / 2);
}

}  // namespace
}  // namespace engine
