// The payload of an observable that carries no value (a command without a parameter, a frame tick).
#pragma once

namespace Engine {

struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace Engine
