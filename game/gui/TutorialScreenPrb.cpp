// Builds the tutorial screen. The frame is switched by the TutorialFrameOnOff flag and pops in
// each time it comes on; the text inside it is the TutorialText label.
#include "game/gui/TutorialScreenPrb.h"

#include "game/gui/HudLayout.h"
#include "game/gui/PopIn.h"
#include "game/gui/ScreenParts.h"
#include "vorn/auto_gui/modules/OnOffModule.h"
#include "vorn/auto_gui/modules/TextModule.h"

namespace Stackfold {

using Engine::UI::Image;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::OnOffModule;
using VornExtensions::AutoGUI::Modules::TextModule;
using VornExtensions::AutoGUI::Modules::Identity::ID;

Engine::Template<GUIScreen> TutorialScreenPrb() {
    return {"TutorialScreenPrb", [](Engine::GameObject& root) {
                const UiTheme& theme = UiTheme::Current();
                ScreenParts::Root parts =
                    ScreenParts::MakeScreen(root, GUIScreenType::Tutorial, ScreenSortOrder::Tutorial);
                parts.screen->ScreenIsInteractable = false;

                // Just under the gameplay HUD, above the board.
                Image* frame = ScreenParts::Card(parts.safeArea, "Banner Frame");
                frame->rectTransform()->SetAnchors({0, 1}, {1, 1});
                frame->rectTransform()->SetPivot({0.5f, 1});
                frame->rectTransform()->SetSizeDelta({-100, HudLayout::BannerHeight});
                frame->rectTransform()->SetAnchoredPosition({0, -HudLayout::BannerTop});
                frame->borderWidth = 8;
                frame->borderColor = theme.accent;
                frame->gameObject()->AddComponent<PopIn>();

                Engine::UI::Text* text =
                    ScreenParts::FillLabel(frame->transform(), "", theme.bodySize + 2, theme.text, true,
                                           Engine::UI::TextAnchor::MiddleCenter, {32, 14, 32, 14});
                text->horizontalOverflow = Engine::UI::HorizontalWrapMode::Wrap;
                auto* textModule = text->gameObject()->AddComponent<TextModule>();
                textModule->id = ID::TutorialText;
                textModule->TMP = text;
                text->gameObject()->SetActive(false);

                // The switch sits outside the frame so it stays on while the frame is off.
                Engine::GameObject* banner =
                    Engine::UI::UiBuilder::Object("Banner", parts.safeArea)->gameObject();
                auto* frameSwitch = banner->AddComponent<OnOffModule>();
                frameSwitch->id = ID::TutorialFrameOnOff;
                frameSwitch->objectsToControll.emplace_back(frame->gameObject());
                frame->gameObject()->SetActive(false);

                parts.screen->AddModule(frameSwitch);
                parts.screen->AddModule(textModule);
                return parts.screen;
            }};
}

}  // namespace Stackfold
