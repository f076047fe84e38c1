// Quads of every kind as vertices of one layout, drawn in batches that share the custom texture.
#include "engine/render/gl/GlQuads.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/gtc/type_ptr.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/gl/GlDrawMath.h"
#include "engine/render/gl/GlTextures.h"

namespace Engine {
namespace {

// Turns UI rectangles, text, sprites, particles and blob shadows into GlQuad values, which Add
// appends to one CPU-side list as four vertices each. The mode below travels in params.w of each
// vertex, so plain, atlas and font quads can share a draw call, and only a second custom texture
// starts a new batch. Start has to come first, because the other methods use the textures, faces
// and GL objects it sets, and the viewport height must be set before clipped UI is added. Draw
// uploads the list, issues one call per batch and empties both lists for the next pass.
enum QuadMode { ModePlain = 0, ModeAtlas = 1, ModeFontRegular = 2, ModeFontBold = 3, ModeCustom = 4 };

// Scales the colour by its final opacity: {1, 0.5, 0, 0.5} with alpha 0.5 has opacity 0.25 and
// gives {0.25, 0.125, 0, 0.25}.
glm::vec4 Premultiply(const Rgba& c, float alpha = 1.0f) {
    const float a = c.a * alpha;
    return {c.r * a, c.g * a, c.b * a, a};
}

// A laid-out glyph's corners and atlas coordinates, top-left first.
struct GlyphCorners {
    // `g.uv` packs two corners, x and y for the top-left and z and w for the bottom-right, which
    // are spread here over the four corners in GlQuad's order.
    explicit GlyphCorners(const LaidGlyph& g)
        : corners{{g.quad.x, g.quad.y},
                  {g.quad.Right(), g.quad.y},
                  {g.quad.Right(), g.quad.Bottom()},
                  {g.quad.x, g.quad.Bottom()}},
          uvs{{g.uv.x, g.uv.y}, {g.uv.z, g.uv.y}, {g.uv.z, g.uv.w}, {g.uv.x, g.uv.w}} {}
    glm::vec2 corners[4];
    glm::vec2 uvs[4];
};

}  // namespace

// Needs the GL context still current. The program handed to Start is owned and deleted here too;
// names still 0 are ignored by GL.
GlQuads::~GlQuads() {
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
}

// Takes ownership of the program but keeps only pointers to the texture set, the faces and the
// stats, so these must outlive this object or at least its last use.
void GlQuads::Start(GLuint linkedProgram, const GlTextureSet& textureSet, const FontFace& regular,
                    const FontFace& bold, RendererStats& rendererStats) {
    program = linkedProgram;
    textures = &textureSet;
    fontRegular = &regular;
    fontBold = &bold;
    stats = &rendererStats;
    matrixUniform = glGetUniformLocation(program, "uMatrix");
    fontRegularSizeUniform = glGetUniformLocation(program, "uFontRegularSize");
    fontBoldSizeUniform = glGetUniformLocation(program, "uFontBoldSize");
    sdfPerTexelUniform = glGetUniformLocation(program, "uSdfPerTexel");
    // glUniform1i writes to the program in use. Sampler units are part of the program's state, so
    // setting them once here is enough for every Draw.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uAtlas"), UnitAtlas);
    glUniform1i(glGetUniformLocation(program, "uFontRegular"), UnitFontRegular);
    glUniform1i(glGetUniformLocation(program, "uFontBold"), UnitFontBold);
    glUniform1i(glGetUniformLocation(program, "uCustom"), UnitCustom);
    glUseProgram(0);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex array records this index buffer binding, so EnsureIndices and Draw need only bind
    // `vao` to reach it. The GL_ARRAY_BUFFER binding isn't recorded that way, which is why Draw
    // binds `vbo` itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const GLsizei stride = sizeof(Vertex);
    struct Attribute {
        GLint size;
        std::size_t offset;
    };
    // The position in this table is the attribute location, 0 to 8, and must match the inputs of
    // the quad program. A new Vertex field needs an entry here and a Put in Add.
    const Attribute attributes[] = {
        {3, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)},       {4, offsetof(Vertex, color)},
        {2, offsetof(Vertex, local)},    {2, offsetof(Vertex, halfSize)}, {4, offsetof(Vertex, params)},
        {4, offsetof(Vertex, fill)},     {4, offsetof(Vertex, color2)},   {4, offsetof(Vertex, clip)}};
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(0);
}

std::size_t GlQuads::QuadCount() const {
    return vertices.size() / 4;
}

// Chooses the batch, then writes the quad's four vertices. Values that are the same for the whole
// quad, such as params and clip, are repeated in each vertex, which is what lets quads with
// different settings share a draw call.
void GlQuads::Add(const GlQuad& q, const std::optional<PixelRect>& clip, GLuint customTexture) {
    // A quad without a custom texture fits any batch, and a batch without one adopts the first
    // that arrives. Textures 0, 7, 0, 7, 9 give two batches: four quads with 7, then one starting
    // at quad 4 with 9.
    if (batches.empty() || (customTexture != 0 && batches.back().customTexture != 0 &&
                            batches.back().customTexture != customTexture)) {
        batches.push_back({QuadCount(), 0, customTexture});
    }
    if (customTexture != 0) batches.back().customTexture = customTexture;
    // With no clip the window is so large that nothing falls outside it, so the vertices need no
    // separate flag for that case.
    glm::vec4 window{-1e9f, -1e9f, 1e9f, 1e9f};
    // Turns the y-down clip into GL's y-up window coordinates, as left, bottom, right, top. In a
    // viewport 600 high, a clip from y 100 to 150 becomes 450 to 500.
    if (clip) window = {clip->x, viewportHeight - clip->Bottom(), clip->Right(), viewportHeight - clip->y};
    ++batches.back().quadCount;
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        Put(v.position, q.corner[i]);
        Put(v.uv, q.uv[i]);
        Put(v.color, q.color[i]);
        Put(v.local, q.local[i]);
        Put(v.halfSize, q.halfSize);
        Put(v.params, q.params);
        Put(v.fill, q.fill);
        Put(v.color2, q.color2);
        Put(v.clip, window);
        vertices.push_back(v);
    }
}

// Builds the quad around the rectangle's centre, slightly larger than the rectangle, and rotates
// it about the pivot. `local` and `halfSize` stay unrotated, so the shape is described in the
// rectangle's own axes.
void GlQuads::AddUiRect(const UiRect& r, float layerAlpha) {
    const float alpha = r.alpha * layerAlpha;
    // Rejecting empty rectangles also protects the division by the size further down.
    if (alpha <= 0.0f || r.rect.width <= 0.0f || r.rect.height <= 0.0f) return;
    if (r.fill != FillMethod::None && r.fillAmount <= 0.0f) return;
    const glm::vec2 half{r.rect.width * 0.5f, r.rect.height * 0.5f};
    const glm::vec2 centre = r.rect.Center();
    const glm::vec2 pivot{r.rect.x + r.pivot.x * r.rect.width, r.rect.y + r.pivot.y * r.rect.height};
    // At least 1, because a softness of 0 in params means no shape mask, which is what text and
    // world quads use.
    const float softness = std::max(r.softness, 1.0f);
    // Margin around the rectangle for its soft edge: a softness of 8 adds 5 pixels on each side, a
    // hard edge 1.
    const float grow = r.softness > 0.0f ? r.softness * 0.5f + 1.0f : 1.0f;
    const float angle = glm::radians(r.rotation);
    const float c = std::cos(angle), s = std::sin(angle);
    int mode = ModePlain;
    GLuint custom = 0;
    if (r.sprite.texture == IconAtlasTexture) {
        mode = ModeAtlas;
    } else if (r.sprite.texture != NoTexture) {
        // A texture the set can't find gives 0, and the rectangle is then drawn in its plain
        // colour.
        custom = textures->Find(r.sprite.texture);
        mode = custom != 0 ? ModeCustom : ModePlain;
    }
    const glm::vec4 top = Premultiply(r.color, alpha);
    const glm::vec4 bottom = r.gradientBottom ? Premultiply(*r.gradientBottom, alpha) : top;
    GlQuad q;
    const glm::vec2 locals[4] = {{-half.x - grow, -half.y - grow},
                                 {half.x + grow, -half.y - grow},
                                 {half.x + grow, half.y + grow},
                                 {-half.x - grow, half.y + grow}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = centre + locals[i] - pivot;
        // Rotation about the pivot in y-down pixels, so a positive angle turns clockwise on
        // screen: at 90 degrees a point right of the pivot moves below it.
        q.corner[i] = {pivot.x + c * p.x - s * p.y, pivot.y + s * p.x + c * p.y, 0.0f};
        // The margin takes `t` just outside 0 to 1: with a width of 100 and a margin of 1, the
        // left corners get -0.01. The texture coordinates follow it, so the sprite still fits the
        // true rectangle, while the gradient is clamped to its end colours.
        const glm::vec2 t = locals[i] / (2.0f * half) + 0.5f;
        q.uv[i] = {glm::mix(r.sprite.uv.x, r.sprite.uv.z, t.x), glm::mix(r.sprite.uv.y, r.sprite.uv.w, t.y)};
        q.color[i] = glm::mix(top, bottom, std::clamp(t.y, 0.0f, 1.0f));
        q.local[i] = locals[i];
    }
    q.halfSize = half;
    q.params = {r.cornerRadius, softness, r.borderWidth, static_cast<float>(mode)};
    q.fill = {static_cast<float>(r.fill), std::clamp(r.fillAmount, 0.0f, 1.0f), r.fillInverted ? 1.0f : 0.0f,
              0.0f};
    q.color2 = Premultiply(r.borderColor, alpha);
    Add(q, r.clip, custom);
}

// Converts an outline in screen pixels to distance field units by way of the face's base size.
// With base size 48, font size 24 and 0.05 per pixel, 2 pixels become 4 base pixels and so 0.2.
// The result is capped at 0.45.
float GlQuads::OutlineDistance(float outlinePixels, float fontSize, const FontFace& face) const {
    if (outlinePixels <= 0.0f || fontSize <= 0.0f) return 0.0f;
    return std::min(outlinePixels * face.BaseSize() / fontSize * face.SdfPerPixel(), 0.45f);
}

// Lays the text out once and emits the glyphs in up to two passes, both from that layout.
void GlQuads::AddUiText(const UiText& t, float layerAlpha) {
    const float alpha = t.alpha * layerAlpha;
    if (alpha <= 0.0f || t.runs.empty() || t.fontSize <= 0.0f) return;
    const FontFace& face = t.bold ? *fontBold : *fontRegular;
    const TextLayout layout =
        LayoutText(face, t.runs, t.rect, {t.fontSize, t.align, t.verticalAlign, t.wrap, t.lineSpacing});
    const float outline = OutlineDistance(t.outlineWidth, t.fontSize, face);
    const float mode = t.bold ? ModeFontBold : ModeFontRegular;
    const bool shadow = t.shadowColor.a > 0.0f;
    // Pass 0 is the shadow and pass 1 the text. Emitting all shadows first keeps a glyph's shadow
    // from covering its neighbour; a fully transparent shadow skips its pass.
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        const glm::vec2 offset = pass == 0 ? t.shadowOffset : glm::vec2(0.0f);
        for (const LaidGlyph& g : layout.glyphs) {
            GlQuad q;
            const GlyphCorners glyph(g);
            const auto& corners = glyph.corners;
            const auto& uvs = glyph.uvs;
            const Rgba& runColour = t.runs[static_cast<std::size_t>(g.run)].color;
            for (int i = 0; i < 4; ++i) {
                q.corner[i] = {corners[i] + offset, 0.0f};
                q.uv[i] = uvs[i];
                Rgba colour = runColour;
                if (pass == 0) {
                    colour = t.shadowColor;
                } else if (t.gradientBottom) {
                    // The gradient runs over the line, not the glyph or the whole block, and
                    // starts again on each line. With a line top of 40 and a line height of 20, a
                    // corner at y 50 is halfway.
                    const float k = std::clamp((corners[i].y - g.lineTop) / layout.lineHeight, 0.0f, 1.0f);
                    colour = glm::mix(runColour, *t.gradientBottom, k);
                }
                q.color[i] = Premultiply(colour, alpha);
            }
            q.params = {0.0f, 0.0f, 0.0f, mode};
            // For text the last component of `fill` carries the outline distance; rectangles leave
            // it at 0.
            q.fill = {0.0f, 0.0f, 0.0f, outline};
            // The shadow pass gives the outline the shadow's colour too, so the shadow is as wide
            // as the outlined text.
            q.color2 = Premultiply(pass == 0 ? t.shadowColor : t.outlineColor, alpha);
            Add(q, t.clip);
        }
    }
}

void GlQuads::AddUiLayers(const std::vector<UiLayer>& layers) {
    std::vector<const UiLayer*> order;
    for (const auto& layer : layers) order.push_back(&layer);
    // The sort is stable, so layers of equal sortOrder keep the order they were given in. Higher
    // ones are added later and so drawn over the lower.
    std::stable_sort(order.begin(), order.end(),
                     [](const UiLayer* a, const UiLayer* b) { return a->sortOrder < b->sortOrder; });
    for (const UiLayer* layer : order) {
        if (layer->alpha <= 0.0f) continue;
        for (const UiCommand& command : layer->commands) {
            if (const auto* rect = std::get_if<UiRect>(&command)) AddUiRect(*rect, layer->alpha);
            if (const auto* text = std::get_if<UiText>(&command)) AddUiText(*text, layer->alpha);
        }
    }
}

// Shared by sprites, particles and blob shadows. The colour must already be premultiplied, since
// particles change its alpha afterwards. A custom texture that isn't found leaves the quad plain.
void GlQuads::AddWorldQuad(const glm::vec3 (&corners)[4], const Sprite& sprite, glm::vec4 premultiplied) {
    GlQuad q;
    const glm::vec2 uvs[4] = {{sprite.uv.x, sprite.uv.y},
                              {sprite.uv.z, sprite.uv.y},
                              {sprite.uv.z, sprite.uv.w},
                              {sprite.uv.x, sprite.uv.w}};
    GLuint custom = 0;
    float mode = ModePlain;
    if (sprite.texture == IconAtlasTexture) {
        mode = ModeAtlas;
    } else if (sprite.texture != NoTexture && (custom = textures->Find(sprite.texture)) != 0) {
        mode = ModeCustom;
    }
    for (int i = 0; i < 4; ++i) {
        q.corner[i] = corners[i];
        q.uv[i] = uvs[i];
        q.color[i] = premultiplied;
    }
    q.params = {0.0f, 0.0f, 0.0f, mode};
    Add(q, std::nullopt, custom);
}

void GlQuads::AddSprite(const SpriteDrawItem& item, glm::vec3 cameraRight, glm::vec3 cameraUp) {
    // The pivot is a fraction of the size: 0.5 with a width of 2 spans -1 to 1. Here y points up,
    // so the top corners take y1.
    const float x0 = -item.pivot.x * item.size.x, x1 = x0 + item.size.x;
    const float y0 = -item.pivot.y * item.size.y, y1 = y0 + item.size.y;
    const glm::vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    glm::vec3 corners[4];
    const glm::vec3 origin(item.transform[3]);
    // A billboard ignores the transform's rotation but keeps its position and scale, read as the
    // lengths of the first two columns. Lengths are never negative, so a mirrored transform
    // doesn't mirror a billboard.
    const glm::vec2 scale{glm::length(glm::vec3(item.transform[0])),
                          glm::length(glm::vec3(item.transform[1]))};
    for (int i = 0; i < 4; ++i) {
        corners[i] = item.billboard
                         ? origin + cameraRight * (local[i].x * scale.x) + cameraUp * (local[i].y * scale.y)
                         : glm::vec3(item.transform * glm::vec4(local[i], 0.0f, 1.0f));
    }
    AddWorldQuad(corners, item.sprite, Premultiply(item.tint));
}

// Lays the text out in pixels at the face's base size, unwrapped around an empty rectangle, then
// scales it so that one line is `item.size` units high before the transform.
void GlQuads::AddWorldText(const WorldTextItem& item) {
    if (item.text.empty() || item.size <= 0.0f) return;
    const FontFace& face = item.bold ? *fontBold : *fontRegular;
    const float fontSize = face.BaseSize();
    const TextLayout layout = LayoutText(face, {TextRun{item.text, item.color}}, PixelRect{},
                                         {fontSize, item.align, VerticalAlign::Middle, false, 1.0f});
    // With a size of 0.5 and a line height of 40, a layout pixel is 0.0125 units.
    const float toWorld = item.size / layout.lineHeight;
    // The outline width is a fraction of the line height, so it is turned into layout pixels
    // first: 0.05 of a 40-pixel line is 2.
    const float outline = OutlineDistance(item.outlineWidth * layout.lineHeight, fontSize, face);
    for (const LaidGlyph& g : layout.glyphs) {
        GlQuad q;
        const GlyphCorners glyph(g);
        const auto& corners = glyph.corners;
        const auto& uvs = glyph.uvs;
        for (int i = 0; i < 4; ++i) {
            // The layout's y points down and the item's space has y up, hence the minus sign.
            q.corner[i] = glm::vec3(item.transform *
                                    glm::vec4(corners[i].x * toWorld, -corners[i].y * toWorld, 0.0f, 1.0f));
            q.uv[i] = uvs[i];
            q.color[i] = Premultiply(item.color);
        }
        q.params = {0.0f, 0.0f, 0.0f, static_cast<float>(item.bold ? ModeFontBold : ModeFontRegular)};
        q.fill = {0.0f, 0.0f, 0.0f, outline};
        q.color2 = Premultiply(item.outlineColor);
        Add(q);
    }
}

void GlQuads::AddParticles(const ParticleBatch& batch, const glm::mat4& view, glm::vec3 cameraRight,
                           glm::vec3 cameraUp) {
    std::vector<const Particle*> order;
    order.reserve(batch.particles.size());
    for (const Particle& p : batch.particles) order.push_back(&p);
    // Ordinary blending depends on order, so particles go in by falling view depth. Additive ones
    // sum to the same result in any order and skip the sort.
    if (!batch.additive) {
        std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
            return ViewDepth(view, a->position) > ViewDepth(view, b->position);
        });
    }
    for (const Particle* p : order) {
        const float h = p->size * 0.5f;
        // The half size is already in `c` and `s`, so `right` and `up` reach from the centre to
        // the edges. The rotation is in radians, unlike a UiRect's, and turns `right` towards
        // `up`.
        const float c = std::cos(p->rotation) * h, s = std::sin(p->rotation) * h;
        const glm::vec3 right = cameraRight * c + cameraUp * s;
        const glm::vec3 up = -cameraRight * s + cameraUp * c;
        const glm::vec3 corners[4] = {p->position - right + up, p->position + right + up,
                                      p->position + right - up, p->position - right - up};
        glm::vec4 colour = Premultiply(p->color);
        if (batch.additive) colour.a = 0.0f;  // premultiplied colour with no coverage adds light
        AddWorldQuad(corners, batch.sprite, colour);
    }
}

void GlQuads::AddBlobShadow(const BlobShadowItem& blob, const Sprite& softCircle) {
    const glm::vec3 p = blob.position;
    const float hx = blob.size.x * 0.5f, hz = blob.size.y * 0.5f;
    // The quad lies flat at the height of `p`, with size.y running along z; its round shape comes
    // from the sprite.
    const glm::vec3 corners[4] = {{p.x - hx, p.y, p.z + hz},
                                  {p.x + hx, p.y, p.z + hz},
                                  {p.x + hx, p.y, p.z - hz},
                                  {p.x - hx, p.y, p.z - hz}};
    AddWorldQuad(corners, softCircle, Premultiply(blob.color, blob.opacity));
}

// The indices depend only on a quad's number, not its content, so the buffer is rebuilt only when
// more quads are needed than ever before.
void GlQuads::EnsureIndices(std::size_t quadCount) {
    if (quadCount <= indexCapacity) return;
    // Starts at 1024 quads and doubles, so slowly growing scenes seldom rebuild: 3000 quads give
    // 4096.
    std::size_t capacity = std::max<std::size_t>(1024, indexCapacity);
    while (capacity < quadCount) capacity *= 2;
    std::vector<GLuint> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        const auto base = static_cast<GLuint>(q * 4);
        // Two triangles sharing the diagonal from top-left to bottom-right. Quad 2 uses vertices
        // 8, 9, 10 and 8, 10, 11.
        const GLuint pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(pattern, pattern + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindVertexArray(vao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCapacity = capacity;
}

// Leaves blending, depth state, framebuffer and the atlas and font textures as the caller set
// them, and returns with its program and vertex array still bound.
void GlQuads::Draw(const glm::mat4& matrix) {
    if (vertices.empty()) return;
    // Has to come before `vao` is bound for drawing, because growing the index buffer ends by
    // unbinding it.
    EnsureIndices(QuadCount());
    glUseProgram(program);
    glUniformMatrix4fv(matrixUniform, 1, GL_FALSE, glm::value_ptr(matrix));
    const glm::vec2 regularSize = textures->FontRegularSize(), boldSize = textures->FontBoldSize();
    glUniform2fv(fontRegularSizeUniform, 1, glm::value_ptr(regularSize));
    glUniform2fv(fontBoldSizeUniform, 1, glm::value_ptr(boldSize));
    glUniform1f(sdfPerTexelUniform, fontRegular->SdfPerPixel());
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Each Draw gives the buffer new storage, so several passes in a frame can reuse it without
    // overwriting vertices that earlier draws still read.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    for (const Batch& batch : batches) {
        if (batch.quadCount == 0) continue;
        if (batch.customTexture != 0) {
            glActiveTexture(GL_TEXTURE0 + UnitCustom);
            glBindTexture(GL_TEXTURE_2D, batch.customTexture);
        }
        // The last argument is a byte offset into the index buffer: a batch starting at quad 4
        // begins at 4 * 6 * 4 = 96.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(GLuint)));
        ++stats->drawCalls;
    }
    stats->quads += static_cast<int>(QuadCount());
    // Both lists must be emptied together, since batches refer to quads by position. Clearing
    // keeps the vectors' memory for the next pass.
    vertices.clear();
    batches.clear();
}

}  // namespace Engine
