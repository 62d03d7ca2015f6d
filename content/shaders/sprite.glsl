// Sprites and lines: texture times the vertex colour times _Color, alpha-blended.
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
in vec2 texCoord;
in vec4 color;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, texCoord) * color;
}
