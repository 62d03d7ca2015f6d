// Sprites while they glow: the picture keeps its own colours, lifted towards white by _Lift
// (so that dark sprites, the black cat and the unlit door, brighten visibly without changing
// hue), with a soft rim of _Rim light along its outline, _RimWidth texels wide.
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Lift;
uniform vec4 _Rim;
uniform float _RimWidth;

#pragma vertex
#pragma include "shaders/common/sprite_vertex.glsl"

#pragma fragment
#pragma include "shaders/common/sprite_fragment_inputs.glsl"
void main() {
  vec4 texel = texture(_MainTex, texCoord) * color;
  vec3 lifted = texel.rgb + (vec3(1.0) - texel.rgb) * _Lift;
  // The rim: how much of the neighbourhood, _RimWidth texels around, lies outside the picture.
  vec2 step = _RimWidth / vec2(textureSize(_MainTex, 0));
  float inside = 0.0;
  for (int i = 0; i < 8; ++i) {
    float angle = float(i) * 0.785398;
    inside += texture(_MainTex, texCoord + step * vec2(cos(angle), sin(angle))).a;
  }
  float rim = clamp(texel.a - inside / 8.0, 0.0, 1.0) * _Rim.a;
  fragColor = vec4(mix(lifted, _Rim.rgb, rim), texel.a);
}
