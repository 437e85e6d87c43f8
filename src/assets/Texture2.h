#pragma once

#include <string>

#include <GL/glew.h>

#include "assets/Bitmap.h"
#include "assets/Holder.h"

// A two-dimensional texture holding level 0 of one bitmap; no mipmaps. One- and two-channel
// bitmaps sample as grey (r, r, r, 1) and grey with alpha (r, r, r, a).
class Texture2 : public Holder {
public:
    // The filter is used for minification and magnification, the wrap mode on both axes.
    Texture2(Bitmap bitmap, GLint filter, GLint wrap);
    ~Texture2() override;
    Texture2(const Texture2&) = delete;
    Texture2& operator=(const Texture2&) = delete;

    GLuint handle() const { return name; }

    // The size of the bitmap the texture was made from.
    const float sourceWidth;
    const float sourceHeight;

private:
    GLuint name = 0;
};

// Loads the image at "Assets/" + relativePath into a new linear, repeating texture, with its
// rows reversed when flipRows is true (the bottom row of the image first, as GL expects).
// Throws ImageFileError carrying the full path and the bitmap's text.
Texture2* loadAssetTexture(const std::string& relativePath, bool flipRows);
