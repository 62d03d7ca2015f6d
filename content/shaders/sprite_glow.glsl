// Sprites while they glow: the picture times _Color, plus the warm light _Glow over its opaque
// parts, so that dark sprites (the black cat, the unlit door) brighten visibly too.
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Glow;

#pragma vertex
uniform mat4 uViewProjection;
uniform mat4 uModel;
in vec3 inPosition;
in vec2 inTexCoord;
in vec4 inColor;
out vec2 texCoord;
out vec4 color;
void main() {
  texCoord = inTexCoord;
  color = inColor * _Color;
  gl_Position = uViewProjection * uModel * vec4(inPosition, 1.0);
}

#pragma fragment
in vec2 texCoord;
in vec4 color;
out vec4 fragColor;
void main() {
  vec4 texel = texture(_MainTex, texCoord) * color;
  fragColor = vec4(texel.rgb + _Glow.rgb * _Glow.a, texel.a);
}
