// Light shapes (the beam, the glow in the lens): the renderer's colour, unlit, blended over
// what is behind so the beam reads as light, not as a solid rod.
uniform sampler2D _MainTex;
uniform vec4 _Color;

#pragma vertex
#pragma include "shaders/common/sprite_vertex.glsl"

#pragma fragment
#pragma blend alpha
#pragma include "shaders/common/sprite_fragment_inputs.glsl"
void main() {
  fragColor = texture(_MainTex, texCoord) * color;
}
