#pragma once

#include "FaceUv.h"

// The regions of the cow texture: hide patches on the left three quarters, a column of plain
// areas on the right for the parts that need one colour.
namespace cowTexture {

constexpr int kWidth = 512;
constexpr int kHeight = 256;

// Inset by a few texels from each region's true border, so that linear filtering and JPEG
// blocks never pull in the neighbouring region's colour.
constexpr float kInsetU = 6.0f / kWidth;
constexpr float kInsetV = 6.0f / kHeight;

constexpr UvRect kHide{{0.0f + kInsetU, 0.0f + kInsetV}, {0.75f - kInsetU, 1.0f - kInsetV}};
constexpr UvRect kPink{{0.75f + kInsetU, 0.75f + kInsetV}, {1.0f - kInsetU, 1.0f - kInsetV}};
// Pink with two nostrils, for the front of the muzzle.
constexpr UvRect kNose{{0.75f + kInsetU, 0.5f + kInsetV}, {1.0f - kInsetU, 0.75f - kInsetV}};
constexpr UvRect kBlack{{0.75f + kInsetU, 0.25f + kInsetV}, {1.0f - kInsetU, 0.5f - kInsetV}};
constexpr UvRect kHorn{{0.75f + kInsetU, 0.0f + kInsetV}, {1.0f - kInsetU, 0.25f - kInsetV}};

// Object units that the hide region spans, in the region's own aspect ratio, so patches keep
// their round shapes on every part.
constexpr float kHideUnitsAcross = 6.0f;
constexpr float kHideUnitsHigh = kHideUnitsAcross * kHeight / (0.75f * kWidth);

}  // namespace cowTexture
