// How a button action turns presses into started / performed / canceled: a tap must be released
// quickly, a hold must be held long enough. Without an interaction a button performs on press.
#pragma once

#include <variant>

namespace Engine {

// started on press; performed on a release within maxTapDuration; canceled once held longer.
struct TapInteraction {
    float maxTapDuration = 0.2f;  // seconds
    float pressPoint = 0.5f;      // how far the control must be actuated (a pointer press is 1)
};

// started on press; performed once held for holdTime; canceled on release, before or after that.
struct HoldInteraction {
    float holdTime = 0.4f;  // seconds
    float pressPoint = 0.5f;
};

using InputInteraction = std::variant<std::monostate, TapInteraction, HoldInteraction>;

}  // namespace Engine
