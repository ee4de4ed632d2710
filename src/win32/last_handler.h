#pragma once
// The program's last handler: an error that nothing else caught ends the program with a box that
// says what happened, instead of a process that vanishes without a word.
#include <functional>
#include <string_view>

namespace tessarin::win {

inline constexpr std::u16string_view kLastHandlerMessage = u"程序遇到无法处理的错误，将要退出：\r\n";
// The exit code of a program ended by the last handler.
inline constexpr int kLastHandlerExitCode = 3;

// Runs the program; an exception that leaves it is shown in a box titled `title` (the message
// above and the exception's text), and the program's exit code becomes kLastHandlerExitCode.
int runWithLastHandler(const std::function<int()>& program, std::u16string_view title);

}  // namespace tessarin::win
