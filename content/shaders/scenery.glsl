// Room scenery (the room picture, props that can no longer be used): drawn as an opaque cut-out
// that leaves the frame's alpha at 0.98. Every other sprite alpha-blends over it and lifts the
// alpha to 1, so the outline pass finds exactly the usable sprites' silhouettes in the alpha.
uniform sampler2D _MainTex;
uniform vec4 _Color;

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
#pragma blend off
in vec2 texCoord;
in vec4 color;
out vec4 fragColor;
void main() {
  vec4 texel = texture(_MainTex, texCoord) * color;
  if (texel.a < 0.5) discard;
  fragColor = vec4(texel.rgb, 0.98);
}
