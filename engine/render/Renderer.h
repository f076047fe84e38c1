// The renderer seam: draws a RenderFrame. GlRenderer draws with OpenGL (desktop 3.3 core or ES 3.0);
// NullRenderer (headless tests) only counts. The frame loop calls Render once per frame, then the
// platform swaps buffers.
#pragma once

#include "engine/render/FrameDamage.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"

namespace Engine {

struct RendererStats {
    int frames = 0;                 // frames rendered so far
    int drawCalls = 0;              // last frame
    int meshInstances = 0;          // last frame
    int triangles = 0;              // last frame, meshes only
    int quads = 0;                  // last frame: UI, text, sprites, particles, blob shadows
    double cpuMilliseconds = 0.0;   // last frame: this thread's CPU time inside Render
    double wallMilliseconds = 0.0;  // last frame: elapsed time inside Render, waits for the driver included
    int redrawnPixels = 0;          // last frame: pixels drawn again (fewer when only a part changed)
};

class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual void Render(const RenderFrame& frame) = 0;
    // The last rendered frame as RGBA8, rows from the top (waits for the GPU).
    virtual Image ReadPixels() = 0;
    // An RGBA8 image (straight alpha) as a texture for sprites and meshes.
    virtual TextureId CreateTexture(const Image& image) = 0;
    virtual const RendererStats& Stats() const = 0;

    // Whether the default framebuffer still holds the frame presented last (the platform showed a
    // part of it and kept the rest); when it does not, the next frame is drawn there whole.
    virtual void SetTargetKept(bool /*kept*/) {}
    // The next frame is drawn and shown whole, whether or not it differs from the last.
    virtual void ForgetLastFrame() {}
    // Called while nothing moves: work the driver would otherwise do in the first frame that needs
    // it (the code for a part of the picture drawn again), done where no frame waits for it.
    virtual void PrepareWhileIdle() {}
    // What the last frame changed in the default framebuffer: nothing, a rectangle or all of it.
    virtual FrameDamage ScreenChange() const {
        FrameDamage all;
        all.whole = true;
        return all;
    }
};

}  // namespace Engine
