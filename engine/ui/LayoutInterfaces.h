// The contracts of the layout pass. Elements report min, preferred and flexible sizes per axis;
// controllers (layout groups, size fitters) set sizes and positions, horizontal first, then
// vertical, so a text's height can depend on the width it was given.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace Engine::UI {

// Folds the values a layout depends on into one number. A canvas keeps the fingerprint of its tree
// as its last layout left it and lays out again only when the next frame's differs, so fields that
// callers assign directly (a label's text, a group's spacing) are noticed without setters.
class LayoutFingerprint {
public:
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) Mix(c);
        Mix(bytes.size());
    }
    void Add(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Mix(bits);
    }
    void Add(int v) { Mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void Add(bool v) { Mix(v ? 1u : 2u); }
    void Add(const void* p) { Mix(reinterpret_cast<std::uintptr_t>(p)); }
    std::uint64_t Value() const { return hash; }

private:
    void Mix(std::uint64_t v) { hash = (hash ^ v) * 0x100000001b3ull; }
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // The inputs of this element's sizes that live in plain fields.
    virtual void AddLayoutInputs(LayoutFingerprint&) const {}
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // A negative value means "no opinion": another element on the object, or the default, decides.
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Among elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 1; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // The settings of this controller that live in plain fields.
    virtual void AddLayoutInputs(LayoutFingerprint&) const {}
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its own object's size (ContentSizeFitter); runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// Takes its object out of the parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine::UI
