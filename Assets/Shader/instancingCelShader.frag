#version 330 core

// Particles: ambient plus diffuse light, optionally banded, slightly translucent. The program
// gets neither the light's direction and range nor the camera position, so particles are lit
// as by a plain point light and carry no highlight.

struct Light {
    vec3 position;
    vec3 intensities;
    float attenuation;
    float ambientCoefficient;
};

uniform int UseCelShade;
uniform Light light;

in vec3 fragWorldPosition;
in vec3 fragWorldNormal;
in vec3 fragColor;

out vec4 finalColor;

const float kCelBands = 4.0;
const float kParticleAlpha = 0.85;

void main() {
    vec3 normal = normalize(fragWorldNormal);
    vec3 toLight = light.position - fragWorldPosition;
    float distanceToLight = length(toLight);
    float diffuse = max(dot(normal, toLight / max(distanceToLight, 1e-4)), 0.0);
    float attenuation = 1.0 / (1.0 + light.attenuation * distanceToLight * distanceToLight);
    float diffuseAmount = diffuse * attenuation;
    if (UseCelShade != 0) {
        diffuseAmount = ceil(diffuseAmount * kCelBands) / kCelBands;
    }
    vec3 ambient = light.ambientCoefficient * fragColor * light.intensities;
    vec3 lit = diffuseAmount * fragColor * light.intensities;
    finalColor = vec4(clamp(ambient + lit, 0.0, 1.0), kParticleAlpha);
}
