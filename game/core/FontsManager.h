#pragma once
// Placeholder: created by the manager chain; its own issue builds it.
class GameManager;

class FontsManager {
public:
    void Initialize();
};
