// The last image pass of the room camera: the frame as it is, made opaque. Scenery leaves the
// frame's alpha below 1 for the outline pass (shaders/scenery.glsl); this pass runs whether the
// outline is on or off, so what reaches the screen and screenshots is never see-through.
// "_Distance" and "_Color" are part of the image-effect contract and unused here. After a pass
// whose output is opaque already (the outline's) it would change nothing, and is skipped.
#pragma image opaque-copy
uniform sampler2D _MainTex;
uniform float _Distance;
uniform vec4 _Color;

#pragma vertex
#pragma include "shaders/common/image_vertex.glsl"

#pragma fragment
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(_MainTex, uv).rgb, 1.0); }
