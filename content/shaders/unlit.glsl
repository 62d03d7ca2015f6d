// Unlit meshes: texture times _Color times the renderer's colour, no lighting.
uniform sampler2D _MainTex;
uniform vec4 _Color;

#pragma vertex
#pragma include "shaders/common/sprite_vertex.glsl"

#pragma fragment
#pragma include "shaders/common/sprite_fragment_inputs.glsl"
void main() {
  fragColor = texture(_MainTex, texCoord) * color;
}
