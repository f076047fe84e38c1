// Turns the draw order into UI layers.
#include "engine/ui/UiRenderer.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawOrder.h"

namespace Engine::UI {

// Builds the draw order, then gives each graphic a context with its matrix, alpha and clip,
// through which Populate writes commands into the canvas's plain or decoration list.
void UiRenderer::Collect(const World& world, RenderFrame& frame) {
    float height = static_cast<float>(Screen::height);
    for (const UiDrawLayer& layer : UiDrawOrder::Build(world)) {
        UiLayer out, decorations;
        out.name = layer.canvas->gameObject()->name();
        out.sortOrder = layer.sortOrder;
        for (const UiDrawItem& item : layer.items) {
            std::optional<PixelRect> clip;
            // Clips arrive with y up, while frame rectangles have y down: at height 1920, a clip
            // from y 100 to 300 gets its top at 1920 - 300 = 1620.
            if (item.clip)
                clip =
                    PixelRect{item.clip->x, height - item.clip->yMax(), item.clip->width, item.clip->height};
            UiDrawContext context(item.toScreen, height, item.alpha, clip,
                                  item.graphic->decoration ? decorations.commands : out.commands);
            item.graphic->Populate(context);
        }
        // Decorations get a layer only when there are commands; the plain layer is added even when
        // empty.
        if (!decorations.commands.empty()) {
            decorations.name = out.name;
            decorations.sortOrder = out.sortOrder;
            frame.decorationLayers.push_back(std::move(decorations));
        }
        frame.uiLayers.push_back(std::move(out));
    }
}

void UiRenderer::Collect(RenderFrame& frame) {
    Collect(World::Current(), frame);
}

}  // namespace Engine::UI
