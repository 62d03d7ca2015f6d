// A content folder for the render showcase (tests/fixtures/render), built under the build tree:
// the built art and shaders, the fixture's materials, and the showcase scene with an
// "InvertColors" image pass on its camera.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine::test {

/// An image pass that inverts the colours of the frame.
class InvertColors : public Component {
 public:
  static constexpr auto fields = Fields();
  bool HasImagePass() const override { return true; }
  void OnImagePass(RenderTexture& source, RenderTexture& destination) override {
    if (!material) {
      std::vector<std::string> problems;
      material = std::make_shared<Material>(
          Shader::FromText("uniform sampler2D _MainTex;\n"
                           "#pragma vertex\nin vec3 inPosition; in vec2 inTexCoord; out vec2 uv;\n"
                           "void main() { uv = inTexCoord; gl_Position = vec4(inPosition, 1.0); }\n"
                           "#pragma fragment\nin vec2 uv; out vec4 c;\n"
                           "void main() { c = vec4(1.0 - texture(_MainTex, uv).rgb, 1.0); }\n",
                           "invert.glsl", problems));
    }
    Blit(source, destination, *material);
  }

 private:
  std::shared_ptr<Material> material;
};

/// The folders made by this test process, removed when it ends (static fixtures use them to
/// the last test).
class MadeFolders {
 public:
  static void Add(const std::filesystem::path& folder) {
    static MadeFolders made;
    made.folders.push_back(folder);
  }
  ~MadeFolders() {
    std::error_code ignored;
    for (const auto& folder : folders) std::filesystem::remove_all(folder, ignored);
  }

 private:
  std::vector<std::filesystem::path> folders;
};

/// Makes the folder (replacing what was there) and returns its path; it goes when the process
/// ends. The folder is the process's own, so test processes run side by side do not share it.
inline std::string MakeShowcaseContent(const std::string& name, bool withInvert = true) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(TEST_BINARY_DIR) / (name + "_" + std::to_string(getpid()));
  MadeFolders::Add(root);
  const fs::path built = fs::path(TEST_BINARY_DIR) / "content";
  const fs::path fixture = fs::path(TEST_SOURCE_DIR) / "fixtures/render";
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  const auto recursive = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::copy(built / "art", root / "art", recursive);
  fs::copy(built / "shaders", root / "shaders", recursive);
  fs::copy(built / "fonts", root / "fonts", recursive);
  fs::copy(fixture / "materials", root / "materials", recursive);
  std::ifstream in(fixture / "showcase.scene.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, true, true);
  if (withInvert) scene["objects"][0]["components"].push_back({{"type", "InvertColors"}});
  std::ofstream(root / "scenes/showcase.scene.json") << scene.dump(2);
  return root.string();
}

/// The showcase frame's pixel at world point (x, y): an orthographic camera 10 units tall,
/// centred on the origin, over a `width` x `height` frame.
inline Vector2 ShowcasePixel(float x, float y, int width, int height) {
  const float pixelsPerUnit = height / 10.0f;
  return {width / 2.0f + x * pixelsPerUnit, height / 2.0f + y * pixelsPerUnit};
}

}  // namespace engine::test
