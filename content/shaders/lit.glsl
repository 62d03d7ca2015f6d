// Simply lit meshes: texture times _Color times the renderer's colour, lit by one directional
// light (diffuse, both sides) plus an ambient term.
uniform sampler2D _MainTex;
uniform vec4 _Color;

#pragma vertex
#pragma include "shaders/common/lit_vertex.glsl"

#pragma fragment
#pragma include "shaders/common/lit_fragment.glsl"
void main() {
  vec4 base = texture(_MainTex, texCoord) * color;
  fragColor = vec4(base.rgb * DirectionalLight(), base.a);
}
