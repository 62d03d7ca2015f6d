// A GL vertex array with its vertex and index buffers, made under one GL context: the geometry
// a mesh or the renderer's dynamic batches draw from. Deleted with the holder while the context
// still lives; a holder outliving its context just forgets the dead handles.
#pragma once

namespace engine {

class VertexArray {
 public:
  VertexArray() = default;
  VertexArray(const VertexArray&) = delete;
  VertexArray& operator=(const VertexArray&) = delete;
  ~VertexArray();

  /// True when the objects were made under the context that is live now.
  [[nodiscard]] bool IsLive() const;
  /// Makes the three objects under the live context and leaves them bound (the array first, so
  /// that it records the index buffer).
  void Make();
  /// Binds the array and both buffers.
  void Bind() const;

 private:
  unsigned array = 0, vertices = 0, indices = 0, context = 0;
};

}  // namespace engine
