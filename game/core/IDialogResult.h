#pragma once
// A component that asks the user a yes-or-no question through a dialog panel receives the
// answer here: true for OK, false for cancel.
class IDialogResult {
public:
    virtual ~IDialogResult() = default;
    virtual void ReturnDialogResult(bool isOk) = 0;
};
