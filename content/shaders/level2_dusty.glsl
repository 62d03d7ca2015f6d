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
#pragma include "shaders/common/lit_vertex.glsl"

#pragma fragment
#pragma include "shaders/common/lit_fragment.glsl"
void main() {
  vec4 clean = texture(_MainTex, texCoord) * color;
  vec4 m = texture(_mask, texCoord);
  float dust = clamp(max(max(m.r, m.g), m.b) + (1.0 - m.a), 0.0, 1.0);
  vec4 dirt = texture(_DirtTex, texCoord) * _DirtColor;
  vec3 surface = mix(clean.rgb, dirt.rgb, dust * dirt.a);
  fragColor = vec4(surface * DirectionalLight(), 1.0);
}
