// Simply lit meshes: texture times _Color times the renderer's colour, lit by one directional
// light (diffuse, both sides) plus an ambient term.
uniform sampler2D _MainTex;
uniform vec4 _Color;

#pragma vertex
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
in vec3 inPosition;
in vec3 inNormal;
in vec2 inTexCoord;
in vec4 inColor;
out vec2 texCoord;
out vec4 color;
out vec3 normal;
void main() {
  texCoord = inTexCoord;
  color = inColor * _Color;
  normal = uNormalMatrix * inNormal;
  gl_Position = uViewProjection * uModel * vec4(inPosition, 1.0);
}

#pragma fragment
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbientColor;
in vec2 texCoord;
in vec4 color;
in vec3 normal;
out vec4 fragColor;
void main() {
  vec3 n = normalize(normal);
  float diffuse = abs(dot(n, -uLightDirection));
  vec4 base = texture(_MainTex, texCoord) * color;
  vec3 light = uAmbientColor.rgb + uLightColor.rgb * diffuse;
  fragColor = vec4(base.rgb * min(light, vec3(1.0)), base.a);
}
