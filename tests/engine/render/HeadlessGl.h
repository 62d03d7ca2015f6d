// A headless GL context of Width x Height pixels shared by the tests of one suite, with the
// render assets of content/ and a renderer. Tests skip where the machine has no GL ES 3.0.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/DrawListRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderContext.h"

namespace engine::test {

template <int Width, int Height>
class HeadlessGl : public testing::Test {
 protected:
  static constexpr int kWidth = Width, kHeight = Height;

  static void SetUpTestSuite() {
    std::string error;
    context = RenderContext::CreateHeadless(Width, Height, error);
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

  static inline std::unique_ptr<RenderContext> context;
  static inline std::unique_ptr<RenderAssets> assets;
  static inline std::unique_ptr<DrawListRenderer> renderer;
  static inline std::string skipReason;
};

MATCHER_P2(NearColor, expected, tolerance, "") {
  return glm::all(glm::lessThanEqual(glm::abs(arg - expected), Color(tolerance)));
}

}  // namespace engine::test
