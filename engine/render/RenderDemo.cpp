// Builds the demo frame. UI positions are authored for a 540 x 960 screen and scaled to the size asked.
#include "engine/render/RenderDemo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/IconAtlas.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshLibrary.h"

namespace Engine::RenderDemo {
namespace {

// Fills a RenderFrame from fixed numbers: BuildFrame sets camera, background and light, lets the
// Add functions append the 3D items, then adds the HUD and icon layers. Only the coin and the
// particle burst depend on the time. Meshes and sprites come from the process-wide MeshLibrary and
// IconAtlas, and the board's own mesh is registered there on first use. StackHeights is shared by
// the blocks, the height label and StackTops, so these agree when a height changes.
constexpr int StackHeights[ColourCount] = {3, 2, 4, 1, 2};
constexpr float BlockHeight = 0.25f;
// Levels repeat every BlockHeight + BlockGap = 0.28, and a stack of n blocks ends at n * 0.28 -
// 0.03, as no gap follows the last block.
constexpr float BlockGap = 0.03f;
constexpr float BlockWidth = 0.84f;
constexpr int BoardColumns = 5;
constexpr int BoardRows = 5;
constexpr float StackRow = 0.0f;  // z of the row of stacks

// Columns 0 to 4 map to x = -2 to 2, the same offset AddBoard gives its tiles, so each stack
// stands on a tile of the middle row.
glm::vec3 StackBase(int column) {
    return {static_cast<float>(column) - 2.0f, 0.0f, StackRow};
}

// The smaller ratio wins, so the whole 540 x 960 layout fits without distortion: 1080 x 1920 gives
// 2, while 1080 x 960 gives min(2, 1) = 1 and leaves the spare width on the right.
float UiScale(int width, int height) {
    return std::min(width / 540.0f, height / 960.0f);
}

PixelRect Scaled(float s, float x, float y, float w, float h) {
    return {x * s, y * s, w * s, h * s};
}

// The board's base: a wide slab whose rounding is made at its size, not scaled from a cube.
MeshId BoardMesh() {
    MeshLibrary& meshes = MeshLibrary::Current();
    // Looking the name up first matters because this runs for every frame: registering again would
    // raise the mesh's revision each time, and the GL back end would upload it again.
    const MeshId existing = meshes.Find("DemoBoard");
    return existing != InvalidMesh
               ? existing
               : meshes.Register("DemoBoard", MeshGen::RoundedBox({5.4f, 0.3f, 5.4f}, 0.22f));
}

void AddBoard(RenderFrame& frame) {
    const MeshLibrary& meshes = MeshLibrary::Current();
    // The board's base: a wide rounded slab under the tiles.
    MeshDrawItem base;
    base.mesh = BoardMesh();
    // The slab is 0.3 thick and centred on its origin, so at y = -0.16 its top lies at -0.01, just
    // under the tiles at 0.001.
    base.model = glm::translate(glm::mat4(1.0f), {0.0f, -0.16f, 0.0f});
    base.color = {0.74f, 0.76f, 0.98f, 1.0f};
    base.shadowColor = {0.55f, 0.55f, 0.86f, 1.0f};
    frame.meshes.push_back(base);
    for (int x = 0; x < BoardColumns; ++x) {
        for (int z = 0; z < BoardRows; ++z) {
            MeshDrawItem tile;
            tile.mesh = meshes.Find("Tile");
            const glm::vec3 p{static_cast<float>(x) - 2.0f, 0.001f, static_cast<float>(z) - 2.0f};
            // The scale is applied before the translation, so a tile shrinks about its own centre
            // and leaves a gap of 0.06 to its neighbour at the spacing of 1.
            tile.model = glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(0.94f));
            tile.color = (x + z) % 2 == 0 ? Rgba{0.93f, 0.94f, 1.0f, 1.0f} : Rgba{0.86f, 0.88f, 1.0f, 1.0f};
            tile.shadowColor = {0.78f, 0.8f, 0.97f, 1.0f};
            frame.meshes.push_back(tile);
        }
    }
}

void AddStacks(RenderFrame& frame) {
    const MeshId slab = MeshLibrary::Current().Find("Slab");
    for (int i = 0; i < ColourCount; ++i) {
        const glm::vec3 base = StackBase(i);
        for (int level = 0; level < StackHeights[i]; ++level) {
            MeshDrawItem block;
            block.mesh = slab;
            // Half a height lifts the centred slab onto the ground; each level adds 0.28. Level 0
            // sits at 0.125 and level 1 at 0.405.
            const float y = BlockHeight * 0.5f + static_cast<float>(level) * (BlockHeight + BlockGap);
            // The Slab mesh is already 0.25 high, so dividing BlockHeight by 0.25 gives a y scale
            // of 1 and keeps the bevel's height. A different BlockHeight would stretch it.
            block.model = glm::scale(glm::translate(glm::mat4(1.0f), base + glm::vec3(0.0f, y, 0.0f)),
                                     {BlockWidth, BlockHeight / 0.25f, BlockWidth});
            block.color = BlockColour(i);
            frame.meshes.push_back(block);
        }
        // One shadow serves the whole stack. It lies at 0.01, above the tile surface at 0.001, so
        // the two do not share a plane.
        frame.blobShadows.push_back({base + glm::vec3(0.0f, 0.01f, 0.0f), glm::vec2(1.15f), 0.34f});
    }
}

void AddProps(RenderFrame& frame, float time) {
    const MeshLibrary& meshes = MeshLibrary::Current();
    MeshDrawItem crate;
    crate.mesh = meshes.Find("Crate");
    // A unit crate scaled to 0.74 reaches 0.37 below its centre, so this height rests it on the
    // ground; change both numbers together.
    crate.model = glm::scale(glm::translate(glm::mat4(1.0f), {-1.0f, 0.37f, 1.6f}), glm::vec3(0.74f));
    crate.color = {0.93f, 0.66f, 0.4f, 1.0f};
    crate.shadowColor = {0.72f, 0.45f, 0.32f, 1.0f};
    frame.meshes.push_back(crate);
    frame.blobShadows.push_back({{-1.0f, 0.01f, 1.6f}, glm::vec2(1.05f), 0.32f});

    MeshDrawItem arrow;
    arrow.mesh = meshes.Find("Arrow");
    arrow.model = glm::scale(glm::translate(glm::mat4(1.0f), {1.0f, 0.03f, -1.6f}), glm::vec3(0.7f));
    arrow.color = {0.45f, 0.62f, 1.0f, 1.0f};
    arrow.alpha = 0.85f;
    frame.meshes.push_back(arrow);

    // A coin hovering above a tile, turning to face the camera.
    SpriteDrawItem coin;
    coin.sprite = IconAtlas::Current().Get("coin");
    // The coin swings 0.08 either way around y = 0.75 and repeats about every 2.1 s (2 pi / 3).
    const float bob = 0.08f * std::sin(time * 3.0f);
    coin.transform = glm::translate(glm::mat4(1.0f), {1.0f, 0.75f + bob, 1.6f});
    coin.size = glm::vec2(0.8f);
    coin.billboard = true;
    frame.sprites.push_back(coin);
    frame.blobShadows.push_back({{1.0f, 0.01f, 1.6f}, glm::vec2(0.6f), 0.2f});

    // The tallest stack shows its height, lying flat on its top.
    const int tallest = 2;
    // For four blocks this is 4 * 0.28 - 0.03 = 1.09; the label goes 0.01 higher so it does not
    // coincide with the top face.
    const float top = static_cast<float>(StackHeights[tallest]) * (BlockHeight + BlockGap) - BlockGap;
    WorldTextItem label;
    label.transform =
        glm::rotate(glm::translate(glm::mat4(1.0f), StackBase(tallest) + glm::vec3(0.0f, top + 0.01f, 0.0f)),
                    glm::radians(90.0f), {1.0f, 0.0f, 0.0f});
    label.text = std::to_string(StackHeights[tallest]);
    label.size = 0.62f;
    label.bold = true;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    label.outlineWidth = 0.06f;
    label.outlineColor = {0.55f, 0.12f, 0.2f, 1.0f};
    frame.texts.push_back(label);
}

void AddParticles(RenderFrame& frame, float time) {
    // A burst of sparkles and little stars from the green stack, repeating every 1.2 s.
    ParticleBatch sparkles;
    sparkles.sprite = IconAtlas::Current().Get("softcircle");
    sparkles.additive = true;
    ParticleBatch stars;
    stars.sprite = IconAtlas::Current().Get("star");
    // Progress starts at 0.3, so even a frame at time 0 shows an opened burst. It reaches 1 after
    // 0.84 s and holds there until the cycle restarts at 1.2 s.
    const float t = std::min(std::fmod(time, 1.2f) / 1.2f + 0.3f, 1.0f);
    const glm::vec3 origin = StackBase(1) + glm::vec3(0.0f, 0.75f, 0.0f);
    for (int i = 0; i < 18; ++i) {
        // Steps of about 137.5 degrees spread the particles around the circle without lining them
        // up in spokes. Positions depend only on the index and the time, with no random state, so
        // equal times give equal bursts.
        const float angle = static_cast<float>(i) * 2.39996f;
        const float speed = 0.55f + 0.45f * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
        const float r = t * speed;
        Particle p;
        // The height follows a parabola in the distance r, peaking at 0.32 when r = 0.8. Speeds
        // stay between 0.55 and 1, so particles fan out at different distances.
        p.position = origin + glm::vec3(std::cos(angle) * r, 0.8f * r - 0.5f * r * r, std::sin(angle) * r);
        p.rotation = angle;
        // Indices 0, 3, 6 and so on become stars, 6 of the 18; the other 12 are sparkles. Two
        // batches are needed because a batch has one sprite and one blend mode.
        if (i % 3 == 0) {
            p.size = 0.26f * (1.0f - 0.4f * t);
            stars.particles.push_back(p);
        } else {
            p.size = 0.3f * (1.0f - 0.5f * t);
            const Rgba warm = i % 2 == 0 ? Rgba{1.0f, 0.93f, 0.55f, 1.0f} : Rgba{0.7f, 1.0f, 0.75f, 1.0f};
            p.color = {warm.r, warm.g, warm.b, 0.85f * (1.0f - 0.6f * t)};
            sparkles.particles.push_back(p);
        }
    }
    frame.particles.push_back(std::move(sparkles));
    frame.particles.push_back(std::move(stars));
}

// A white card with a soft drop shadow.
void AddCard(UiLayer& layer, PixelRect r, float radius, float s, Rgba colour = {1.0f, 1.0f, 1.0f, 0.94f}) {
    // The shadow is pushed before the card because a layer draws its commands in order. `radius`
    // arrives already scaled, while `s` scales only the shadow's offset and softness.
    UiRect shadow;
    shadow.rect = {r.x, r.y + 6.0f * s, r.width, r.height};
    shadow.color = {0.35f, 0.3f, 0.6f, 0.22f};
    shadow.cornerRadius = radius;
    shadow.softness = 18.0f * s;
    layer.commands.push_back(shadow);
    UiRect card;
    card.rect = r;
    card.color = colour;
    card.cornerRadius = radius;
    layer.commands.push_back(card);
}

UiLayer HudLayer(int width, int height) {
    const float s = UiScale(width, height);
    UiLayer hud;
    hud.name = "Hud";
    hud.sortOrder = 0;
    // Top bar: level, moves and goal progress.
    AddCard(hud, Scaled(s, 20, 22, 500, 128), 30 * s, s);
    hud.commands.push_back(UiText{.rect = Scaled(s, 44, 34, 240, 58),
                                  .runs = {{"Level 12", {0.33f, 0.27f, 0.56f, 1.0f}}},
                                  .fontSize = 38 * s,
                                  .bold = true,
                                  .align = TextAlign::Left});
    UiRect movesBadge;
    movesBadge.rect = Scaled(s, 350, 36, 150, 52);
    movesBadge.color = {0.52f, 0.72f, 1.0f, 1.0f};
    movesBadge.gradientBottom = Rgba{0.36f, 0.5f, 0.98f, 1.0f};
    movesBadge.cornerRadius = 26 * s;
    hud.commands.push_back(movesBadge);
    hud.commands.push_back(UiText{.rect = movesBadge.rect,
                                  .runs = {{"18 ", {1, 1, 1, 1}}, {"moves", {0.88f, 0.93f, 1.0f, 1.0f}}},
                                  .fontSize = 28 * s,
                                  .bold = true,
                                  .shadowOffset = {0, 2 * s},
                                  .shadowColor = {0.2f, 0.25f, 0.6f, 0.5f}});
    // Goal progress bar with its star.
    UiRect track;
    track.rect = Scaled(s, 92, 106, 400, 24);
    track.color = {0.88f, 0.88f, 0.97f, 1.0f};
    track.cornerRadius = 12 * s;
    hud.commands.push_back(track);
    // Copying the track keeps the same rectangle and rounding; the fill amount then shows 0.62 *
    // 400 = 248 layout pixels from the left.
    UiRect bar = track;
    bar.color = {1.0f, 0.84f, 0.35f, 1.0f};
    bar.gradientBottom = Rgba{1.0f, 0.62f, 0.2f, 1.0f};
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.62f;
    hud.commands.push_back(bar);
    UiRect star;
    // The star ends at x = 92, where the track begins, and both are centred on y = 118.
    star.rect = Scaled(s, 40, 92, 52, 52);
    star.sprite = IconAtlas::Current().Get("star");
    hud.commands.push_back(star);

    // The tutorial banner.
    const PixelRect panel = Scaled(s, 40, 636, 460, 118);
    AddCard(hud, panel, 28 * s, s);
    UiRect hand;
    hand.rect = Scaled(s, 54, 652, 84, 84);
    hand.sprite = IconAtlas::Current().Get("hand");
    hand.rotation = -12.0f;
    hud.commands.push_back(hand);
    hud.commands.push_back(
        UiText{.rect = PanelTextRect(width, height),
               .runs = {{"Drag a stack onto the board and watch it ", {0.3f, 0.26f, 0.5f, 1.0f}},
                        {"unfold!", {0.95f, 0.38f, 0.45f, 1.0f}}},
               .fontSize = 28 * s,
               .bold = true,
               .align = TextAlign::Left});
    return hud;
}

UiLayer IconLayer(int width, int height) {
    const float s = UiScale(width, height);
    UiLayer layer;
    layer.name = "Icons";
    layer.sortOrder = 1;
    // Every icon of the atlas on a tray of small cards, two rows.
    const auto& names = IconAtlas::Current().Names();
    const int perRow = 7;
    const float card = 62.0f, gap = 8.0f;
    // Seven cards and six gaps take 7 * 62 + 6 * 8 = 482, which leaves a margin of 29 on each
    // side.
    const float trayWidth = perRow * card + (perRow - 1) * gap;
    const float left = (540.0f - trayWidth) * 0.5f;
    // The tray extends 14 beyond the cards on every side. Its height covers two rows, so it has
    // room for 14 names; a fifteenth would start a third row.
    AddCard(layer, Scaled(s, left - 14, 776, trayWidth + 28, 2 * card + gap + 28), 26 * s, s,
            {0.97f, 0.96f, 1.0f, 0.9f});
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Column and row come from the remainder and the quotient: index 8 is column 1, row 1, at
        // x = 99 and y = 860.
        const float x = left + static_cast<float>(i % perRow) * (card + gap);
        const float y = 790.0f + static_cast<float>(i / perRow) * (card + gap);
        UiRect back;
        back.rect = Scaled(s, x, y, card, card);
        back.color = {0.86f, 0.88f, 1.0f, 1.0f};
        back.gradientBottom = Rgba{0.78f, 0.8f, 0.98f, 1.0f};
        back.cornerRadius = 16 * s;
        layer.commands.push_back(back);
        UiRect icon;
        icon.rect = Scaled(s, x + 7, y + 7, card - 14, card - 14);
        icon.sprite = IconAtlas::Current().Get(names[i]);
        if (names[i] == "white" || names[i] == "circle" || names[i] == "softcircle")
            icon.color = {0.55f, 0.5f, 0.95f, 1.0f};
        layer.commands.push_back(icon);
    }
    // A radial cooldown over the bomb card, like a booster that is charging.
    UiRect cooldown;
    // Placed by slot, not by name: x = 29 + 62 + 8 = 99 is the second card of the first row, so
    // this relies on the order of the atlas names. Being pushed last, it covers that card's icon.
    cooldown.rect = Scaled(s, left + card + gap, 790, card, card);
    cooldown.color = {0.2f, 0.15f, 0.45f, 0.35f};
    cooldown.cornerRadius = 16 * s;
    cooldown.fill = FillMethod::Radial;
    cooldown.fillAmount = 0.3f;
    layer.commands.push_back(cooldown);
    return layer;
}

}  // namespace

Rgba BlockColour(int index) {
    static constexpr Rgba colours[ColourCount] = {{0.26f, 0.56f, 1.0f, 1.0f},
                                                  {0.3f, 0.82f, 0.42f, 1.0f},
                                                  {1.0f, 0.34f, 0.38f, 1.0f},
                                                  {1.0f, 0.8f, 0.18f, 1.0f},
                                                  {0.68f, 0.42f, 0.96f, 1.0f}};
    // An index out of range takes the nearest end: -1 gives blue and 7 gives purple.
    return colours[std::clamp(index, 0, ColourCount - 1)];
}

CameraParams Camera(int width, int height) {
    CameraParams camera;
    camera.rotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    // Back off along the view from a point a little below the board's centre, so the board sits
    // above the middle of the screen and leaves room for the banner and the icon tray.
    const glm::vec3 target{0.0f, 0.0f, -1.3f};
    // The view is orthographic, so the distance of 20 affects depth but not the size of things on
    // screen.
    camera.position = target - CameraMath::Forward(camera) * 20.0f;
    camera.orthographicSize = 5.4f;
    camera.aspect = static_cast<float>(width) / static_cast<float>(height);
    camera.pixelSize = {static_cast<float>(width), static_cast<float>(height)};
    return camera;
}

BackgroundGradient Background() {
    return {{0.78f, 0.88f, 1.0f, 1.0f}, {1.0f, 0.87f, 0.93f, 1.0f}};
}

std::vector<StackTop> StackTops() {
    std::vector<StackTop> tops;
    for (int i = 0; i < ColourCount; ++i) {
        // The same formula as the height label's, without its 0.01 lift: the three blue blocks
        // give 0.81, the single yellow one 0.25.
        const float top = static_cast<float>(StackHeights[i]) * (BlockHeight + BlockGap) - BlockGap;
        tops.push_back({StackBase(i) + glm::vec3(0.0f, top, 0.0f), BlockColour(i)});
    }
    return tops;
}

PixelRect PanelTextRect(int width, int height) {
    const float s = UiScale(width, height);
    // HudLayer lays its banner text out in this same rectangle, so callers see what is drawn. It
    // starts 10 to the right of the hand and stays inside the banner; move it together with them.
    return Scaled(s, 148, 648, 336, 94);
}

RenderFrame BuildFrame(int width, int height, float time) {
    RenderFrame frame;
    const CameraParams camera = Camera(width, height);
    // The gradient's top colour doubles as the flat clear colour.
    frame.camera = CameraMath::MakeCameraData(camera, Background().top);
    frame.background = Background();
    frame.light.direction = {-0.45f, -1.0f, 0.55f};
    AddBoard(frame);
    AddStacks(frame);
    AddProps(frame, time);
    AddParticles(frame, time);
    frame.uiLayers.push_back(HudLayer(width, height));
    frame.uiLayers.push_back(IconLayer(width, height));
    return frame;
}

}  // namespace Engine::RenderDemo
