// Sprite outlines on the finished frame. Scenery (shaders/scenery.glsl) leaves the frame's alpha
// at 0.98 and every other sprite lifts it to 1, so a pixel whose alpha differs from a neighbour's
// `_Distance` pixels away lies on a usable sprite's silhouette: it takes `_Color`, blended by the
// colour's alpha. Edges inside the room picture or inside a sprite stay as drawn. Away from alpha
// edges the frame comes out as it is, made opaque: the renderer may shade only near them.
#pragma image alpha-edges
uniform sampler2D _MainTex;
uniform vec4 uTexelSize;
uniform float _Distance;
uniform vec4 _Color;

#pragma vertex
#pragma include "shaders/common/image_vertex.glsl"

#pragma fragment
in vec2 uv;
out vec4 fragColor;

// The largest alpha difference between this pixel and its eight neighbours `reach` away.
float EdgeStrength(float centre, vec2 reach) {
  float strongest = 0.0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      float neighbour = texture(_MainTex, uv + vec2(float(dx), float(dy)) * reach).a;
      strongest = max(strongest, abs(neighbour - centre));
    }
  }
  return strongest;
}

void main() {
  vec4 frame = texture(_MainTex, uv);
  vec2 reach = uTexelSize.xy * max(_Distance, 0.0);
  // One step of an 8-bit alpha is 0.0039; scenery against a sprite differs by five of them.
  float outline = smoothstep(0.004, 0.016, EdgeStrength(frame.a, reach));
  fragColor = vec4(mix(frame.rgb, _Color.rgb, outline * _Color.a), 1.0);
}
