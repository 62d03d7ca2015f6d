// The projected picture of the focus puzzle, blurred along x by _BlurAmountX and along y by
// _BlurAmountY (fractions of the picture's width and height: 0 sharp, 0.1 most blurred).
// A 9 x 9 tent-weighted grid of samples spread over the two amounts; unlit, like a picture
// made of light.
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _BlurAmountX;
uniform float _BlurAmountY;

#pragma vertex
#pragma include "shaders/common/sprite_vertex.glsl"

#pragma fragment
#pragma include "shaders/common/sprite_fragment_inputs.glsl"
void main() {
  vec2 reach = vec2(clamp(_BlurAmountX, 0.0, 0.1), clamp(_BlurAmountY, 0.0, 0.1));
  vec4 sum = vec4(0.0);
  float total = 0.0;
  for (int i = -4; i <= 4; ++i) {
    for (int j = -4; j <= 4; ++j) {
      float weight = (5.0 - abs(float(i))) * (5.0 - abs(float(j)));
      vec2 at = texCoord + vec2(float(i), float(j)) * 0.25 * reach;
      sum += texture(_MainTex, at) * weight;
      total += weight;
    }
  }
  fragColor = sum / total * color;
}
