#pragma once

// Everything of the player's settings that a frame depends on; the renderer reads nothing
// else of them. The shadow map's size is the map's own.
struct RenderOptions {
    // The size in whole pixels the scene is drawn at: the window's drawable size, or at a
    // render scale below 1 that part of the off-screen framebuffer.
    int screenWidth = 0;
    int screenHeight = 0;
    // Where the scene is drawn: 0, the window itself, or the off-screen framebuffer that is
    // stretched over the window afterwards. A GL name, kept as a plain number so the settings
    // that make these options need no GL header.
    unsigned int framebuffer = 0;
    // The share of the shadow map's side the depth pass draws into, from its lower-left
    // corner: the scene's render scale, so a smaller scene also casts its shadows from fewer
    // texels and one shadow texel keeps covering about as many pixels. 1 uses the whole map.
    float shadowShare = 1.0f;
    // Handed to the shaders as read, not reduced to 0 or 1: 0 lights smoothly, anything else
    // in bands.
    int useCelShade = 0;
    bool drawContours = false;
    // Draws the shadow map into the lower-left corner, when the view was made with its
    // program at start-up.
    bool showShadowMap = false;
    // God mode: a hit player stays drawn.
    bool godMode = false;
    // A destroyed enemy's burst starts white and takes the enemy's colour within 0.1 s.
    bool hitFeedback = false;
};
