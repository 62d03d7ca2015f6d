// What the fragment stage of a shader on shaders/common/sprite_vertex.glsl reads and writes.
in vec2 texCoord;
in vec4 color;
out vec4 fragColor;
