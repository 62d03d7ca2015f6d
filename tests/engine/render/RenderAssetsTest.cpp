/*
 * Loads materials and textures from a content folder through RenderAssets, and checks the values,
 * the sharing and the problem messages that come back. The fixture writes a small real folder for
 * each test; a test then asks for assets by paths relative to that folder, and failures arrive as
 * text in a Problems list next to a null result. The rejection suite builds on the same fixture,
 * adding one broken material file per case. Two tests need no files: one for how Material answers
 * when a property is unset or of another kind, one for which strings AssetStore accepts as content
 * paths.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/RenderAssets.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

using testing::HasSubstr;

// A content folder of its own under the build tree, with a shader, a texture and materials.
class RenderAssetsFiles : public testing::Test {
 protected:
  void SetUp() override {
    // One folder per test, so tests run in parallel do not share files.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterized test is named like "WithAProblemNamingTheFile/3". The slash would split the
    // name into two folder levels, so it becomes "WithAProblemNamingTheFile_3".
    for (char& c : name) c = c == '/' ? '_' : c;
    root = std::filesystem::path(TEST_BINARY_DIR) / "render_assets_test" / name;
    std::filesystem::create_directories(root / "shaders");
    std::filesystem::create_directories(root / "art");
    std::filesystem::create_directories(root / "materials");
    // The folder is not cleared between runs, so without overwrite_existing this copy would throw
    // on the second run.
    std::filesystem::copy_file(std::filesystem::path(TEST_CONTENT_DIR) / "shaders/unlit.glsl",
                               root / "shaders/unlit.glsl", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(std::filesystem::path(TEST_CONTENT_DIR) / "shaders/common", root / "shaders/common",
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // texture.
    ASSERT_TRUE(WritePng((root / "art/dot.png").string(), Image(2, 2, Color(1, 0, 0, 1))));
    Write("materials/good.material.json",
          R"({ // comments are allowed
              "shader": "shaders/unlit.glsl",
              "properties": { "_Color": [1, 0, 0, 1], "_Distance": 2, "_Offset": [1, 2], "_MainTex": "art/dot.png" } })");
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line loads it. An existing file is replaced. The parent folder must already exist,
  // because a failed open is not reported.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

  std::filesystem::path root;
};

TEST_F(RenderAssetsFiles, MaterialFileSetsEveryKindOfPropertyAndIsShared) {
  RenderAssets assets(root.string());
  Problems problems;
  auto material = assets.LoadMaterial("materials/good.material.json", problems);
  ASSERT_TRUE(material) << problems[0];
  EXPECT_EQ(material->GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_EQ(material->GetFloat("_Distance"), 2.0f);
  // The file gives two numbers; they fill x and y, and the other components read as zero.
  EXPECT_EQ(material->GetVector("_Offset"), Vector4(1, 2, 0, 0));
  ASSERT_TRUE(material->GetTexture("_MainTex"));
  EXPECT_EQ(material->GetTexture("_MainTex")->Width(), 2);
  EXPECT_EQ(material->GetTexture("_MainTex")->GetPixel(1, 1), Color(1, 0, 0, 1));
  EXPECT_TRUE(material->GetShader()->Name().ends_with("/shaders/unlit.glsl")) << material->GetShader()->Name();
  // Compares pointers, not contents: a second load by the same path must hand back the same
  // object.
  EXPECT_EQ(assets.LoadMaterial("materials/good.material.json", problems), material);
  EXPECT_EQ(assets.LoadTexture("art/dot.png", problems), material->GetTexture("_MainTex"));
  material->SetFloat("_Distance", 3);  // shared: every holder sees it
  EXPECT_EQ(assets.LoadMaterial("materials/good.material.json", problems)->GetFloat("_Distance"), 3.0f);
}

// A PNG loads from its header and decodes when its texels are first needed: a body damaged
// after the load is found then (transparent texels and one error line, or Decode's reason, as
// the content check asks), and a copy made before decodes on its own.
TEST_F(RenderAssetsFiles, ATextureDecodesItsFileWhenFirstNeeded) {
  ASSERT_TRUE(WritePng((root / "art/wide.png").string(), Image(3, 2, Color(0, 0, 1, 1))));
  RenderAssets assets(root.string());
  Problems problems;
  const std::shared_ptr<Texture> dot = assets.LoadTexture("art/dot.png", problems);
  const std::shared_ptr<Texture> wide = assets.LoadTexture("art/wide.png", problems);
  ASSERT_TRUE(dot && wide) << problems[0];
  EXPECT_EQ(wide->Width(), 3);
  EXPECT_EQ(wide->Height(), 2);
  // Taken while wide is still undecoded, so the copy has no texels to inherit and must read the
  // file itself.
  const Texture copy(*wide);
  // Cut the files short behind the header: what was decoded before stays, the rest is damaged.
  EXPECT_EQ(dot->GetPixel(0, 0), Color(1, 0, 0, 1));
  // A PNG begins with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Cutting
  // at 40 therefore keeps the width and height but breaks off the image data.
  for (const char* file : {"art/dot.png", "art/wide.png"}) std::filesystem::resize_file(root / file, 40);
  EXPECT_EQ(dot->GetPixel(1, 1), Color(1, 0, 0, 1));
  // Capturing starts just before the first read of the damaged texture, so the line counted below
  // comes from that read.
  LogCapture log;
  EXPECT_EQ(wide->GetPixel(2, 1), Color(0, 0, 0, 0));
  EXPECT_EQ(wide->GetPixel(0, 0), Color(0, 0, 0, 0));
  // Two pixels were read but one line was logged: the failed decode is remembered, not tried again
  // for each texel.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("art/wide.png: not a readable PNG"));
  std::string error;
  EXPECT_FALSE(copy.Decode(error));
  EXPECT_THAT(error, HasSubstr("not a readable PNG"));
  // This file is just as short by now, but dot was decoded before the cut, so Decode succeeds from
  // what it holds.
  EXPECT_TRUE(dot->Decode(error));
}

// The getters do not convert between kinds. A float read as a colour gives the default white,
// exactly as a missing name does. No shader is needed to hold properties.
TEST(Material, UnsetOrMistypedPropertiesReadAsDefaults) {
  Material material(nullptr);
  material.SetFloat("_Distance", 2);
  EXPECT_EQ(material.GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(material.GetColor("_Distance"), Color(1));
  EXPECT_EQ(material.GetColor("_Missing"), Color(1));
  EXPECT_EQ(material.GetVector("_Missing"), Vector4(0));
  EXPECT_EQ(material.GetTexture("_Distance"), nullptr);
  material.SetColor("_Distance", Color(0, 1, 0, 1));  // a name holds one value of one kind
  EXPECT_EQ(material.GetFloat("_Distance"), 0.0f);
  EXPECT_TRUE(material.HasProperty("_Distance"));
}

// The text of a material file and a part of the first problem it must cause.
struct BrokenMaterial {
  const char* json;
  const char* problem;
};
class MaterialFileRejects : public RenderAssetsFiles, public testing::WithParamInterface<BrokenMaterial> {};
TEST_P(MaterialFileRejects, WithAProblemNamingTheFile) {
  RenderAssets assets(root.string());
  Write("materials/bad.material.json", GetParam().json);
  Problems problems;
  EXPECT_EQ(assets.LoadMaterial("materials/bad.material.json", problems), nullptr);
  ASSERT_FALSE(problems.empty());
  EXPECT_THAT(problems[0], HasSubstr(GetParam().problem));
}
// Positions are line:column counted from 1 and point at the value, not its key: in {"shader": 3}
// the 3 is character 12. A missing field has no value, so the enclosing object's 1:1 is given. In
// a list, an element out of range is located itself (column 63), while a wrong type is reported at
// the list's opening bracket (column 59). The 1e39 cases are valid JSON numbers but exceed the
// largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialFileRejects,
    testing::Values(
        BrokenMaterial{"{", "content/materials/bad.material.json:1:2: unexpected end of text"},
        BrokenMaterial{"[1]", "content/materials/bad.material.json:1:1: a material is an object with fields"},
        BrokenMaterial{R"({"properties": {}})", "bad.material.json:1:1: shader: missing required field"},
        BrokenMaterial{R"({"shader": "shaders/none.glsl"})",
                       "bad.material.json:1:12: shader: asset \"shaders/none.glsl\" not found"},
        BrokenMaterial{R"({"shader": 3})", "bad.material.json:1:12: shader: expected an asset path"},
        BrokenMaterial{R"({"shader": "../outside.glsl"})",
                       "asset path \"../outside.glsl\" must not leave the content folder"},
        BrokenMaterial{R"({"shader": "shaders/unlit.glsl", "colour": 1})",
                       "bad.material.json:1:44: colour: unknown field \"colour\""},
        BrokenMaterial{R"({"shader": "shaders/unlit.glsl", "properties": null})",
                       "bad.material.json:1:48: properties: expected an object of named properties"},
        BrokenMaterial{
            R"({"shader": "shaders/unlit.glsl", "properties": {"_Color": [1, "x", 0]}})",
            "bad.material.json:1:59: properties._Color: expected a number, 2 to 4 numbers or a texture path"},
        BrokenMaterial{R"({"shader": "shaders/unlit.glsl", "properties": {"_Distance": 1e39}})",
                       "bad.material.json:1:62: properties._Distance: 1e+39 is out of the range of a float"},
        BrokenMaterial{R"({"shader": "shaders/unlit.glsl", "properties": {"_Color": [1, -1e39, 0, 1]}})",
                       "bad.material.json:1:63: properties._Color[1]: -1e+39 is out of the range of a float"},
        BrokenMaterial{R"({"shader": "shaders/unlit.glsl", "properties": {"_MainTex": "/etc/passwd"}})",
                       "must be relative to the content folder"},
        BrokenMaterial{R"({"shader": "shaders/unlit.glsl", "properties": {"_MainTex": "shaders/unlit.glsl"}})",
                       "bad.material.json:1:61: properties._MainTex: asset \"shaders/unlit.glsl\": not a PNG file"}));

TEST(ContentPath, StaysInsideTheContentFolder) {
  for (const char* good : {"art/a.png", "a.png", "shaders/x.y.glsl"})
    EXPECT_TRUE(AssetStore::IsContentPath(good)) << good;
  // Among these, "art/../../a.png" goes down one level and up two, so it ends outside;
  // "art//a.png" has an empty part in the middle and "art/" names no file.
  for (const char* bad :
       {"", "/abs.png", "../a.png", "art/../../a.png", "art//a.png", "art\\a.png", "C:/a.png", "art/"})
    EXPECT_FALSE(AssetStore::IsContentPath(bad)) << bad;
}

}  // namespace
}  // namespace engine
