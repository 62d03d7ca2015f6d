// The renderer's tests: a headless 160 x 90 frame and an orthographic camera where one world
// unit is 10 pixels, centred on the origin.
#pragma once

#include <memory>
#include <string>
#include <glm/gtc/matrix_transform.hpp>

#include "HeadlessGl.h"

namespace engine::test {

class RenderFixture : public HeadlessGl<160, 90> {
 protected:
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
};

}  // namespace engine::test
