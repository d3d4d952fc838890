#pragma once
// Placeholder: the class exists so the dialog container can call it; its own issue builds it.
#include <string>

#include "game/ui/DialogPanel.h"

class MessageControl : public DialogPanel {
public:
    void ShowEndGame(const std::string& message);
    void ShowEndDay(const std::string& message);
};
