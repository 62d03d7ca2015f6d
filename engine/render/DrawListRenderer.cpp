/*
 * Draws one camera's list into a render target: meshes first, writing depth, then lines and
 * sprites, blended and tested against that depth without writing it. Draw keeps the current list
 * and its combined matrix in members for the uniform set-up, so the drawing methods work only
 * during a call to it. Lines and sprites are turned into world-space triangles in reused vectors,
 * uploaded to one shared dynamic buffer and drawn from there before the next upload replaces them.
 * Meshes are drawn from their own buffers.
 */
#include "engine/render/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Gl.h"
#include "engine/render/LineGeometry.h"

namespace engine {

// A pass that leaves its blending at Default gets the caller's fallback: Off for meshes and image
// passes, Alpha for lines and sprites.
void ApplyBlend(PassBlend passBlend, PassBlend fallback) {
  const PassBlend blend = passBlend == PassBlend::Default ? fallback : passBlend;
  if (blend == PassBlend::Alpha) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75. With the colour factors it would give 0.25 + 0.25 = 0.5, and the target would stay
    // too transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else if (blend == PassBlend::Additive) {
    glEnable(GL_BLEND);
    // Adds the source, scaled by its alpha, to what is there, so the result does not depend on the
    // draw order until a channel saturates.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  } else {
    glDisable(GL_BLEND);
  }
}

// Needs a live GL context, since it makes the dynamic buffers. Returns null if either built-in
// shader fails to load; both are tried before the check, so one failure does not keep the other
// from being tried.
std::unique_ptr<DrawListRenderer> DrawListRenderer::Create(RenderAssets& assets, Problems& problems) {
  std::shared_ptr<Shader> sprite = assets.LoadShader("shaders/sprite.glsl", problems);
  std::shared_ptr<Shader> lit = assets.LoadShader("shaders/lit.glsl", problems);
  if (!sprite || !lit) return nullptr;
  std::unique_ptr<DrawListRenderer> renderer(new DrawListRenderer());
  renderer->defaultSpriteMaterial = std::make_shared<Material>(sprite);
  renderer->defaultMeshMaterial = std::make_shared<Material>(lit);
  renderer->MakeDynamicBuffers();
  return renderer;
}

// Describes the DynamicVertex layout to GL. The attribute calls act on whatever is bound, so
// geometry.Make has to come first and leave its vertex array and buffer bound.
void DrawListRenderer::MakeDynamicBuffers() {
  geometry.Make();
  const GLsizei stride = sizeof(DynamicVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(DynamicVertex, position)));
  // Lines and sprites store no normal; attribute 1 takes the constant that UploadDynamic sets.
  glDisableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(DynamicVertex, texCoord)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(DynamicVertex, color)));
  // Unbound so that later attribute or index buffer calls cannot change this vertex array.
  glBindVertexArray(0);
}

// The list must stay alive and unchanged during the call, because the current list and the sorted
// sprites are held as pointers into it.
void DrawListRenderer::Draw(const DrawList& list, RenderTarget& target) {
  // Buffers made in a lost context are made again here, before anything uses them.
  if (!geometry.IsLive()) MakeDynamicBuffers();
  stats = {};
  current = &list;
  viewProjection = list.projection * list.view;
  target.Bind();
  glDisable(GL_CULL_FACE);
  // glClear obeys the scissor and the depth mask, so both are reset before it; otherwise part of
  // the target or its depth would keep old values.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // Without a clear, the target's colour and depth stay, so this list is drawn over and
  // depth-tested against what is already there.
  if (list.clear) {
    glClearColor(list.clearColor.x, list.clearColor.y, list.clearColor.z, list.clearColor.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  // Accepting equal depth lets the second and later passes of a material draw over the same mesh
  // surface, which GL_LESS would reject.
  glDepthFunc(GL_LEQUAL);
  DrawMeshes(list);
  // From here on meshes can hide lines and sprites, but these cannot hide one another: draw order
  // alone decides, and sprites land on top of lines.
  glDepthMask(GL_FALSE);
  DrawLines(list);
  DrawSprites(list);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  // The list belongs to the caller, so no pointer to it is kept after the draw.
  current = nullptr;
}

// Sets the camera, model and light uniforms of the program in use, which must be this pass's.
// Uniforms the shader lacks have a negative location and are skipped.
void DrawListRenderer::SetCameraUniforms(const ShaderPass& pass, const Matrix4& model) const {
  auto matrix = [&](const char* name, const Matrix4& value) {
    if (int location = pass.Location(name); location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, &value[0][0]);
  };
  auto vector = [&](const char* name, Vector4 value) {
    if (int location = pass.Location(name); location >= 0) glUniform4f(location, value.x, value.y, value.z, value.w);
  };
  matrix("uModel", model);
  matrix("uView", current->view);
  matrix("uProjection", current->projection);
  matrix("uViewProjection", viewProjection);
  if (int location = pass.Location("uNormalMatrix"); location >= 0) {
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a scale of
    // (2, 1, 1) becomes (0.5, 1, 1). It is computed only for shaders that use it. A model with a
    // zero scale has no inverse.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(location, 1, GL_FALSE, &normalMatrix[0][0]);
  }
  if (int location = pass.Location("uLightDirection"); location >= 0) {
    // Normalising a zero vector would give NaN, so a light without a direction shines straight
    // down.
    const Vector3 direction =
        glm::length(current->lightDirection) > 0 ? glm::normalize(current->lightDirection) : Vector3(0, -1, 0);
    glUniform3f(location, direction.x, direction.y, direction.z);
  }
  vector("uLightColor", current->lightColor);
  vector("uAmbientColor", current->ambientColor);
}

void DrawListRenderer::DrawMeshes(const DrawList& list) {
  for (const MeshItem& item : list.meshes) {
    if (!item.mesh || item.mesh->IndexCount() == 0) continue;
    Material& material = item.material ? *item.material : *defaultMeshMaterial;
    if (!material.GetShader()) continue;
    for (int i = 0; i < material.GetShader()->PassCount(); ++i) {
      ShaderPass* pass = material.GetShader()->PreparePass(i);
      if (!pass) continue;
      glUseProgram(pass->program);
      material.BindUniforms(*pass);
      SetCameraUniforms(*pass, item.model);
      // Meshes are opaque unless the pass asks for blending. They are drawn in list order, not
      // sorted by depth, so blended meshes depend on that order.
      ApplyBlend(pass->source.blend, PassBlend::Off);
      item.mesh->BindForDraw();
      // One colour for the whole mesh, given as a constant attribute; GL uses it only while no
      // array is enabled for attribute 3.
      glVertexAttrib4f(3, item.color.x, item.color.y, item.color.z, item.color.w);
      glDrawElements(GL_TRIANGLES, item.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr);
      ++stats.drawCalls;
    }
  }
}

// Replaces the whole contents of the dynamic buffers, so the geometry of the previous upload must
// already have been drawn. The vertex array is bound first because the index buffer binding is
// part of it.
void DrawListRenderer::UploadDynamic(const std::vector<DynamicVertex>& vertexData,
                                     const std::vector<std::uint32_t>& indexData) {
  geometry.Bind();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexData.size() * sizeof(DynamicVertex)), vertexData.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexData.size() * sizeof(std::uint32_t)),
               indexData.data(), GL_STREAM_DRAW);
  glVertexAttrib3f(1, 0, 0, -1);  // sprites and lines face the camera
}

// Draws the first indexCount indices of the last UploadDynamic, once per pass.
void DrawListRenderer::DrawDynamic(Material& material, Texture* mainTexture, int indexCount) {
  if (!material.GetShader()) return;
  for (int i = 0; i < material.GetShader()->PassCount(); ++i) {
    ShaderPass* pass = material.GetShader()->PreparePass(i);
    if (!pass) continue;
    glUseProgram(pass->program);
    material.BindUniforms(*pass, MainImage{mainTexture, nullptr});
    // The vertices are already in world space, so the model matrix is the identity.
    SetCameraUniforms(*pass, Matrix4(1));
    ApplyBlend(pass->source.blend, PassBlend::Alpha);
    geometry.Bind();
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
  }
}

void DrawListRenderer::DrawLines(const DrawList& list) {
  // The last column of the inverse view matrix is the camera's world position: a view that moves
  // the world by (0, 0, -5) puts the camera at (0, 0, 5).
  const Vector3 cameraPosition = Vector3(glm::inverse(list.view)[3]);
  for (const LineItem& line : list.lines) {
    lineVertices.clear();
    indices.clear();
    BuildLine(line.points, line.width, cameraPosition, lineVertices, indices, linePoints);
    // A line that yields no triangles costs no upload or draw call.
    if (indices.empty()) continue;
    vertices.clear();
    for (const LineVertex& vertex : lineVertices) vertices.push_back({vertex.position, vertex.texCoord, line.color});
    UploadDynamic(vertices, indices);
    Material& material = line.material ? *line.material : *defaultSpriteMaterial;
    DrawDynamic(material, nullptr, static_cast<int>(indices.size()));
  }
}

// Orders the sprites from back to front and draws neighbours that share a material and texture
// together.
void DrawListRenderer::DrawSprites(const DrawList& list) {
  sorted.clear();
  for (std::size_t i = 0; i < list.sprites.size(); ++i) {
    const SpriteItem& item = list.sprites[i];
    if (!item.sprite) continue;
    // Depth is taken at the sprite's origin, the model's translation column, so a large tilted
    // sprite sorts as a whole by that one point.
    const Vector4 clip = viewProjection * item.model[3];
    float depth = clip.w != 0 ? clip.z / clip.w : clip.z;                   // larger is farther
    // NaN compares false with everything, which would break the ordering std::sort requires.
    // Infinity places such a sprite farthest, so first within its sorting order.
    if (std::isnan(depth)) depth = std::numeric_limits<float>::infinity();  // keeps the order strict
    sorted.push_back({&item, depth, i});
  }
  // List order breaks the remaining ties, so an unstable sort (which needs no scratch storage)
  // gives the stable order.
  std::sort(sorted.begin(), sorted.end(), [](const SortedSprite& a, const SortedSprite& b) {
    // Sorting order outranks depth: a far sprite of order 1 draws over a near one of order 0.
    // Within one order, depth 0.9 draws before 0.2.
    if (a.item->sortingOrder != b.item->sortingOrder) return a.item->sortingOrder < b.item->sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
  std::size_t begin = 0;
  // Runs one step past the end to close the last run; the size test comes first, so sorted[i] is
  // not read there. Only neighbours are joined, to keep the draw order: textures A, A, B, A make
  // three batches. Materials are compared by pointer, not by content.
  for (std::size_t i = 1; i <= sorted.size(); ++i) {
    const bool breaks = i == sorted.size() || sorted[i].item->material != sorted[begin].item->material ||
                        sorted[i].item->sprite->GetTexture() != sorted[begin].item->sprite->GetTexture();
    if (breaks) {
      DrawSpriteBatch(begin, i);
      begin = i;
    }
  }
  stats.sprites = static_cast<int>(sorted.size());
}

// Draws the sprites in [begin, end) with one upload. They must share material and texture, as both
// are taken from the first.
void DrawListRenderer::DrawSpriteBatch(std::size_t begin, std::size_t end) {
  if (begin == end) return;
  vertices.clear();
  indices.clear();
  for (std::size_t i = begin; i < end; ++i) {
    const SpriteItem& item = *sorted[i].item;
    Vector3 corners[4];
    Vector2 texCoords[4];
    item.sprite->LocalCorners(corners);
    item.sprite->TexCoords(texCoords);
    // Indices count from the sprite's first vertex in the batch: the second sprite starts at 4 and
    // adds the triangles 4, 5, 6 and 4, 6, 7.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // Corners are moved to world space here, which lets sprites with different model matrices
    // share one draw call.
    for (int c = 0; c < 4; ++c)
      vertices.push_back({Vector3(item.model * Vector4(corners[c], 1)), texCoords[c], item.color});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  UploadDynamic(vertices, indices);
  const SpriteItem& first = *sorted[begin].item;
  Material& material = first.material ? *first.material : *defaultSpriteMaterial;
  DrawDynamic(material, first.sprite->GetTexture().get(), static_cast<int>(indices.size()));
}

}  // namespace engine
