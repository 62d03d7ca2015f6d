/*
 * Creates, binds and deletes a vertex array and its two buffers, remembering the context they
 * belong to so that handles of a dead one are left alone.
 */
#include "engine/render/VertexArray.h"

#include "engine/render/Gl.h"

namespace engine {

VertexArray::~VertexArray() {
  if (!IsLive()) return;
  GLuint buffers[2] = {vertices, indices};
  glDeleteBuffers(2, buffers);
  GLuint id = array;
  glDeleteVertexArrays(1, &id);
}

bool VertexArray::IsLive() const { return gl::IsLive(context); }

// Overwrites the handles without deleting the old ones, so check IsLive() first.
void VertexArray::Make() {
  GLuint ids[2];
  glGenVertexArrays(1, ids);
  array = ids[0];
  glGenBuffers(2, ids);
  vertices = ids[0];
  indices = ids[1];
  context = gl::LiveContext();
  Bind();
}

void VertexArray::Bind() const {
  glBindVertexArray(array);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

}  // namespace engine
