// The shared theme instance.
#include "engine/ui/UiTheme.h"

namespace Engine::UI {

UiTheme& UiTheme::Current() {
    static UiTheme theme;
    return theme;
}

}  // namespace Engine::UI
