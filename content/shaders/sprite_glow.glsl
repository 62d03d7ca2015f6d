// Sprites while they glow: the picture times _Color, plus the warm light _Glow over its opaque
// parts, so that dark sprites (the black cat, the unlit door) brighten visibly too.
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Glow;

#pragma vertex
#pragma include "shaders/common/sprite_vertex.glsl"

#pragma fragment
#pragma include "shaders/common/sprite_fragment_inputs.glsl"
void main() {
  vec4 texel = texture(_MainTex, texCoord) * color;
  fragColor = vec4(texel.rgb + _Glow.rgb * _Glow.a, texel.a);
}
