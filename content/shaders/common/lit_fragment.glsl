// What the fragment stage of a shader on shaders/common/lit_vertex.glsl reads and writes, and
// its light: one directional light (diffuse, both sides) plus the ambient term, at most 1.
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbientColor;
in vec2 texCoord;
in vec4 color;
in vec3 normal;
out vec4 fragColor;
vec3 DirectionalLight() {
  float diffuse = abs(dot(normalize(normal), -uLightDirection));
  return min(uAmbientColor.rgb + uLightColor.rgb * diffuse, vec3(1.0));
}
