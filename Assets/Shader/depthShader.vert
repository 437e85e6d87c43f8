#version 330 core

// Shadow pass: only the depth seen from the light is kept.

uniform mat4 depthMVP;

in vec3 vert;

void main() {
    gl_Position = depthMVP * vec4(vert, 1.0);
}
