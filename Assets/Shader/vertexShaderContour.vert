#version 330 core

// Contour pass: the back faces, drawn as black lines, pushed out a little along the normal so
// the outline stands clear of the surface. The push is in object space, so it scales with the
// object: a particle's outline is as thin relative to its size as the player's.

uniform mat4 camera;
uniform mat4 model;

in vec3 vert;
in vec3 vertNormal;

const float kOutlineWidth = 0.04;

void main() {
    vec3 pushed = vert + normalize(vertNormal) * kOutlineWidth;
    gl_Position = camera * model * vec4(pushed, 1.0);
}
