// Small value types that stored data may hold and the configuration editor shows: a colour, a
// bounding box, an integer rectangle and the four integer insets of a rectangle.
#pragma once

#include <glm/vec3.hpp>

namespace Engine {

// An RGBA colour, each channel 0 ... 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    bool operator==(const Color&) const = default;
};

// An axis-aligned box by its centre and half its size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
    bool operator==(const Bounds&) const = default;
};

// A rectangle of whole units (cells, pixels) by its corner and size.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RectInt&) const = default;
};

// Insets from each edge of a rectangle, in whole pixels, as a layout padding is given.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const RectOffset&) const = default;
};

}  // namespace Engine
