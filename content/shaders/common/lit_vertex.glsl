// The vertex stage of lit meshes: the renderer's position in world and view, the texture
// coordinate, the vertex colour times the including file's `_Color`, and the world normal.
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
in vec3 inPosition;
in vec3 inNormal;
in vec2 inTexCoord;
in vec4 inColor;
out vec2 texCoord;
out vec4 color;
out vec3 normal;
void main() {
  texCoord = inTexCoord;
  color = inColor * _Color;
  normal = uNormalMatrix * inNormal;
  gl_Position = uViewProjection * uModel * vec4(inPosition, 1.0);
}
