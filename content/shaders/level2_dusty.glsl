// A surface under dust that a finger wipes off: the clean surface (_MainTex times _Color) shows
// where the mask "_mask" is opaque black, and dust (_DirtTex times _DirtColor) covers it
// wherever the mask is anything else: its brightest channel, or any transparency, is dust.
// So the surface looks clean exactly where the cleaning puzzle's scan counts it clean.
uniform sampler2D _MainTex;
uniform sampler2D _mask;
uniform sampler2D _DirtTex;
uniform vec4 _Color;
uniform vec4 _DirtColor;

#pragma vertex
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

#pragma fragment
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbientColor;
in vec2 texCoord;
in vec4 color;
in vec3 normal;
out vec4 fragColor;
void main() {
  vec4 clean = texture(_MainTex, texCoord) * color;
  vec4 m = texture(_mask, texCoord);
  float dust = clamp(max(max(m.r, m.g), m.b) + (1.0 - m.a), 0.0, 1.0);
  vec4 dirt = texture(_DirtTex, texCoord) * _DirtColor;
  vec3 surface = mix(clean.rgb, dirt.rgb, dust * dirt.a);
  float diffuse = abs(dot(normalize(normal), -uLightDirection));
  vec3 light = min(uAmbientColor.rgb + uLightColor.rgb * diffuse, vec3(1.0));
  fragColor = vec4(surface * light, 1.0);
}
