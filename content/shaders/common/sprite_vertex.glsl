// The vertex stage of sprites, lines and unlit meshes: the renderer's position in world and
// view, the texture coordinate, and the vertex colour times the including file's `_Color`.
uniform mat4 uViewProjection;
uniform mat4 uModel;
in vec3 inPosition;
in vec2 inTexCoord;
in vec4 inColor;
out vec2 texCoord;
out vec4 color;
void main() {
  texCoord = inTexCoord;
  color = inColor * _Color;
  gl_Position = uViewProjection * uModel * vec4(inPosition, 1.0);
}
