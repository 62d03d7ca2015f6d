// Sprite outlines on the finished frame: a pixel where the picture changes sharply within
// `_Distance` pixels (a sprite's edge against the room or another sprite) takes `_Color`,
// blended by its alpha; everywhere else the frame passes through unchanged.
uniform sampler2D _MainTex;
uniform vec4 uTexelSize;
uniform float _Distance;
uniform vec4 _Color;

#pragma vertex
in vec3 inPosition;
out vec2 uv;
void main() {
  uv = inPosition.xy * 0.5 + 0.5;
  gl_Position = vec4(inPosition.xy, 0.0, 1.0);
}

#pragma fragment
in vec2 uv;
out vec4 fragColor;

// The largest colour difference between this pixel and its eight neighbours `reach` away.
float EdgeStrength(vec3 centre, vec2 reach) {
  float strongest = 0.0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      vec3 neighbour = texture(_MainTex, uv + vec2(float(dx), float(dy)) * reach).rgb;
      strongest = max(strongest, length(neighbour - centre));
    }
  }
  return strongest;
}

void main() {
  vec4 frame = texture(_MainTex, uv);
  vec2 reach = uTexelSize.xy * max(_Distance, 0.0);
  float outline = smoothstep(0.12, 0.3, EdgeStrength(frame.rgb, reach));
  fragColor = vec4(mix(frame.rgb, _Color.rgb, outline * _Color.a), 1.0);
}
