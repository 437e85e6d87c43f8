#version 330 core

// Particle contours: like the object contour, with the model matrix per instance.

uniform mat4 camera;

in vec3 vert;
in vec3 vertNormal;
in mat4 model;

const float kOutlineWidth = 0.04;

void main() {
    vec3 pushed = vert + normalize(vertNormal) * kOutlineWidth;
    gl_Position = camera * model * vec4(pushed, 1.0);
}
