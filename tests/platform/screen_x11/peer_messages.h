// What the tests can ask of the peer program. Its window has the class below and its command line as title.
#pragma once

#include "platform/messages.h"

namespace tarvesk::test {

constexpr LPCWSTR PEER_CLASS = u"Peer";

constexpr UINT PEER_SUBTRACT = WM_USER; // Prints "subtracting" and answers wParam - lParam.
constexpr UINT PEER_ASK_BACK = WM_USER + 1; // Sends the same to the test's window, and adds 1 to the answer.
constexpr UINT PEER_POST_BACK = WM_USER + 2;
constexpr UINT PEER_DIE = WM_USER + 3;
constexpr UINT PEER_RUN_NESTED_LOOP = WM_USER + 4; // Prints "nested" first.
constexpr UINT PEER_SHOW = WM_USER + 5; // From then on it keeps drawing.
constexpr UINT PEER_AWAIT_TEXT = WM_USER + 6; // Answers 1 once wParam characters have come, and prints them.
constexpr UINT PEER_TYPE = WM_USER + 7; // Types wParam letters that no keymap holds all of.

}
