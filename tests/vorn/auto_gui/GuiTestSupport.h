// A headless scene with the UI library installed: a 540 x 960 screen, an event system, the
// container filled by the UI installer, a log recorder, a probe module that records what the
// registry does to it, and pointer helpers that go through the real event system.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiBuilder.h"
#include "tests/vorn/auto_gui/GUIScreenBuilder.h"
#include "vorn/auto_gui/ApiUI.h"
#include "vorn/auto_gui/modules/IAutoAwake.h"
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"
#include "vorn/auto_gui/screens/GUIInstaller.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace VornExtensions::AutoGUI::Testing {

using namespace VornExtensions::AutoGUI;

// Every error and exception entry of the engine log while it lives.
class LogRecorder {
public:
    LogRecorder()
        : subscription(Engine::Debug::LogMessageReceived().Subscribe(
              [this](const std::string& text, const std::string&, Engine::LogType type) {
                  if (type == Engine::LogType::Error || type == Engine::LogType::Exception)
                      errors.push_back(text);
              })) {}

    bool Contains(const std::string& part) const {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(part) != std::string::npos; });
    }

    std::vector<std::string> errors;

private:
    Engine::LogSubscription subscription;
};

// Records the registry's calls and shows the value through the string selector, when asked to.
class ProbeModule : public Modules::GUIModule, public Modules::IAutoAwake {
public:
    std::vector<std::string> calls;
    std::string shown;
    bool readsText = true;
    Engine::ReactiveCommand<>* command = nullptr;

    Modules::CompositeDisposablePtr ActionConnect(Engine::ReactiveCommand<>& c) override {
        calls.push_back("ActionConnect");
        command = &c;
        return NewComposite();
    }
    Modules::CompositeDisposablePtr ActionConnectParameter(Engine::ReactiveCommandBase&) override {
        calls.push_back("ActionConnectParameter");
        return NewComposite();
    }
    Modules::CompositeDisposablePtr Connect(const Modules::IDataPack& pack) override {
        calls.push_back("Connect");
        auto composite = NewComposite();
        if (readsText) {
            auto text = pack.GetSelector<std::string>();
            composite->Add(
                pack.Values().Subscribe([this, text](const Modules::PackValue& x) { shown = text(x); }));
        }
        return composite;
    }
    void OnConnected() override { calls.push_back("OnConnected"); }
    void OnDisconnected() override { calls.push_back("OnDisconnected"); }
};

class GuiFixture : public ::testing::Test {
protected:
    GuiFixture() {
        Engine::UI::SetScreenSize(540, 960);
        events = Engine::UI::UiBuilder::EnsureEventSystem();
        Installers::GUIInstaller installer(&settings);
        container.Install(installer);
        container.Initialize();
        api = container.Resolve<ApiUI>();
        screens = container.Resolve<ScreenController>();
        bus = container.Resolve<Engine::SignalBus>();
    }
    ~GuiFixture() override { Engine::UI::SetScreenSize(540, 960); }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step();
    }

    // A screen kind whose template holds one probe per identifier, on objects named after them.
    void ProbeScreen(GUIScreenType type, std::vector<ID> ids, bool autoAwake = true) {
        settings.AddGUIScreen(type,
                              GUIScreenBuilder::MakeTemplate(ToString(type), type, [ids, autoAwake](auto& b) {
                                  for (ID id : ids)
                                      b.template Module<ProbeModule>(
                                          b.Content(), id, Modules::Identity::ToString(id), autoAwake);
                              }));
    }

    template <class M = ProbeModule>
    static M* ModuleOf(GUIScreen* screen, ID id) {
        return screen ? dynamic_cast<M*>(screen->GetModule(id)) : nullptr;
    }

    // Opens the kind and runs the two frames its modules need to bind (message, then the wait).
    GUIScreen* OpenAndBind(GUIScreenType type) {
        GUIScreen* screen = screens->GetGUIScreen(type, true, true);
        Frames(2);
        return screen;
    }

    // Pointer input in UI space (origin bottom-left), handled in the next frame.
    void Post(Engine::PointerPhase phase, glm::vec2 ui, bool pressed) {
        Engine::PointerEvent e;
        e.phase = phase;
        e.position = {ui.x, static_cast<float>(Engine::Screen::height) - ui.y};
        e.pressed = pressed;
        e.source = Engine::PointerSource::Touch;
        Engine::Input::Feed(e);
        world.Step();
    }
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 6) {
        Post(Engine::PointerPhase::Down, from, true);
        for (int i = 1; i <= steps; ++i)
            Post(Engine::PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / steps), true);
        Post(Engine::PointerPhase::Up, to, false);
    }

    Engine::World world;
    Settings::GUIAPIConfigurator settings;
    Engine::Container container;
    Engine::UI::EventSystem* events = nullptr;
    ApiUI* api = nullptr;
    ScreenController* screens = nullptr;
    Engine::SignalBus* bus = nullptr;
};

}  // namespace VornExtensions::AutoGUI::Testing
