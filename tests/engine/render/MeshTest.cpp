/*
 * Tests the geometry behind the renderer without drawing: built-in meshes, the OBJ reader, the
 * widening of lines into triangles and the fitting of the game's picture into a window. Each test
 * calls one function on small input and compares the vertices, indices or rectangle with values
 * worked out by hand. The OBJ reader is also given broken text, where it must fail and name the
 * place.
 */
#include "engine/render/Mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/mesh/MeshPrimitives.h"
#include "engine/mesh/ObjFile.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

using testing::HasSubstr;

TEST(MeshPrimitives, AreValidWithUnitNormalsAndTheirDocumentedExtent) {
  struct Case {
    const char* name;
    Vector3 extent;  // largest |coordinate| per axis
  };
  for (const Case& c : {Case{"box", {0.5f, 0.5f, 0.5f}}, Case{"sphere", {0.5f, 0.5f, 0.5f}},
                        Case{"cylinder", {0.5f, 1, 0.5f}}, Case{"plane", {5, 0, 5}}, Case{"quad", {0.5f, 0.5f, 0}}}) {
    std::shared_ptr<Mesh> mesh = PrimitiveMesh(std::string("primitive:") + c.name);
    ASSERT_TRUE(mesh) << c.name;
    const MeshData& data = mesh->Data();
    EXPECT_TRUE(data.IsValid()) << c.name;
    EXPECT_GT(data.TriangleCount(), 0u);
    Vector3 extent(0);
    for (const Vector3& p : data.positions) extent = glm::max(extent, glm::abs(p));
    EXPECT_LT(glm::length(extent - c.extent), 1e-4f) << c.name;
    for (const Vector3& n : data.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << c.name;
  }
  // This compares pointers: both names lead to one mesh object, so a change to its data would show
  // wherever that primitive is used.
  EXPECT_EQ(PrimitiveMesh("primitive:box"), PrimitiveMesh("box"));  // shared
  EXPECT_EQ(PrimitiveMesh("primitive:torus"), nullptr);
}

TEST(ObjFile, ReadsPositionsTexCoordsNormalsAndFansPolygons) {
  // The first face is a quad, fanned from its first corner into 0 1 2 and 0 2 3. The second counts
  // backwards from the latest vertex, so -4, -2 and -1 mean vertices 1, 3 and 4. It names no
  // normals, so its corners cannot share the first face's vertices and become 4, 5 and 6.
  const char* text =
      "# a unit square in two faces\n"
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
      "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
      "vn 0 0 -1\n"
      "o Square\ng side\nusemtl none\ns off\n"
      "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
      "f -4/-4 -2/-2 -1/-1\n";
  MeshData mesh;
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseObj(text, "square.obj", mesh, problems)) << problems[0];
  EXPECT_TRUE(mesh.IsValid());
  EXPECT_EQ(mesh.TriangleCount(), 3u);
  EXPECT_EQ(mesh.positions.size(), 7u);  // 4 corners with a normal, 3 without (normals made from the face)
  EXPECT_EQ(mesh.texCoords[2], Vector2(1, 1));
  EXPECT_EQ(mesh.normals[0], Vector3(0, 0, -1));
  // Either direction along z is accepted for a normal made from the face.
  EXPECT_NEAR(std::abs(mesh.normals[6].z), 1.0f, 1e-5f);
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
}

struct BrokenObj {
  const char* text;
  // Text the first reported problem must contain: the file, the line where there is one, and the
  // reason.
  const char* problem;
};
class ObjFileRejects : public testing::TestWithParam<BrokenObj> {};
TEST_P(ObjFileRejects, WithTheLine) {
  MeshData mesh;
  std::vector<std::string> problems;
  EXPECT_FALSE(ParseObj(GetParam().text, "m.obj", mesh, problems));
  ASSERT_FALSE(problems.empty());
  EXPECT_THAT(problems[0], HasSubstr(GetParam().problem));
}
// Indices count from 1 and must point at something already read: 1/1 fails for want of any texture
// coordinate. A number too large for an integer is a bad index, not a wrapped one. A file without
// faces has no line to blame.
INSTANTIATE_TEST_SUITE_P(Cases, ObjFileRejects,
                         testing::Values(BrokenObj{"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "m.obj:3: index 3 is out of range"},
                                         BrokenObj{"v 0 0\n", "m.obj:1: expected 3 numbers"},
                                         BrokenObj{"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2\n",
                                                   "m.obj:4: a face needs at least 3"},
                                         BrokenObj{"v 0 0 0\nf 1 x 0\n", "m.obj:2: bad index 'x'"},
                                         BrokenObj{"v 0 0 0\nf 1/1 1 1\n", "m.obj:2: index 1 is out of range"},
                                         BrokenObj{"v 0 0 0\nf -99999999999999999999 1 1\n", "m.obj:2: bad index"},
                                         BrokenObj{"v 0 0 0\n", "m.obj: no faces"}));

TEST(LineGeometry, SegmentsAreWidenedAcrossTheViewAndMitredAtJoints) {
  std::vector<LineVertex> vertices;
  std::vector<std::uint32_t> indices;
  const Vector3 camera(1, 1, -10000);  // far: the view is nearly straight along +z
  // Three distinct points remain, with two vertices each, and the two segments take two triangles
  // each: 6 vertices and 12 indices. A repeated point would make a segment without a direction.
  const std::vector<Vector3> points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}};  // a repeat is dropped
  BuildLine(points, 0.2f, camera, vertices, indices);
  ASSERT_EQ(vertices.size(), 6u);
  EXPECT_EQ(indices.size(), 12u);
  EXPECT_NEAR(std::abs(vertices[0].position.y), 0.1f, 1e-5f);  // across a segment along x
  EXPECT_NEAR(vertices[0].position.z, 0, 1e-5f);               // in the plane facing the camera
  // the corner at (2, 0): mitred at 45 degrees, so the outer corner sits at (2.1, -0.1)
  const Vector3 joint = vertices[2].position.x > 2 ? vertices[2].position : vertices[3].position;
  EXPECT_NEAR(joint.x, 2.1f, 1e-3f);
  EXPECT_NEAR(std::abs(joint.y), 0.1f, 1e-3f);
  EXPECT_FLOAT_EQ(vertices[4].texCoord.x, 1.0f);
  vertices.clear();
  // When all points coincide no segment is left, and nothing is built.
  BuildLine(std::vector<Vector3>{{1, 1, 1}, {1, 1, 1}}, 0.2f, camera, vertices, indices);
  EXPECT_TRUE(vertices.empty());
}

TEST(Letterbox, KeepsTheGameAspectCentred) {
  struct Case {
    int drawableWidth, drawableHeight;
    Letterbox expected;
  };
  // The bars are split evenly and fractions dropped: a 1000 pixel wide window allows a height of
  // 562.5, taken as 562, and (1000 - 562) / 2 = 219 is left below. A window without width gives an
  // all-zero box.
  for (const Case& c :
       {Case{1280, 720, {0, 0, 1280, 720}}, Case{2560, 1440, {0, 0, 2560, 1440}}, Case{1000, 1000, {0, 219, 1000, 562}},
        Case{2000, 720, {360, 0, 1280, 720}}, Case{0, 720, {0, 0, 0, 0}}}) {
    const Letterbox box = FitLetterbox(1280, 720, c.drawableWidth, c.drawableHeight);
    EXPECT_EQ(std::tie(box.x, box.y, box.width, box.height),
              std::tie(c.expected.x, c.expected.y, c.expected.width, c.expected.height))
        << c.drawableWidth << "x" << c.drawableHeight;
  }
}

}  // namespace
}  // namespace engine
