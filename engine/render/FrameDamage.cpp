// Comparing two frames item by item and bounding what differs on screen.
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace Engine {

namespace {

// Finds the part of the screen that has to be redrawn between two frames. The Same overloads
// decide whether items match, Compare walks two lists and hands the items that differ to a
// bounding function, Projector turns world shapes into pixels, and Region gathers everything into
// one rectangle. Whatever cannot be bounded marks the whole frame instead, so errors fall on the
// side of drawing too much. A new field in a draw item must also be compared in its Same, or a
// change to it would leave old pixels standing. Decorations are handled apart from the rest, and
// Add merges two results.
bool Same(const CameraData& a, const CameraData& b) {
    return a.view == b.view && a.projection == b.projection && a.clearColor == b.clearColor &&
           a.viewportSize == b.viewportSize;
}
bool Same(const LightData& a, const LightData& b) {
    return a.direction == b.direction && a.color == b.color && a.intensity == b.intensity &&
           a.ambient == b.ambient && a.wrap == b.wrap;
}
// Once has_value agrees, testing a alone is enough: either both are empty and equal, or both can
// be dereferenced.
bool Same(const std::optional<BackgroundGradient>& a, const std::optional<BackgroundGradient>& b) {
    return a.has_value() == b.has_value() && (!a || (a->top == b->top && a->bottom == b->bottom));
}
// Comparison is exact, with no tolerance: the smallest movement counts as a change, and an item
// whose matrix holds a NaN never equals itself and so is treated as changed each time.
bool Same(const MeshDrawItem& a, const MeshDrawItem& b) {
    return a.mesh == b.mesh && a.model == b.model && a.color == b.color && a.shadowColor == b.shadowColor &&
           a.texture == b.texture && a.uvRect == b.uvRect && a.alpha == b.alpha;
}
bool Same(const SpriteDrawItem& a, const SpriteDrawItem& b) {
    return a.sprite == b.sprite && a.transform == b.transform && a.size == b.size && a.pivot == b.pivot &&
           a.tint == b.tint && a.billboard == b.billboard;
}
bool Same(const WorldTextItem& a, const WorldTextItem& b) {
    return a.transform == b.transform && a.text == b.text && a.size == b.size && a.color == b.color &&
           a.align == b.align && a.bold == b.bold && a.outlineWidth == b.outlineWidth &&
           a.outlineColor == b.outlineColor;
}
bool Same(const ParticleBatch& a, const ParticleBatch& b) {
    // Checking the sizes first keeps the index valid in both lists below.
    if (!(a.sprite == b.sprite) || a.additive != b.additive || a.particles.size() != b.particles.size())
        return false;
    for (std::size_t i = 0; i < a.particles.size(); ++i) {
        const Particle &p = a.particles[i], &q = b.particles[i];
        if (p.position != q.position || p.size != q.size || p.color != q.color || p.rotation != q.rotation)
            return false;
    }
    return true;
}
bool Same(const BlobShadowItem& a, const BlobShadowItem& b) {
    return a.position == b.position && a.size == b.size && a.opacity == b.opacity && a.color == b.color;
}
bool Same(const UiRect& a, const UiRect& b) {
    return a.rect == b.rect && a.color == b.color && a.gradientBottom == b.gradientBottom &&
           a.sprite == b.sprite && a.cornerRadius == b.cornerRadius && a.softness == b.softness &&
           a.borderWidth == b.borderWidth && a.borderColor == b.borderColor && a.fill == b.fill &&
           a.fillAmount == b.fillAmount && a.fillInverted == b.fillInverted && a.rotation == b.rotation &&
           a.pivot == b.pivot && a.clip == b.clip && a.alpha == b.alpha;
}
bool Same(const UiText& a, const UiText& b) {
    // Runs are compared one by one, so the same words split into different runs count as a change,
    // which costs a redraw but never misses one.
    if (a.runs.size() != b.runs.size()) return false;
    for (std::size_t i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].text != b.runs[i].text || a.runs[i].color != b.runs[i].color) return false;
    return a.rect == b.rect && a.fontSize == b.fontSize && a.bold == b.bold && a.align == b.align &&
           a.verticalAlign == b.verticalAlign && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
           a.gradientBottom == b.gradientBottom && a.outlineWidth == b.outlineWidth &&
           a.outlineColor == b.outlineColor && a.shadowOffset == b.shadowOffset &&
           a.shadowColor == b.shadowColor && a.clip == b.clip && a.alpha == b.alpha;
}

// A growing union of screen rectangles; `whole` once something cannot be bounded.
class Region {
public:
    explicit Region(glm::vec2 frameSize) : size(frameSize) {}
    // Final: nothing resets the flag, and Result then ignores the rectangle.
    void Whole() { whole = true; }
    void Add(glm::vec2 lo, glm::vec2 hi) {
        // NaN would slip through the min and max below unnoticed, and infinity has no usable edge,
        // so either one gives up on bounding.
        if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) {
            whole = true;
            return;
        }
        min = glm::min(min, lo);
        max = glm::max(max, hi);
    }
    void Add(const PixelRect& r, float margin) {
        Add(glm::vec2(r.x, r.y) - margin, glm::vec2(r.Right(), r.Bottom()) + margin);
    }
    FrameDamage Result() const {
        FrameDamage damage;
        if (whole) {
            damage.whole = true;
            return damage;
        }
        // Still inverted, so no rectangle was ever added.
        if (min.x > max.x) return damage;
        // Two pixels more on every side cover antialiased edges; whole pixels for the scissor.
        const glm::vec2 lo = glm::clamp(glm::floor(min - 2.0f), glm::vec2(0), size);
        // With min.x = 10.4 and max.x = 20.2, lo is floor(8.4) = 8 and hi is ceil(22.2) = 23, 15
        // pixels wide. An item wholly off screen has both ends clamped to the same edge, which
        // leaves a zero width or height.
        const glm::vec2 hi = glm::clamp(glm::ceil(max + 2.0f), glm::vec2(0), size);
        damage.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        return damage;
    }

private:
    glm::vec2 size;
    // Starts inverted, so that the first Add sets both corners without a special case.
    glm::vec2 min{1e30f}, max{-1e30f};
    bool whole = false;
};

// Projects world points into frame pixels (origin top-left); a point behind the camera bounds nothing.
class Projector {
public:
    // Keeps a reference to the region, which must outlive the projector.
    Projector(const CameraData& camera, Region& region)
        : viewProjection(camera.projection * camera.view), size(camera.viewportSize), region(region) {}

    void AddPoints(const glm::vec3* points, std::size_t count) {
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec4 clip = viewProjection * glm::vec4(points[i], 1.0f);
            // For a perspective camera w is the distance in front of the eye. At or below zero the
            // division would mirror the point or blow up, so the entire shape counts as unbounded;
            // an orthographic camera gives w = 1.
            if (clip.w <= 1e-5f) {
                region.Whole();
                return;
            }
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // Maps -1..1 to pixels and flips y, as clip space points up and frame pixels run down.
            // In a 540 x 960 frame, (0, 0.5) becomes (270, 240).
            const glm::vec2 pixel((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
            lo = glm::min(lo, pixel);
            hi = glm::max(hi, pixel);
        }
        region.Add(lo, hi);
    }
    // The corners are enough: when all eight lie in front of the camera, the projected box lies
    // inside the rectangle around them.
    void AddBox(const glm::mat4& model, glm::vec3 lo, glm::vec3 hi) {
        std::array<glm::vec3, 8> corners;
        // Each bit of i chooses low or high on one axis; i = 5 takes hi.x, lo.y and hi.z.
        for (int i = 0; i < 8; ++i)
            corners[i] = glm::vec3(
                model * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1));
        AddPoints(corners.data(), corners.size());
    }

private:
    glm::mat4 viewProjection;
    glm::vec2 size;
    Region& region;
};

// Item by item in list order: an item that differs is bounded where it was and where it is. Where
// one frame has items the other lacks (a preview that appears, an effect that goes), the run of
// them is found where the lists fall into step again and bounded where it is. Outside the bounds
// both frames hold the same items, so the picture there is the same.
template <class T, class F>
void Compare(const std::vector<T>& before, const std::vector<T>& after, F&& bound) {
    // At most one of added and removed is above zero. With equal lengths both are zero and items
    // are only compared position by position.
    const std::size_t added = after.size() > before.size() ? after.size() - before.size() : 0;
    const std::size_t removed = before.size() > after.size() ? before.size() - after.size() : 0;
    bool inStep = added == 0 && removed == 0;
    std::size_t i = 0, j = 0;
    while (i < before.size() && j < after.size()) {
        if (Same(before[i], after[j])) {
            ++i, ++j;
        } else if (!inStep && added > 0 && j + added < after.size() && Same(before[i], after[j + added])) {
            // Example: before is A B and after is A X B, so added = 1. At B against X, the item
            // one further on matches B; only X is bounded and j skips over it.
            for (std::size_t k = j; k < j + added; ++k) bound(after[k]);
            j += added;
            // The remaining lists now have equal length, so no second jump may be tried.
            inStep = true;
        } else if (!inStep && removed > 0 && i + removed < before.size() &&
                   Same(before[i + removed], after[j])) {
            // The mirror case: items that vanished are bounded where they stood in the old frame.
            for (std::size_t k = i; k < i + removed; ++k) bound(before[k]);
            i += removed;
            inStep = true;
        } else {
            // Both places are needed: the old one to erase the item, the new one to draw it.
            bound(before[i++]);
            bound(after[j++]);
        }
    }
    // Reached with items left over when the lists never fell into step, for example when the extra
    // items stand at the end.
    for (; i < before.size(); ++i) bound(before[i]);
    for (; j < after.size(); ++j) bound(after[j]);
}

void BoundSprite(Projector& project, const CameraData& camera, const SpriteDrawItem& s) {
    // The quad's extent around its pivot, which is a fraction of the size: pivot (0.5, 0) with
    // size (2, 4) spans x from -1 to 1 and y from 0 to 4.
    const glm::vec2 lo = -s.pivot * s.size, hi = (glm::vec2(1.0f) - s.pivot) * s.size;
    if (s.billboard) {
        // It faces the camera at its position, scaled: its corners lie along the camera's axes.
        const glm::mat4& view = camera.view;
        // The rows of the view rotation are the camera's axes in world space. glm indexes by
        // column first, so a row is gathered across three columns.
        const glm::vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
        // Column lengths give the scale alone; the sprite's own rotation has no effect on a
        // billboard.
        const glm::vec2 scale(glm::length(glm::vec3(s.transform[0])), glm::length(glm::vec3(s.transform[1])));
        const glm::vec3 centre(s.transform[3]);
        std::array<glm::vec3, 4> corners;
        for (int i = 0; i < 4; ++i)
            corners[i] =
                centre + right * ((i & 1 ? hi.x : lo.x) * scale.x) + up * ((i & 2 ? hi.y : lo.y) * scale.y);
        project.AddPoints(corners.data(), corners.size());
        return;
    }
    project.AddBox(s.transform, glm::vec3(lo, 0.0f), glm::vec3(hi, 0.0f));
}

// World text is laid out only as it is drawn; its box here is one that holds any layout of it. No
// glyph, its outline and its distance field's margin included, is wider than a line is tall, so a
// line of n bytes (at least as many as its characters) spans less than n + 1 line heights, on
// either side of the origin whatever the alignment, and less than one line height above and below.
void BoundWorldText(Projector& project, const WorldTextItem& t) {
    // abs keeps the box the right way round for a negative size. A size of 1 with an outline of
    // 0.2 and 3 bytes of text gives a height of 1.2 and a width of 4.8 to either side.
    const float height = std::abs(t.size) * (1.0f + t.outlineWidth);
    const float width = height * static_cast<float>(t.text.size() + 1);
    project.AddBox(t.transform, glm::vec3(-width, -height, 0.0f), glm::vec3(width, height, 0.0f));
}

void BoundUiRect(Region& region, const UiRect& r) {
    // Soft edges and borders may reach beyond the rectangle, and one pixel more is added for
    // rounding.
    const float margin = r.softness + r.borderWidth + 1.0f;
    if (r.rotation == 0.0f) {
        region.Add(r.rect, margin);
        return;
    }
    // The corners turn about the pivot, clockwise on screen, as the rectangle is drawn.
    const glm::vec2 pivot{r.rect.x + r.pivot.x * r.rect.width, r.rect.y + r.pivot.y * r.rect.height};
    const float angle = glm::radians(r.rotation), c = std::cos(angle), s = std::sin(angle);
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 4; ++i) {
        // The margin is added before turning, so it rotates along with the rectangle and still
        // surrounds it.
        const glm::vec2 corner{i & 1 ? r.rect.Right() + margin : r.rect.x - margin,
                               i & 2 ? r.rect.Bottom() + margin : r.rect.y - margin};
        const glm::vec2 p = corner - pivot;
        // With y pointing down, a positive angle turns clockwise: at 90 degrees the offset (10,
        // 0), right of the pivot, becomes (0, 10), below it.
        const glm::vec2 turned = pivot + glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y);
        lo = glm::min(lo, turned);
        hi = glm::max(hi, turned);
    }
    region.Add(lo, hi);
}

void BoundUiText(Region& region, const UiText& t, float frameWidth) {
    // Glyphs may reach past the rectangle: unwrapped lines across the frame, overflowing lines one
    // rectangle up and down.
    PixelRect box = t.rect;
    // Unwrapped text can run past either side by an unknown length, so the full frame width is
    // taken.
    if (!t.wrap) {
        box.x = 0.0f;
        box.width = frameWidth;
    }
    // A box at y = 100 with a height of 40 becomes 60 to 180.
    box.y -= box.height;
    box.height *= 3.0f;
    // One line height more, plus the outline and the larger shadow offset, applied on every side
    // whichever way the shadow falls.
    const float margin = t.fontSize * t.lineSpacing + t.outlineWidth +
                         std::max(std::abs(t.shadowOffset.x), std::abs(t.shadowOffset.y));
    region.Add(box, margin);
}

// Knows two kinds of command; std::get would throw for a third, so a new kind needs its own branch
// here and in Same below.
void BoundUiCommand(Region& region, const UiCommand& command, float frameWidth) {
    if (const auto* r = std::get_if<UiRect>(&command))
        BoundUiRect(region, *r);
    else
        BoundUiText(region, std::get<UiText>(command), frameWidth);
}

bool Same(const UiCommand& a, const UiCommand& b) {
    // Equal indices guarantee that std::get on b finds the type that a holds.
    if (a.index() != b.index()) return false;
    if (const auto* r = std::get_if<UiRect>(&a)) return Same(*r, std::get<UiRect>(b));
    return Same(std::get<UiText>(a), std::get<UiText>(b));
}

// A yes-or-no answer for a whole layer, used for decorations. Between looks inside the layers
// itself, since it needs to know which commands changed.
bool Same(const UiLayer& a, const UiLayer& b) {
    if (a.sortOrder != b.sortOrder || a.alpha != b.alpha || a.commands.size() != b.commands.size())
        return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i)
        if (!Same(a.commands[i], b.commands[i])) return false;
    return true;
}

template <class T>
bool SameList(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

}  // namespace

// Does not look at the decoration lists; OfDecorations covers those.
FrameDamage FrameDamage::Between(const RenderFrame& before, const RenderFrame& after,
                                 const MeshBounds& bounds) {
    Region region(glm::vec2(after.camera.viewportSize));
    // These affect the picture everywhere, and a changed number of layers leaves no reliable
    // pairing. The early return also establishes what the code below relies on: one camera fits
    // both frames, and the layers can be indexed together.
    if (!Same(before.camera, after.camera) || !Same(before.light, after.light) ||
        !Same(before.background, after.background) || before.uiLayers.size() != after.uiLayers.size()) {
        region.Whole();
        return region.Result();
    }
    Projector project(after.camera, region);
    Compare(before.meshes, after.meshes, [&](const MeshDrawItem& m) {
        // The mesh's box in its own space, asked for only when an item differs.
        const auto [lo, hi] = bounds(m.mesh);
        project.AddBox(m.model, lo, hi);
    });
    Compare(before.blobShadows, after.blobShadows, [&](const BlobShadowItem& b) {
        // The shadow lies flat: size.x runs along world X and size.y along world Z, with a thin
        // slab of 0.02 for its height.
        const glm::vec3 half(b.size.x * 0.5f, 0.01f, b.size.y * 0.5f);
        project.AddBox(glm::mat4(1.0f), b.position - half, b.position + half);
    });
    Compare(before.sprites, after.sprites,
            [&](const SpriteDrawItem& s) { BoundSprite(project, after.camera, s); });
    Compare(before.texts, after.texts, [&](const WorldTextItem& t) { BoundWorldText(project, t); });
    // Particles are not bounded one by one; any change in a batch redraws the frame.
    Compare(before.particles, after.particles, [&](const ParticleBatch&) { region.Whole(); });
    const float width = float(after.camera.viewportSize.x);
    for (std::size_t l = 0; l < after.uiLayers.size(); ++l) {
        const UiLayer &a = before.uiLayers[l], &b = after.uiLayers[l];
        // Commands are paired by index without the search Compare makes, so an inserted or removed
        // command redraws everything.
        if (a.sortOrder != b.sortOrder || a.alpha != b.alpha || a.commands.size() != b.commands.size()) {
            region.Whole();
            break;
        }
        for (std::size_t i = 0; i < a.commands.size(); ++i) {
            if (Same(a.commands[i], b.commands[i])) continue;
            if (a.commands[i].index() != b.commands[i].index()) {
                region.Whole();
                // Leaves only this layer's loop. Later layers may still add rectangles, but the
                // whole flag already decides the result.
                break;
            }
            BoundUiCommand(region, a.commands[i], width);
            BoundUiCommand(region, b.commands[i], width);
        }
    }
    return region.Result();
}

// The cameras are not compared here: with equal decorations the result is empty even if the view
// moved, a case in which Between already reports the whole frame.
FrameDamage FrameDamage::OfDecorations(const RenderFrame& before, const RenderFrame& after) {
    Region region(glm::vec2(after.camera.viewportSize));
    if (SameList(before.decorationSprites, after.decorationSprites) &&
        SameList(before.decorationLayers, after.decorationLayers))
        return region.Result();
    // Every decoration where it was and where it is: they are few and small.
    for (const RenderFrame* frame : {&before, &after}) {
        // Each frame is projected with its own camera, as the two may differ here.
        Projector project(frame->camera, region);
        for (const SpriteDrawItem& s : frame->decorationSprites) BoundSprite(project, frame->camera, s);
        for (const UiLayer& layer : frame->decorationLayers)
            for (const UiCommand& command : layer.commands)
                BoundUiCommand(region, command, float(frame->camera.viewportSize.x));
    }
    return region.Result();
}

void FrameDamage::Add(const FrameDamage& other) {
    if (whole || other.Nothing()) return;
    // Merging with an empty rectangle would stretch the union to wherever that one happens to lie,
    // so the other damage is taken over as it is.
    if (other.whole || Nothing()) {
        *this = other;
        return;
    }
    const float left = std::min(rect.x, other.rect.x), top = std::min(rect.y, other.rect.y);
    const float right = std::max(rect.Right(), other.rect.Right());
    const float bottom = std::max(rect.Bottom(), other.rect.Bottom());
    // Example: {10, 10, 20, 20} and {50, 0, 10, 15} give left 10, top 0, right 60 and bottom 30,
    // stored as {10, 0, 50, 30}.
    rect = {left, top, right - left, bottom - top};
}

}  // namespace Engine
