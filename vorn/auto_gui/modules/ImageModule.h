// An image showing the sprite the connection's sprite selector picks for the value.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

namespace VornExtensions::AutoGUI::Modules {

class ImageModule : public AutoAwakeModule {
public:
    Engine::Ref<Engine::UI::Image> image;

    CompositeDisposablePtr Connect(const IDataPack& pack) override;
};

}  // namespace VornExtensions::AutoGUI::Modules
