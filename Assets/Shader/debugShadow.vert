#version 330 core

// Shadow-map view: a quad given directly in normalised device coordinates.

layout(location = 0) in vec3 position;

out vec2 fragUv;

void main() {
    fragUv = position.xy * 0.5 + 0.5;
    gl_Position = vec4(position, 1.0);
}
