#version 330 core

// Shadow-map view. The depth texture has comparison switched on, so it cannot be read as plain
// depth: instead it is compared against a row of reference depths and the passed comparisons
// are counted, which recovers the stored distance. The references are spread evenly in
// distance from the light (not in the non-linear depth), so near is dark and far is light.
// The sampler is named "texture", which hides the built-in function of that name; the lookups
// use textureLod instead.

uniform sampler2DShadow texture;

in vec2 fragUv;

out vec4 finalColor;

// The light's projection planes.
const float kNear = 2.0;
const float kFar = 200.0;
const int kSteps = 24;

float depthAtDistance(float distance) {
    float ndc = (kFar + kNear) / (kFar - kNear) - 2.0 * kFar * kNear / ((kFar - kNear) * distance);
    return ndc * 0.5 + 0.5;
}

void main() {
    float passed = 0.0;
    for (int i = 0; i < kSteps; ++i) {
        float distance = mix(kNear, kFar, (float(i) + 0.5) / float(kSteps));
        passed += textureLod(texture, vec3(fragUv, depthAtDistance(distance)), 0.0);
    }
    float grey = passed / float(kSteps);
    finalColor = vec4(grey, grey, grey, 1.0);
}
