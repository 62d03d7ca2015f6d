// Room scenery (the room picture, props that can no longer be used): drawn as an opaque cut-out
// that leaves the frame's alpha at 0.98. Every other sprite alpha-blends over it and lifts the
// alpha to 1, so the outline pass finds exactly the usable sprites' silhouettes in the alpha.
#pragma frame-alpha 0.98
uniform sampler2D _MainTex;
uniform vec4 _Color;

#pragma vertex
#pragma include "shaders/common/sprite_vertex.glsl"

#pragma fragment
#pragma blend off
#pragma include "shaders/common/sprite_fragment_inputs.glsl"
void main() {
  vec4 texel = texture(_MainTex, texCoord) * color;
  if (texel.a < 0.5) discard;
  fragColor = vec4(texel.rgb, 0.98);
}
