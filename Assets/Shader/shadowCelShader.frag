#version 330 core

// Lit pass, fragment stage: ambient plus a soft spot light with diffuse and specular terms,
// shadowed through the light's depth map, optionally banded (cel shading), with the aiming
// reticle laid over the result, eased below white. Colours arrive on a 0-255 scale.

struct Light {
    vec3 position;
    vec3 intensities;
    float attenuation;
    float ambientCoefficient;
    vec3 direction;
    float range;
};

struct Material {
    vec3 color;
    vec3 specularColor;
    float shininess;
    // The share of the surface colour shown with no light at all.
    float glow;
};

uniform vec3 cameraPosition;
uniform int UseCelShade;
uniform Light light;
uniform Material material;
uniform sampler2D tex;
uniform sampler2DShadow shadowMap;
uniform sampler2D targetTex;

in vec3 fragWorldPosition;
in vec3 fragWorldNormal;
in vec2 fragTexCoord;
in vec4 fragShadowCoord;
in vec4 fragTargetCoord;

out vec4 finalColor;

// The light stands above and ahead of the player and shines away from the camera, so the
// player and the ground at its feet and behind it lie beside or behind the spot's axis. The
// cone is wide and soft: full strength up to about 95 degrees off the axis, fading towards
// 155 degrees to a remainder that still lights the ground between camera and player. Without
// that remainder the cone's rear edge would cut a dark shape into the ground in front of the
// camera, hard-edged with cel shading.
const float kSpotInnerCos = -0.1;
const float kSpotOuterCos = -0.9;
const float kSpotRemainder = 0.35;
// The last quarter of the light's reach fades out instead of ending at a hard circle.
const float kReachFade = 0.25;
const float kCelBands = 4.0;
// Depth-map comparison bias: a small constant plus a part that grows as the surface turns
// away from the light, where one shadow texel spans the widest depth range.
const float kConstantBias = 0.00005;
const float kSlopeBias = 0.0002;
const float kMaxBias = 0.001;

float spotFactor(vec3 lightToSurface) {
    float cosAngle = dot(normalize(lightToSurface), normalize(light.direction));
    return mix(kSpotRemainder, 1.0, smoothstep(kSpotOuterCos, kSpotInnerCos, cosAngle));
}

// A range of 0 switches the light off (game over), leaving only the ambient term.
float reachFactor(float distanceToLight) {
    if (light.range <= 0.0) {
        return 0.0;
    }
    return clamp((light.range - distanceToLight) / (kReachFade * light.range), 0.0, 1.0);
}

// Fraction of the light that reaches this fragment: one lookup, which the comparison sampler
// already filters over the 2x2 nearest texels. A wider block of taps cost nearly half of a
// frame on a software rasteriser and changed nothing visible: with the shipped 2048 texels
// over the light's 90 degrees, one texel is smaller than a screen pixel wherever the
// camera can see a shadow.
float visibility(float cosTheta) {
    // Behind the light or beyond its far plane the map says nothing: treat it as lit.
    if (fragShadowCoord.w <= 0.0) {
        return 1.0;
    }
    vec3 coord = fragShadowCoord.xyz / fragShadowCoord.w;
    if (coord.z >= 1.0) {
        return 1.0;
    }
    float tanTheta = sqrt(max(1.0 - cosTheta * cosTheta, 0.0)) / max(cosTheta, 0.05);
    float bias = min(kConstantBias + kSlopeBias * tanTheta, kMaxBias);
    return texture(shadowMap, vec3(coord.xy, coord.z - bias));
}

// Light never burns a surface out to white. Above kKnee the colour is eased towards
// kBrightest along a soft shoulder, all channels by one factor, so it keeps its hue: a lit
// wall stays the wall's colour, and the bands and contours read as before below the knee.
const float kKnee = 0.7;
const float kBrightest = 0.94;
// A highlight takes on the surface's colour in part and adds at most this much of it.
const float kHighlightStrength = 0.45;
const float kHighlightTint = 0.5;

vec3 withinRange(vec3 color) {
    float brightest = max(max(color.r, color.g), color.b);
    if (brightest <= kKnee) {
        return color;
    }
    float room = kBrightest - kKnee;
    float eased = kKnee + room * (1.0 - exp(-(brightest - kKnee) / room));
    return color * (eased / brightest);
}

float band(float value) {
    return UseCelShade != 0 ? ceil(value * kCelBands) / kCelBands : value;
}

// The reticle texture repeats outside 0..1, so it is shown only inside the projector's square
// and in front of it.
vec3 withReticle(vec3 color) {
    if (fragTargetCoord.q <= 0.0) {
        return color;
    }
    vec2 st = fragTargetCoord.st / fragTargetCoord.q;
    if (any(lessThan(st, vec2(0.0))) || any(greaterThan(st, vec2(1.0)))) {
        return color;
    }
    vec4 reticle = textureProj(targetTex, fragTargetCoord);
    return mix(color, reticle.rgb, reticle.a);
}

void main() {
    vec3 normal = normalize(fragWorldNormal);
    vec3 surfaceColor = material.color / 255.0 * texture(tex, fragTexCoord).rgb;

    vec3 toLight = light.position - fragWorldPosition;
    float distanceToLight = length(toLight);
    vec3 surfaceToLight = toLight / max(distanceToLight, 1e-4);
    vec3 surfaceToCamera = normalize(cameraPosition - fragWorldPosition);

    float cosTheta = dot(normal, surfaceToLight);
    float diffuse = max(cosTheta, 0.0);
    float specular = 0.0;
    if (diffuse > 0.0) {
        vec3 halfway = normalize(surfaceToLight + surfaceToCamera);
        specular = pow(max(dot(normal, halfway), 0.0), material.shininess);
    }

    float attenuation = 1.0 / (1.0 + light.attenuation * distanceToLight * distanceToLight);
    float lightAmount = attenuation * spotFactor(-toLight) * reachFactor(distanceToLight);
    if (lightAmount > 0.0 && diffuse > 0.0) {
        lightAmount *= visibility(cosTheta);
    }

    float diffuseAmount = band(diffuse * lightAmount);
    float specularAmount = specular * lightAmount;
    if (UseCelShade != 0) {
        specularAmount = step(0.5, specularAmount);
    }

    vec3 ambient = light.ambientCoefficient * surfaceColor * light.intensities +
                   material.glow * surfaceColor;
    vec3 highlight = mix(material.specularColor, surfaceColor, kHighlightTint) * kHighlightStrength;
    vec3 lit = diffuseAmount * surfaceColor * light.intensities +
               specularAmount * highlight * light.intensities;
    finalColor = vec4(withReticle(withinRange(ambient + lit)), 1.0);
}
