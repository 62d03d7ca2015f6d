#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "RenderFixture.h"
#include "engine/level/ContentChecker.h"
#include "engine/render/RenderAssetChecks.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSource.h"

namespace engine {
namespace {

using testing::HasSubstr;

constexpr const char* kTwoPasses = R"(uniform vec4 _Color;
#pragma pass Outline
#pragma blend alpha
float Shared() { return 1.0; }
#pragma vertex
void main() { gl_Position = vec4(0); }
#pragma fragment
out vec4 c;
void main() { c = _Color; }
#pragma pass Fill
#pragma vertex
void main() { gl_Position = vec4(1); }
#pragma fragment
out vec4 c;
void main() { c = vec4(1); }
)";

TEST(ShaderSource, SplitsPassesAndStagesKeepingFileLines) {
  ShaderSourceParse parse = ParseShaderSource(kTwoPasses, "fx.glsl");
  ASSERT_TRUE(parse.problems.empty()) << parse.problems[0];
  ASSERT_EQ(parse.passes.size(), 2u);
  const ShaderPassSource& outline = parse.passes[0];
  EXPECT_EQ(outline.name, "Outline");
  EXPECT_EQ(outline.blend, PassBlend::Alpha);
  EXPECT_TRUE(outline.vertex.starts_with("#version 300 es\n"));
  EXPECT_THAT(outline.vertex, HasSubstr("#line 1\nuniform vec4 _Color;"));
  EXPECT_THAT(outline.vertex, HasSubstr("#line 4\nfloat Shared()"));
  EXPECT_THAT(outline.vertex, HasSubstr("#line 6\nvoid main() { gl_Position = vec4(0); }"));
  EXPECT_THAT(outline.vertex, testing::Not(HasSubstr("c = _Color")));
  EXPECT_THAT(outline.fragment, HasSubstr("precision highp float;"));
  EXPECT_THAT(outline.fragment, HasSubstr("#line 8\nout vec4 c;\nvoid main() { c = _Color; }"));
  const ShaderPassSource& fill = parse.passes[1];
  EXPECT_EQ(fill.name, "Fill");
  EXPECT_EQ(fill.blend, PassBlend::Default);
  EXPECT_THAT(fill.vertex, testing::Not(HasSubstr("Shared")));
  EXPECT_THAT(fill.fragment, HasSubstr("#line 14\nout vec4 c;"));
}

TEST(ShaderSource, FileWithoutPassesIsOnePass) {
  ShaderSourceParse parse = ParseShaderSource("#pragma vertex\nA\n#pragma fragment\nB\n", "a.glsl");
  ASSERT_TRUE(parse.problems.empty());
  ASSERT_EQ(parse.passes.size(), 1u);
  EXPECT_EQ(parse.passes[0].name, "");
  EXPECT_THAT(parse.passes[0].vertex, HasSubstr("#line 2\nA\n"));
  EXPECT_THAT(parse.passes[0].fragment, HasSubstr("#line 4\nB\n"));
}

struct BrokenSource {
  const char* text;
  const char* problem;
};
class ShaderSourceRejects : public testing::TestWithParam<BrokenSource> {};
TEST_P(ShaderSourceRejects, WithLocatedProblem) {
  ShaderSourceParse parse = ParseShaderSource(GetParam().text, "s.glsl");
  ASSERT_FALSE(parse.problems.empty());
  EXPECT_THAT(parse.problems[0], HasSubstr(GetParam().problem));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderSourceRejects,
    testing::Values(BrokenSource{"#pragma vertex\nx\n", "s.glsl:1: the shader has no '#pragma fragment' section"},
                    BrokenSource{"", "has no '#pragma vertex' section"},
                    BrokenSource{"#pragma vertex\n#pragma fragment\n#pragma pass P\n#pragma vertex\n",
                                 "s.glsl:3: pass 'P' has no '#pragma fragment'"},
                    BrokenSource{"#pragma vertex\n#pragma vertex\n#pragma fragment\n", "s.glsl:2: a second '#pragma vertex'"},
                    BrokenSource{"#pragma blend sometimes\n#pragma vertex\n#pragma fragment\n", "s.glsl:1: '#pragma blend' takes"},
                    BrokenSource{"#version 100\n#pragma vertex\n#pragma fragment\n", "s.glsl:1: only GLSL ES 3.00"}));

TEST(ShaderLog, DriverMessagesNameTheFileLine) {
  EXPECT_THAT(LocateShaderLog("0:12(5): error: `foo' undeclared\n", "a.glsl", 1),
              testing::ElementsAre("a.glsl:12: error: `foo' undeclared"));
  EXPECT_THAT(LocateShaderLog("ERROR: 0:7: 'x' : syntax error\n", "a.glsl", 1),
              testing::ElementsAre("a.glsl:7: 'x' : syntax error"));
  EXPECT_THAT(LocateShaderLog("link failed\n", "a.glsl", 3), testing::ElementsAre("a.glsl:3: link failed"));
}

using ShaderCompile = test::RenderFixture;

TEST_F(ShaderCompile, BrokenShaderReportsItsOwnFileLine) {
  const std::string text =
      "uniform vec4 _Color;\n"
      "#pragma vertex\n"
      "in vec3 inPosition;\n"
      "void main() { gl_Position = vec4(inPosition, 1.0); }\n"
      "#pragma fragment\n"
      "out vec4 fragColor;\n"
      "void main() {\n"
      "  fragColor = _Color * undeclaredThing;\n"
      "}\n";
  Problems problems;
  EXPECT_EQ(Shader::FromText(text, "content/shaders/broken.glsl", problems), nullptr);
  ASSERT_FALSE(problems.empty());
  EXPECT_THAT(problems[0], testing::StartsWith("content/shaders/broken.glsl:8: "));
  EXPECT_THAT(problems[0], HasSubstr("undeclaredThing"));

  // Read from a folder of another name, the content checker names the file the same way.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("shader-check-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "shaders");
  std::ofstream(folder / "shaders/broken.glsl") << text;
  RegisterRenderAssetChecks();
  AssetStore store(folder.string());
  const std::vector<Problem> checked = ContentChecker::CheckAll(store);
  std::filesystem::remove_all(folder);
  ASSERT_FALSE(checked.empty());
  EXPECT_EQ(checked[0].file, "content/shaders/broken.glsl");
  EXPECT_EQ(checked[0].line, 8);
  EXPECT_THAT(checked[0].message, HasSubstr("undeclaredThing"));
}

TEST_F(ShaderCompile, CheckerAcceptsTheBuiltInShadersAndNamesAMissingFile) {
  for (const char* name : {"sprite", "unlit", "lit"}) {
    const std::string path = std::string(TEST_CONTENT_DIR) + "/shaders/" + name + ".glsl";
    EXPECT_THAT(CheckShaderFile(path, name), testing::IsEmpty()) << name;
  }
  EXPECT_THAT(CheckShaderFile("/nonexistent.glsl", "shaders/none.glsl"),
              testing::ElementsAre("shaders/none.glsl: cannot open the shader file"));
}

}  // namespace
}  // namespace engine
