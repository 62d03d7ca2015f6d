// The vertex stage of image passes: the full-screen triangle, with `uv` running 0 to 1 over
// the frame.
in vec3 inPosition;
out vec2 uv;
void main() {
  uv = inPosition.xy * 0.5 + 0.5;
  gl_Position = vec4(inPosition.xy, 0.0, 1.0);
}
