#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace tessarin::win {

// The modal one-line input box: prompt, edit (masked for a secret), "确定" and "取消". Built from
// an in-memory template, so it needs no resource. A secret's characters are cleared from the
// edit control and the read buffer before the box goes.
class InputBox {
public:
    static std::optional<std::u16string> ask(HWND owner, const InputRequest& request);

private:
    explicit InputBox(const InputRequest& request) : request_(request) {}
    static INT_PTR CALLBACK dialogProc(HWND, UINT, WPARAM, LPARAM);
    void accept(HWND dialog);

    const InputRequest& request_;
    std::optional<std::u16string> answer_;
};

}  // namespace tessarin::win
