#include "screen_x11/x11_peers.h"

#include "platform/device.h"
#include "platform/utf8.h"
#include "windows/screen_events.h"

#include <cstring>

namespace platform {

namespace {

constexpr std::chrono::seconds ANSWER_TIME(2);

// Properties. A nameplate's three texts are separated by zero bytes.
constexpr const char* NAMEPLATE = "_TARVESK_WINDOW";
constexpr const char* LETTER = "_TARVESK_LETTER";

// Client messages, and what they carry.
constexpr const char* POSTED = "_TARVESK_POSTED"; // The message and the halves of its two parameters.
constexpr const char* SENT = "_TARVESK_SENT"; // The envelope.
constexpr const char* RESULT = "_TARVESK_RESULT"; // The halves of the result.

// The data of WM_COPYDATA follows it.
struct LetterHead {
    std::uint64_t wparam;
    std::uint64_t lparam;
    UINT message;
    DWORD data_kind;
};

long low_half(std::uint64_t number)
{
    return static_cast<std::int32_t>(number);
}

long high_half(std::uint64_t number)
{
    return low_half(number >> 32);
}

std::uint64_t from_halves(const long* halves)
{
    return static_cast<std::uint32_t>(halves[0]) | static_cast<std::uint64_t>(halves[1]) << 32;
}

HWND handle_for(XWindow nameplate)
{
    return reinterpret_cast<HWND>(nameplate | Peers::HANDLE_MARK);
}

XWindow nameplate_behind(HWND window)
{
    return reinterpret_cast<std::uintptr_t>(window) & ~Peers::HANDLE_MARK;
}

std::string letter_for(const MSG& message)
{
    LetterHead head = { message.wParam, static_cast<std::uint64_t>(message.lParam), message.message, 0 };
    std::string data;
    if (message.message == WM_COPYDATA && message.lParam) {
        const auto& copy = *reinterpret_cast<const COPYDATASTRUCT*>(message.lParam);
        head.data_kind = copy.dwData;
        if (copy.lpData)
            data.assign(static_cast<const char*>(copy.lpData), copy.cbData);
    }
    return std::string(reinterpret_cast<const char*>(&head), sizeof(head)) + data;
}

LRESULT deliver(HWND window, std::string_view letter)
{
    LetterHead head = {};
    if (letter.size() < sizeof(head))
        return 0;
    std::memcpy(&head, letter.data(), sizeof(head));
    const std::vector<char> data(letter.begin() + sizeof(head), letter.end());
    const COPYDATASTRUCT copy = { head.data_kind, static_cast<DWORD>(data.size()), data.data() };
    const MSG message = { window, head.message, static_cast<WPARAM>(head.wparam),
        static_cast<LPARAM>(head.lparam) };
    return receive_sent(message, head.message == WM_COPYDATA ? &copy : nullptr);
}

std::string device_identity()
{
    std::error_code ignored;
    return std::filesystem::weakly_canonical(device_folder(), ignored).string() + '\0';
}

}

X11Peers::X11Peers(Connection& connection, std::function<void()> report_events, Wait wait)
    : connection(connection)
    , report_events(std::move(report_events))
    , wait(std::move(wait))
    , device(device_identity())
{
}

void X11Peers::publish(HWND window, const Names& names)
{
    XWindow nameplate = nameplate_of(window);
    if (nameplate == None) {
        nameplate = connection.create_invisible_window();
        own_windows[nameplate] = window;
    }
    connection.set_text(
        nameplate, NAMEPLATE, device + to_utf8(names.class_name) + '\0' + to_utf8(names.title));
    XSync(connection.display(), False);
}

void X11Peers::withdraw(HWND window)
{
    const XWindow nameplate = nameplate_of(window);
    own_windows.erase(nameplate);
    XDestroyWindow(connection.display(), nameplate);
    XSync(connection.display(), False);
}

std::vector<HWND> X11Peers::windows()
{
    std::vector<HWND> handles;
    for (XWindow window : connection.children_of(connection.root())) {
        if (!own_windows.contains(window) && names_of(handle_for(window)))
            handles.insert(handles.begin(), handle_for(window));
    }
    return handles;
}

std::optional<Peers::Names> X11Peers::names_of(HWND window)
{
    const std::string text = connection.read_bytes(nameplate_behind(window), NAMEPLATE).value_or("");
    const std::size_t class_end = text.find('\0', device.size());
    if (!text.starts_with(device) || class_end == std::string::npos)
        return std::nullopt;
    return Names { from_utf8(text.substr(device.size(), class_end - device.size())),
        from_utf8(text.substr(class_end + 1)) };
}

bool X11Peers::post(const MSG& message)
{
    const bool exists = names_of(message.hwnd).has_value();
    if (exists) {
        const XWindow nameplate = nameplate_behind(message.hwnd);
        connection.send_message(nameplate, nameplate, POSTED,
            { low_half(message.message), low_half(message.wParam), high_half(message.wParam),
                low_half(message.lParam), high_half(message.lParam) });
    }
    // On another thread these calls may have taken events off the socket that the message loop watches.
    connection.wake();
    return exists;
}

LRESULT X11Peers::send(const MSG& message)
{
    if (!names_of(message.hwnd))
        return 0;
    const XWindow nameplate = nameplate_behind(message.hwnd);
    const XWindow envelope = connection.create_invisible_window();
    connection.set_bytes(envelope, LETTER, connection.atom(LETTER), letter_for(message));
    connection.send_message(nameplate, nameplate, SENT, { low_half(envelope) });
    const LRESULT result = await_result(envelope, nameplate);

    // A receiver that comes round too late finds no letter, and drops the message.
    XDestroyWindow(connection.display(), envelope);
    XSync(connection.display(), False);
    return result;
}

void X11Peers::on_client_message(const XClientMessageEvent& event)
{
    const long* data = event.data.l;
    if (const auto entry = awaited.find(event.window); entry != awaited.end()) {
        if (event.message_type == connection.atom(RESULT))
            entry->second.result = static_cast<LRESULT>(from_halves(data));
        return;
    }
    const auto own = own_windows.find(event.window);
    if (own == own_windows.end())
        return;
    if (event.message_type == connection.atom(SENT)) {
        serve(own->second, data[0]);
    } else if (event.message_type == connection.atom(POSTED)) {
        receive_posted({ own->second, static_cast<UINT>(data[0]), static_cast<WPARAM>(from_halves(data + 1)),
            static_cast<LPARAM>(from_halves(data + 3)) });
    }
}

// The news may be of an earlier window, since a new process gets the numbers of one that has ended.
void X11Peers::on_window_destroyed(XWindow window)
{
    for (auto& [envelope, each] : awaited) {
        if (each.receiver == window && !each.result && !names_of(handle_for(window)))
            each.result = 0;
    }
}

XWindow X11Peers::nameplate_of(HWND own_window) const
{
    for (const auto& [nameplate, window] : own_windows) {
        if (window == own_window)
            return nameplate;
    }
    return None;
}

LRESULT X11Peers::await_result(XWindow envelope, XWindow receiver)
{
    using std::chrono::steady_clock;
    const auto deadline = steady_clock::now() + ANSWER_TIME;
    AwaitedResult& answer = awaited[envelope];
    answer.receiver = receiver;
    while (!answer.result && !connection.is_lost() && steady_clock::now() < deadline) {
        wait(std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now()));
        report_events();
    }
    const LRESULT result = answer.result.value_or(0);
    awaited.erase(envelope);
    return result;
}

void X11Peers::serve(HWND window, XWindow envelope)
{
    const std::optional<std::string> letter = connection.read_bytes(envelope, LETTER);
    const LRESULT result = letter ? deliver(window, *letter) : 0;
    connection.send_message(envelope, envelope, RESULT, { low_half(result), high_half(result) });
}

}
