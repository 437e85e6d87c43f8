#version 330 core

// Shadow pass: the framebuffer has no colour buffer; the fixed pipeline writes the depth.

void main() {
}
