// A choice among options: shows the chosen option's text; a click opens the list above everything
// else (its own canvas layer over a screen-wide blocker), a pick sets the value and closes it, a
// press beside it closes it unchanged. onValueChanged fires when the value really changes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace Engine::UI {

struct OptionData {
    std::string text;
    Sprite image;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<OptionData> options;
    Ref<Text> captionText;
    UiEvent<int> onValueChanged;
    float itemHeight = 130;
    int maxVisibleItems = 5;
    static constexpr int ListSortOrder = 30000;

    int value() const { return current; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list.Alive() && !list->IsDestroyPending(); }
    // The open list's items, top to bottom (empty while closed), for code that drives it.
    std::vector<class Button*> ListItems() const;

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

private:
    int current = 0;
    Ref<GameObject> list;
};

}  // namespace Engine::UI
