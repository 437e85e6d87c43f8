#version 330 core

// Lit pass, vertex stage: moves the vertex into the world and prepares the two projective
// lookups of the fragment stage, the shadow map (depthBias) and the aiming reticle (texGenMatrix).
// Both matrices map object space, so they take the untransformed vertex.

uniform mat4 camera;
uniform mat4 model;
uniform mat4 depthBias;
uniform mat4 texGenMatrix;

in vec3 vert;
in vec3 vertNormal;
in vec2 vertTexCoord;

out vec3 fragWorldPosition;
out vec3 fragWorldNormal;
out vec2 fragTexCoord;
out vec4 fragShadowCoord;
out vec4 fragTargetCoord;

void main() {
    vec4 worldPosition = model * vec4(vert, 1.0);
    fragWorldPosition = worldPosition.xyz;
    // The inverse transpose keeps normals perpendicular to their faces under any scaling.
    fragWorldNormal = transpose(inverse(mat3(model))) * vertNormal;
    fragTexCoord = vertTexCoord;
    fragShadowCoord = depthBias * vec4(vert, 1.0);
    fragTargetCoord = texGenMatrix * vec4(vert, 1.0);
    gl_Position = camera * worldPosition;
}
