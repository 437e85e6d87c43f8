#version 330 core

// Shared by both contour programs: every outline is plain opaque black.

out vec4 finalColor;

void main() {
    finalColor = vec4(0.0, 0.0, 0.0, 1.0);
}
