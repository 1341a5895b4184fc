#pragma once
// One button of the confirmation dialog built at run time: its text (a key of the layout's
// localisation table, or the text itself) and what a click does.
#include <functional>
#include <string>

class ConfirmationButton {
public:
    ConfirmationButton() = default;
    ConfirmationButton(std::string buttonText, std::function<void()> callback)
        : _buttonText(std::move(buttonText)), _callback(std::move(callback)) {}

    const std::string& ButtonText() const { return _buttonText; }
    void SetButtonText(std::string value) { _buttonText = std::move(value); }
    const std::function<void()>& Callback() const { return _callback; }
    void SetCallback(std::function<void()> value) { _callback = std::move(value); }

private:
    std::string _buttonText;
    std::function<void()> _callback;
};
