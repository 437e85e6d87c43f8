#version 330 core

// Particles: one cube per instance, each with its own model matrix and colour (0-255 scale).

uniform mat4 camera;

in vec3 vert;
in vec3 vertNormal;
in mat4 model;
in vec3 materialColor;

out vec3 fragWorldPosition;
out vec3 fragWorldNormal;
out vec3 fragColor;

void main() {
    vec4 worldPosition = model * vec4(vert, 1.0);
    fragWorldPosition = worldPosition.xyz;
    fragWorldNormal = transpose(inverse(mat3(model))) * vertNormal;
    fragColor = materialColor / 255.0;
    gl_Position = camera * worldPosition;
}
