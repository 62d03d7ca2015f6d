/*
 * Renders the showcase scene on a headless GL context and checks pixels read back from the frame,
 * along with the draw list behind them. The suite registers component types and writes the content
 * folder once; each test then gets its own context, store, render system and world, and calls Load
 * before touching scene objects. Frames are run through the world, which drives the render system
 * added to it. Tests of the fixture are skipped where no context can be made. The mesh field test
 * at the end works on scene text alone and needs no GL.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShowcaseContent.h"
#include "engine/app/EngineComponents.h"
#include "engine/camera/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/level/SceneLoader.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererComponent.h"

namespace engine {
namespace {

constexpr int kWidth = 320, kHeight = 180;

// Compares the four channels, alpha included, each within 0.02, which is about 5 steps of an 8-bit
// channel.
MATCHER_P(NearColor, expected, "") { return glm::all(glm::lessThanEqual(glm::abs(arg - expected), Color(0.02f))); }

class ShowcaseRender : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineComponents();
    // The scene file names its image pass by this string, so the type must be registered under it
    // before Load runs.
    ComponentRegistry::Register<test::InvertColors>("InvertColors");
    contentDir = test::MakeShowcaseContent("render_system_showcase");
  }
  void SetUp() override {
    std::string error;
    context = RenderContext::CreateHeadless(kWidth, kHeight, error);
    // Skipping in SetUp also skips the test body, so the members created below are not touched
    // while null.
    if (!context) GTEST_SKIP() << "no headless GL ES 3.0 context on this machine: " << error;
    world.SetScreenSize(Vector2(kWidth, kHeight));
    store = std::make_unique<AssetStore>(contentDir);
    std::vector<std::string> problems;
    system = RenderSystem::Create(*context, *store, problems);
    ASSERT_TRUE(system) << (problems.empty() ? "" : problems[0]);
    world.AddSystem(*system);
    world.clock().SetFixedFrameTime(0.02);
  }
  // Each load problem becomes a test failure of its own, so a broken scene shows its full list of
  // problems and not just the first.
  void Load() {
    SceneLoadResult result = LoadSceneByName(*store, "showcase");
    for (const Problem& problem : result.problems) ADD_FAILURE() << problem.ToString();
    ASSERT_TRUE(result.scene);
    world.SetScene(std::move(result.scene));
  }
  // The camera is 10 units tall over 180 rows, so one unit is 18 pixels: world (0.5, 0) is pixel
  // (169, 90).
  Color At(const Image& image, float x, float y) const {
    const Vector2 pixel = test::ShowcasePixel(x, y, kWidth, kHeight);
    return image.GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }
  // Valid only after Load, and only while that scene stays in the world, which owns the component.
  Component& Pass() { return *world.scene()->FindObject("Main Camera")->GetComponent<test::InvertColors>(); }

  static inline std::string contentDir;
  World world;
  // Members are destroyed in reverse order, so the system goes before the store and context it was
  // created with.
  std::unique_ptr<RenderContext> context;
  std::unique_ptr<AssetStore> store;
  std::unique_ptr<RenderSystem> system;
};

// A mesh wholly outside the camera's view is left out of the draw list; one that reaches into
// it by a corner is drawn.
TEST_F(ShowcaseRender, MeshesOutsideTheViewAreNotDrawn) {
  Load();
  const Camera& camera = *Camera::Main();
  Transform& box = world.scene()->FindObject("Box")->transform();  // 2 units wide
  // One list is reused for all the builds, so the counts also show that BuildDrawList starts
  // afresh instead of appending.
  DrawList list;
  // The view is 10 units tall at 16:9, so it reaches about 8.89 to each side. At -9.5 the box
  // spans -10.5 to -8.5 and still crosses the edge; at -12 it ends at -11, outside.
  for (auto [x, drawn] :
       {std::pair{-5.0f, true}, std::pair{-9.5f, true}, std::pair{-12.0f, false}, std::pair{12.0f, false}}) {
    SCOPED_TRACE(x);
    box.SetLocalPosition(Vector3(x, 0, 0));
    BuildDrawList(*world.scene(), camera, list);
    EXPECT_EQ(list.meshes.size(), drawn ? 1u : 0u);
  }
  box.SetLocalPosition(Vector3(-5, 30, 0));
  BuildDrawList(*world.scene(), camera, list);
  EXPECT_TRUE(list.meshes.empty());
}

// A world point to sample and the colour expected there.
struct Spot {
  const char* what;
  float x, y;
  Color shown;  // with the inverting pass off
};
const Spot kSpots[] = {
    {"background (camera clear colour)", 0, 4, Color(0, 0, 1, 1)},
    {"box mesh", -5, 0, Color(1, 1, 0, 1)},
    {"red sprite alone", -0.5f, 0, Color(1, 0, 0, 1)},
    {"overlap: higher sorting order wins over nearer depth", 0.5f, 0, Color(0, 1, 0, 1)},
    {"line", 4, -3, Color(1, 1, 1, 1)},
};

// Renders the same scene twice, changing just the image pass, so a difference between the two
// images comes from the pass.
TEST_F(ShowcaseRender, DrawsEveryKindOfRendererThenTheImagePass) {
  Load();
  Pass().SetEnabled(false);
  world.RunFrame(0.02);
  const Image plain = context->ReadPixels();
  Pass().SetEnabled(true);
  world.RunFrame(0.02);
  const Image inverted = context->ReadPixels();
  for (const Spot& spot : kSpots) {
    EXPECT_THAT(At(plain, spot.x, spot.y), NearColor(spot.shown)) << spot.what;
    // The pass inverts the colour and writes alpha 1: the blue background (0, 0, 1) turns into (1,
    // 1, 0).
    EXPECT_THAT(At(inverted, spot.x, spot.y), NearColor(Color(1.0f - Vector3(spot.shown), 1)))
        << spot.what << ", inverted";
  }
  EXPECT_EQ(system->LastDrawList().sprites.size(), 2u);
}

TEST_F(ShowcaseRender, InactiveOrDisabledRenderersAreNotDrawn) {
  Load();
  Pass().SetEnabled(false);
  // The two ways to hide a renderer: the box through its whole object, the green sprite through
  // its component alone.
  world.scene()->FindObject("Box")->SetActive(false);
  world.scene()->FindObject("Green Sprite")->GetComponent<SpriteRenderer>()->SetEnabled(false);
  world.RunFrame(0.02);
  const Image image = context->ReadPixels();
  EXPECT_THAT(At(image, -5, 0), NearColor(Color(0, 0, 1, 1)));
  // With the green sprite gone, the red one it covered at this point shows through.
  EXPECT_THAT(At(image, 0.5f, 0), NearColor(Color(1, 0, 0, 1)));
  EXPECT_THAT(At(image, 1.5f, 0), NearColor(Color(0, 0, 1, 1)));
}

TEST_F(ShowcaseRender, OverlayDrawsOnTheFinishedFrame) {
  Load();
  // Starts as transparent black, which does not match the expected colour, so the test also fails
  // if the overlay is not called.
  Color seen{0};
  system->SetOverlay([&](RenderTarget& frame) {
    const Vector2 pixel = test::ShowcasePixel(0.5f, 0, kWidth, kHeight);
    seen = frame.ReadPixels().GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  });
  world.RunFrame(0.02);
  // The overlap shows green (0, 1, 0) before the pass and magenta (1, 0, 1) after it, which tells
  // the two moments apart.
  EXPECT_THAT(seen, NearColor(Color(1, 0, 1, 1)));  // after the inverting pass
}

TEST_F(ShowcaseRender, WithoutAMainCameraTheFrameIsBlack) {
  Load();
  // The main camera is found by its tag, so changing the tag leaves the scene without one. The
  // frame is then cleared to black instead of the camera's blue, and the overlay still runs.
  world.scene()->FindObject("Main Camera")->tag = "Untagged";
  bool overlaid = false;
  system->SetOverlay([&](RenderTarget&) { overlaid = true; });
  world.RunFrame(0.02);
  EXPECT_THAT(At(context->ReadPixels(), 0.5f, 0), NearColor(Color(0, 0, 0, 1)));
  EXPECT_TRUE(overlaid);
}

TEST_F(ShowcaseRender, FieldsShareMaterialsAndSpritesThroughTheStore) {
  Load();
  auto* red = world.scene()->FindObject("Red Sprite")->GetComponent<SpriteRenderer>();
  auto* green = world.scene()->FindObject("Green Sprite")->GetComponent<SpriteRenderer>();
  // Equal pointers: both components refer to one loaded sprite, not to two equal copies.
  EXPECT_EQ(red->sprite.value, green->sprite.value);
  EXPECT_EQ(red->sprite->Size(), Vector2(0.64f, 0.64f));
  auto* box = world.scene()->FindObject("Box")->GetComponent<MeshRenderer>();
  EXPECT_EQ(box->material.value, store->Get<Material>("materials/showcase_unlit.material.json"));
}

// Registers the components itself, since it is outside the fixture and may run alone. Each case
// puts one bad mesh reference into a one-object scene and expects exactly one problem, which names
// the component and field.
TEST(MeshRendererField, UnknownPrimitiveOrMissingFileIsALoadProblem) {
  RegisterEngineComponents();
  AssetStore store(TEST_CONTENT_DIR);
  for (const char* mesh : {"primitive:cube", "models/none.obj", "models/x.fbx"}) {
    const std::string text =
        std::string(R"({"objects":[{"name":"a","components":[{"type":"MeshRenderer","mesh":")") + mesh + "\"}]}]}";
    SceneLoadResult result = LoadSceneText(text, "t.scene.json", "T", &store);
    ASSERT_EQ(result.problems.size(), 1u) << mesh;
    EXPECT_THAT(result.problems[0].ToString(), testing::HasSubstr("MeshRenderer.mesh"))
        << result.problems[0].ToString();
  }
}

}  // namespace
}  // namespace engine
