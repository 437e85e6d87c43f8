#pragma once

#include <memory>
#include <string>

#include <GL/glew.h>

#include "assets/Bitmap.h"
#include "assets/GlName.h"

// A two-dimensional texture holding level 0 of one bitmap; no mipmaps. One- and two-channel
// bitmaps sample as grey (r, r, r, 1) and grey with alpha (r, r, r, a).
class Texture2 {
public:
    // The filter is used for minification and magnification, the wrap mode on both axes.
    // Throws std::runtime_error for a bitmap wider or taller than GL_MAX_TEXTURE_SIZE.
    Texture2(Bitmap bitmap, GLint filter, GLint wrap);

    GLuint handle() const { return name.get(); }

    // The size of the bitmap the texture was made from.
    const float sourceWidth;
    const float sourceHeight;

private:
    TextureName name;
};

// Loads the image at "Assets/" + relativePath into a new linear, repeating texture, with its
// rows reversed when flipRows is true (the bottom row of the image first, as GL expects).
// Throws ImageFileError carrying the full path and the bitmap's text.
std::unique_ptr<Texture2> loadAssetTexture(const std::string& relativePath, bool flipRows);
