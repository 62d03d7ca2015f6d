#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "RenderFixture.h"
#include "engine/level/ContentChecker.h"
#include "engine/render/RenderAssetChecks.h"
#include "engine/render/RenderAssets.h"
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
  // GLSL ES requires the version directive before anything else, so it must precede even the first
  // #line.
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

TEST(ShaderSource, ReadsWhatTheFileDeclaresOfItsOutput) {
  struct Case {
    const char* pragmas;
    ImageOutput image;
    // -1 means the file declares no frame alpha; declared values lie from 0 to 1, so the two
    // cannot be confused.
    float frameAlpha;
  };
  for (const Case& c : {Case{"", ImageOutput::Unknown, -1}, Case{"#pragma image opaque\n", ImageOutput::Opaque, -1},
                        Case{"#pragma image opaque-copy\n", ImageOutput::OpaqueCopy, -1},
                        Case{"#pragma image alpha-edges\n#pragma frame-alpha 0.98\n", ImageOutput::AlphaEdges, 0.98f},
                        Case{"#pragma frame-alpha 1\n", ImageOutput::Unknown, 1}}) {
    ShaderSourceParse parse =
        ParseShaderSource(std::string(c.pragmas) + "#pragma vertex\nA\n#pragma fragment\nB\n", "a.glsl");
    ASSERT_TRUE(parse.problems.empty()) << c.pragmas << parse.problems[0];
    EXPECT_EQ(parse.imageOutput, c.image) << c.pragmas;
    EXPECT_FLOAT_EQ(parse.frameAlpha, c.frameAlpha) << c.pragmas;
    EXPECT_THAT(parse.passes[0].fragment, testing::Not(HasSubstr("#pragma"))) << c.pragmas;
  }
}

// A shader text and a part of the first problem it must cause.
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
    testing::Values(
        BrokenSource{"#pragma vertex\nx\n", "s.glsl:1: the shader has no '#pragma fragment' section"},
        BrokenSource{"", "has no '#pragma vertex' section"},
        BrokenSource{"#pragma vertex\n#pragma fragment\n#pragma pass P\n#pragma vertex\n",
                     "s.glsl:3: pass 'P' has no '#pragma fragment'"},
        BrokenSource{"#pragma vertex\n#pragma vertex\n#pragma fragment\n", "s.glsl:2: a second '#pragma vertex'"},
        BrokenSource{"#pragma blend sometimes\n#pragma vertex\n#pragma fragment\n", "s.glsl:1: '#pragma blend' takes"},
        BrokenSource{"#version 100\n#pragma vertex\n#pragma fragment\n", "s.glsl:1: only GLSL ES 3.00"},
        BrokenSource{"#pragma image see-through\n#pragma vertex\n#pragma fragment\n",
                     "s.glsl:1: '#pragma image' takes opaque, opaque-copy or alpha-edges, not 'see-through'"},
        BrokenSource{"#pragma vertex\n#pragma fragment\n#pragma frame-alpha 1.5\n",
                     "s.glsl:3: '#pragma frame-alpha' takes one number from 0 to 1, not '1.5'"},
        BrokenSource{"#pragma frame-alpha 0.5x\n#pragma vertex\n#pragma fragment\n",
                     "s.glsl:1: '#pragma frame-alpha'"}));

// Included files read from a table, named "content/PATH" in messages.
ShaderIncludeReader TableReader(const std::map<std::string, std::string>& files) {
  // The map is captured by value because callers may pass a temporary, which is gone before the
  // reader is first used.
  return [files](const std::string& path, std::string& text, std::string& name, std::string& problem) {
    auto found = files.find(path);
    // The comma expression stores the message and then returns false, the sign of failure.
    if (found == files.end()) return problem = "asset \"" + path + "\" not found", false;
    text = found->second;
    name = "content/" + path;
    return true;
  };
}

TEST(ShaderSource, IncludesInsertFilesInPlaceNamingTheirOwnLines) {
  const auto reader = TableReader({
      {"shaders/common/vertex.glsl",
       "// the shared stage\n#pragma include \"shaders/common/decl.glsl\"\nvoid main() {}\n"},
      {"shaders/common/decl.glsl", "in vec3 inPosition;\n"},
  });
  ShaderSourceParse parse = ParseShaderSource(
      "uniform vec4 _Color;\n#pragma vertex\n#pragma include \"shaders/common/vertex.glsl\"\nfloat After;\n"
      "#pragma fragment\n#pragma include \"shaders/common/decl.glsl\"\n",
      "main.glsl", reader);
  ASSERT_TRUE(parse.problems.empty()) << parse.problems[0];
  // Files are listed in the order they are first reached, with the main file at 0. The second
  // include of decl.glsl reuses its entry, so it keeps number 2.
  EXPECT_THAT(parse.files, testing::ElementsAre("main.glsl", "content/shaders/common/vertex.glsl",
                                                "content/shaders/common/decl.glsl"));
  ASSERT_EQ(parse.passes.size(), 1u);
  // Line N of files[S] is numbered S * 1000000 + N.
  EXPECT_THAT(parse.passes[0].vertex, HasSubstr("#line 1\nuniform vec4 _Color;\n"
                                                "#line 1000001\n// the shared stage\n"
                                                "#line 2000001\nin vec3 inPosition;\n"
                                                "#line 1000003\nvoid main() {}\n"
                                                "#line 4\nfloat After;\n"));
  // Including the same file again in another stage is allowed; just a file that includes itself,
  // directly or through others, is a cycle.
  EXPECT_THAT(parse.passes[0].fragment,
              HasSubstr("#line 1\nuniform vec4 _Color;\n#line 2000001\nin vec3 inPosition;\n"));
}

TEST(ShaderSource, IncludeProblemsNameTheIncludingLine) {
  std::map<std::string, std::string> files = {
      {"loop/a.glsl", "\n#pragma include \"loop/b.glsl\"\n"},
      {"loop/b.glsl", "#pragma include \"loop/a.glsl\"\n"},
  };
  // Builds a chain in which each file includes the next. It is longer than the nesting limit, so
  // the limit is met before the chain reaches deep/10, which is not in the table.
  for (int i = 0; i < 10; ++i)
    files["deep/" + std::to_string(i) + ".glsl"] = "#pragma include \"deep/" + std::to_string(i + 1) + ".glsl\"\n";
  const auto reader = TableReader(files);
  const auto problemOf = [&](const std::string& line) {
    ShaderSourceParse parse = ParseShaderSource("#pragma vertex\n" + line + "\n#pragma fragment\n", "s.glsl", reader);
    return parse.problems.empty() ? std::string("none") : parse.problems[0];
  };
  EXPECT_EQ(problemOf("#pragma include \"shaders/none.glsl\""),
            "s.glsl:2: '#pragma include': asset \"shaders/none.glsl\" not found");
  EXPECT_EQ(problemOf("#pragma include shaders/none.glsl"), "s.glsl:2: '#pragma include' takes a quoted content path");
  // The problem is placed in loop/b.glsl, where the cycle closes, and not in the file that started
  // the includes.
  EXPECT_THAT(problemOf("#pragma include \"loop/a.glsl\""),
              testing::StartsWith("content/loop/b.glsl:1: '#pragma include' of \"loop/a.glsl\" is a cycle"));
  // deep/0 is the first include (depth 1), so deep/7 is at depth 8 and its include is refused.
  EXPECT_EQ(problemOf("#pragma include \"deep/0.glsl\""),
            "content/deep/7.glsl:1: '#pragma include' nests deeper than 8 files");
  // With no reader given, an include is refused as a problem, even when its path is well formed.
  EXPECT_EQ(ParseShaderSource("#pragma include \"a.glsl\"\n", "s.glsl").problems.at(0),
            "s.glsl:1: '#pragma include' needs a content folder to read \"a.glsl\" from");
}

// Covers two ways drivers write a location, "0:12(5):" and "ERROR: 0:7:". Both are replaced by the
// file name and line, one entry per message.
TEST(ShaderLog, DriverMessagesNameTheFileLine) {
  EXPECT_THAT(LocateShaderLog("0:12(5): error: `foo' undeclared\n", {"a.glsl"}, 1),
              testing::ElementsAre("a.glsl:12: error: `foo' undeclared"));
  EXPECT_THAT(LocateShaderLog("ERROR: 0:7: 'x' : syntax error\n", {"a.glsl"}, 1),
              testing::ElementsAre("a.glsl:7: 'x' : syntax error"));
  EXPECT_THAT(LocateShaderLog("0:1000004(2): error: x\n0:9000005(1): error: y\n", {"a.glsl", "b.glsl"}, 1),
              testing::ElementsAre("b.glsl:4: error: x", "a.glsl:9000005: error: y"));
  // A message without a location gets the first file and the line passed as the last argument,
  // here 3.
  EXPECT_THAT(LocateShaderLog("link failed\n", {"a.glsl"}, 3), testing::ElementsAre("a.glsl:3: link failed"));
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
  // Without this registration the content checker would not know the render checks, and the broken
  // shader would go unreported.
  RegisterRenderAssetChecks();
  AssetStore store(folder.string());
  const std::vector<Problem> checked = ContentChecker::CheckAll(store);
  // Removed before the assertions, since a failing ASSERT returns at once and would leave the
  // folder behind.
  std::filesystem::remove_all(folder);
  ASSERT_FALSE(checked.empty());
  // The name starts with "content/" although the folder is called something else, so messages do
  // not depend on where the content lies.
  EXPECT_EQ(checked[0].file, "content/shaders/broken.glsl");
  EXPECT_EQ(checked[0].line, 8);
  EXPECT_THAT(checked[0].message, HasSubstr("undeclaredThing"));
}

TEST_F(ShaderCompile, EveryContentShaderCompiles) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(TEST_CONTENT_DIR);
  int shaders = 0;
  // The iterator does not descend into subfolders, so the pieces in shaders/common, meant for
  // including, are not compiled as shaders by themselves.
  for (const auto& entry : fs::directory_iterator(root / "shaders")) {
    if (entry.path().extension() != ".glsl") continue;
    // New assets for each file, so that no shader can profit from one loaded before it.
    RenderAssets fresh(root.string());
    Problems problems;
    EXPECT_TRUE(fresh.LoadShader("shaders/" + entry.path().filename().string(), problems)) << entry.path();
    EXPECT_THAT(problems, testing::IsEmpty()) << entry.path();
    ++shaders;
  }
  // Guards against a wrong or empty folder, with which the loop would check nothing and still
  // pass.
  EXPECT_GE(shaders, 3);
}

// A content folder of the test's own, for includes read through the asset store.
class ShaderIncludeFiles : public test::RenderFixture {
 protected:
  void SetUp() override {
    test::RenderFixture::SetUp();
    // A skip in the base SetUp returns from that function alone, so it must be checked here before
    // going on.
    if (IsSkipped()) return;
    // One folder per test, so tests run in parallel do not share files.
    root = std::filesystem::path(TEST_BINARY_DIR) / "shader_include_test" /
           testing::UnitTest::GetInstance()->current_test_info()->name() / "content";
    std::filesystem::create_directories(root / "shaders/common");
    Write("shaders/common/broken.glsl", "// shared\nvec4 Tint() {\n  return undeclaredThing;\n}\n");
    // Lands beside the content folder, still inside the test's own. The file exists and defines a
    // usable Tint, so a refusal must come from the path and not from a missing file or a compile
    // error.
    Write("../outside.glsl", "vec4 Tint() { return vec4(1); }\n");
  }
  void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
  /// The problems of loading a shader whose fragment stage has `includeLine` on its line 4.
  Problems Load(const std::string& includeLine) {
    Write("shaders/s.glsl", "#pragma vertex\nvoid main() { gl_Position = vec4(0); }\n#pragma fragment\n" + includeLine +
                                "\nout vec4 c;\nvoid main() { c = Tint(); }\n");
    // The same file is rewritten on each call, so new assets make sure the current text is read
    // and not a shader kept from before.
    RenderAssets fresh(root.string());
    Problems problems;
    // Usable just for includes that must fail; a shader that loads is itself a test failure.
    EXPECT_EQ(fresh.LoadShader("shaders/s.glsl", problems), nullptr);
    return problems;
  }

  std::filesystem::path root;
};

TEST_F(ShaderIncludeFiles, CompileErrorsNameTheIncludedFileLine) {
  Problems problems = Load("#pragma include \"shaders/common/broken.glsl\"");
  ASSERT_FALSE(problems.empty());
  EXPECT_THAT(problems[0], testing::MatchesRegex(".*/shaders/common/broken\\.glsl:3:.*undeclaredThing.*"));
}

TEST_F(ShaderIncludeFiles, PathsLeavingTheContentFolderAreRefused) {
  // The second path enters shaders, goes back to the root and then one level above it. ElementsAre
  // with one matcher requires a single problem, so the refused include must not be followed by a
  // compile error about Tint.
  for (const char* path : {"../outside.glsl", "shaders/../../outside.glsl"})
    EXPECT_THAT(Load("#pragma include \"" + std::string(path) + "\""),
                testing::ElementsAre(testing::MatchesRegex(".*/shaders/s\\.glsl:4:.*'#pragma include': asset path "
                                                           ".* must not leave the content folder")))
        << path;
  // Names an existing file inside the content folder, so it is refused for being absolute and not
  // for where it leads.
  const std::string absolute = (root / "shaders/common/broken.glsl").string();
  EXPECT_THAT(Load("#pragma include \"" + absolute + "\""),
              testing::ElementsAre(HasSubstr("must be relative to the content folder")));
}

}  // namespace
}  // namespace engine
