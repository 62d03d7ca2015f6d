// A headless GL context shared by the tests of one suite, a renderer, and an orthographic
// camera where one world unit is 10 pixels of a 160 x 90 frame centred on the origin.
#pragma once

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/render/RenderAssets.h"
#include "engine/render/RenderContext.h"
#include "engine/render/DrawListRenderer.h"

namespace engine::test {

class RenderFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    context = RenderContext::CreateHeadless(160, 90, error);
    if (!context) skipReason = "no headless GL ES 3.0 context on this machine: " + error;
  }
  static void TearDownTestSuite() {
    renderer.reset();
    assets.reset();
    context.reset();
  }
  void SetUp() override {
    if (!context) GTEST_SKIP() << skipReason;
    if (!assets) assets = std::make_unique<RenderAssets>(TEST_CONTENT_DIR);
    if (!renderer) {
      Problems problems;
      renderer = DrawListRenderer::Create(*assets, problems);
      ASSERT_TRUE(renderer) << (problems.empty() ? "" : problems[0]);
    }
  }

  static DrawList Camera(Color clearColor = Color(0, 0, 0, 1)) {
    DrawList list;
    list.view = glm::lookAtLH(Vector3(0, 0, -10), Vector3(0), Vector3(0, 1, 0));
    list.projection = glm::orthoLH_NO(-8.0f, 8.0f, -4.5f, 4.5f, 0.1f, 100.0f);
    list.clearColor = clearColor;
    return list;
  }
  static Matrix4 At(float x, float y, float z = 0, float scale = 1) {
    return glm::scale(glm::translate(Matrix4(1), Vector3(x, y, z)), Vector3(scale));
  }
  /// The frame's pixel at the world point (x, y).
  static Color PixelAt(const Image& image, float x, float y) {
    return image.GetPixel(static_cast<int>((x + 8) * 10), static_cast<int>((y + 4.5f) * 10));
  }
  std::shared_ptr<Material> MaterialFrom(const std::string& shaderPath) {
    Problems problems;
    auto shader = assets->LoadShader(shaderPath, problems);
    EXPECT_TRUE(problems.empty()) << problems[0];
    return std::make_shared<Material>(shader);
  }

  static inline std::unique_ptr<RenderContext> context;
  static inline std::unique_ptr<RenderAssets> assets;
  static inline std::unique_ptr<DrawListRenderer> renderer;
  static inline std::string skipReason;
};

MATCHER_P2(NearColor, expected, tolerance, "") {
  return glm::all(glm::lessThanEqual(glm::abs(arg - expected), Color(tolerance)));
}

}  // namespace engine::test
