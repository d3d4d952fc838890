#pragma once
// The board's links to its interface elements: a caption, a button, an icon. The engine's
// interface module is not in the tree yet, so each link keeps what the element would show
// (text, interactable flag, click action, sprite name) and the object it sits on; the rules
// and the driver read the links, and the links will forward to the engine's labels, buttons
// and images once those exist.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"

struct TextLink {
    engine::GameObject* object = nullptr;
    void SetText(std::string t) { _text = std::move(t); }
    const std::string& text() const { return _text; }

private:
    std::string _text;
};

struct ButtonLink {
    engine::GameObject* object = nullptr;
    bool interactable = true;

    // Replaces every click listener with one action.
    void SetOnClick(std::function<void()> action) { _onClick = std::move(action); }
    void RemoveAllListeners() { _onClick = nullptr; }
    // A press: nothing when the button cannot be pressed or is not shown.
    bool Click() {
        if (!interactable || !IsShown() || !_onClick) return false;
        auto action = _onClick;  // the action may replace the listener
        action();
        return true;
    }
    bool IsShown() const { return object ? object->activeInHierarchy() : _shown; }
    void SetShown(bool on) {
        _shown = on;
        if (object) object->SetActive(on);
    }

private:
    std::function<void()> _onClick;
    bool _shown = true;
};

struct ImageLink {
    engine::GameObject* object = nullptr;
    std::string sprite;
};
