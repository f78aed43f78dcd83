#include "support/line_receiver.h"

#include "support/x_terminal.h"

#include <unistd.h>

#include <stdexcept>

namespace tarvesk::test {

namespace {

constexpr std::string_view PROBE_TITLE = "Line probe";

// The probe programs lie beside this file.
std::string probe_file(std::string_view name)
{
    return std::string(LINE_PROBE_FOLDER) + "/" + std::string(name);
}

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

bool is_root()
{
    return geteuid() == 0;
}

std::string size_text(SIZE size, char separator)
{
    return std::to_string(size.cx) + separator + std::to_string(size.cy);
}

// Gives the program's window the focus, and waits until the program says that its field has it.
template<typename Ready>
XId focus_probe(XUser& user, const ChildProcess& process, const std::string& title_prefix, Ready ready)
{
    XId window = 0;
    const auto has_focus = [&] {
        window = user.visible_window_titled(title_prefix);
        if (!window)
            return false;
        if (user.focus() != window)
            user.set_focus(window);
        return user.focus() == window && ready(window);
    };
    if (!wait_until(has_focus))
        throw std::runtime_error("the line probe did not start: " + process.errors());
    return window;
}

// A page in a browser, whose title tells, once its field can take keys, the count of lines and the latest of
// them: "Line probe|count|...|latest|end".
class BrowserPage final : public LineReceiver {
public:
    BrowserPage(XUser& user, std::vector<std::string> command)
        : user(user)
        , process(std::move(command), { { "LC_ALL", "C.UTF-8" } })
    {
        window_ = focus_probe(user, process, std::string(PROBE_TITLE),
            [&](XId window) { return lines_of(user.title_of(window)).has_value(); });
    }

    XId window() const override { return window_; }

    std::string next_line() override
    {
        std::optional<std::string> line;
        const auto has_line = [&] {
            const std::optional<std::vector<std::string>> lines = lines_of(user.title_of(window_));
            if (!lines)
                return false;
            const auto count = static_cast<std::size_t>(std::stoul(lines->front()));
            const std::size_t shown = lines->size() - 1;
            if (count <= lines_read)
                return false;
            if (count - lines_read > shown)
                throw std::runtime_error("lines came faster than the page could show them");
            line = (*lines)[shown - (count - lines_read) + 1];
            return true;
        };
        if (!wait_until(has_line))
            throw std::runtime_error("the page received no line; its title is " + user.title_of(window_));
        ++lines_read;
        return *line;
    }

private:
    // The count, then the lines; nothing while the page is not ready.
    static std::optional<std::vector<std::string>> lines_of(const std::string& title)
    {
        const std::size_t end = title.rfind("|end");
        if (!title.starts_with(PROBE_TITLE) || end == std::string::npos)
            return std::nullopt;
        std::vector<std::string> parts = split(std::string_view(title).substr(0, end), '|');
        parts.erase(parts.begin());
        return parts;
    }

    XUser& user;
    ChildProcess process;
    XId window_ = 0;
    std::size_t lines_read = 0;
};

// A Qt or GTK window with a single line, which prints "ready" once it has the focus and then each line.
class ToolkitField final : public LineReceiver {
public:
    ToolkitField(XUser& user, const std::string& toolkit, SIZE size)
        : process({ "/usr/bin/python3", probe_file("line_probe.py"), toolkit, std::to_string(size.cx),
                      std::to_string(size.cy) },
            { { "LC_ALL", "C.UTF-8" }, { "PYTHONIOENCODING", "utf-8" }, { "NO_AT_BRIDGE", "1" },
                { "QT_IM_MODULE", "" }, { "GTK_IM_MODULE", "" } })
    {
        window_ = focus_probe(user, process, std::string(PROBE_TITLE),
            [&](XId) { return process.output().starts_with("ready\n"); });
        bytes_read = std::string_view("ready\n").size();
    }

    XId window() const override { return window_; }

    std::string next_line() override
    {
        std::string unread;
        const auto has_line = [&] {
            unread = process.output().substr(bytes_read);
            return unread.find('\n') != std::string::npos;
        };
        if (!wait_until(has_line))
            throw std::runtime_error("the field received no line: " + process.errors());
        unread.erase(unread.find('\n'));
        bytes_read += unread.size() + 1;
        return unread;
    }

private:
    ChildProcess process;
    XId window_ = 0;
    std::size_t bytes_read = 0;
};

class Terminal final : public LineReceiver {
public:
    Terminal(XUser& user, const TestDevice& device)
        : terminal(user, device)
    {
    }

    XId window() const override { return terminal.window(); }
    std::string next_line() override { return terminal.next_line(); }

private:
    XTerminal terminal;
};

std::vector<std::string> chromium_command(const TestDevice& device, SIZE size)
{
    std::vector<std::string> command = { "chromium",
        "--user-data-dir=" + (device.folder() / "chromium").string(), "--no-first-run",
        "--no-default-browser-check", "--disable-gpu", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--disable-quic", "--password-store=basic",
        "--window-position=0,0", "--window-size=" + size_text(size, ','),
        "--app=file://" + probe_file("line_probe.html") };
    // Chromium refuses to start as root with its sandbox, which a user's browser keeps.
    if (is_root())
        command.insert(command.begin() + 1, "--no-sandbox");
    return command;
}

std::vector<std::string> firefox_command(const TestDevice& device, SIZE size)
{
    const std::filesystem::path profile = device.folder() / "firefox";
    device.write_bytes("firefox/user.js",
        "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
        "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n"
        "user_pref(\"browser.aboutwelcome.enabled\", false);\n"
        "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
        "user_pref(\"toolkit.telemetry.reportingpolicy.firstRun\", false);\n"
        "user_pref(\"app.update.auto\", false);\n"
        "user_pref(\"browser.tabs.warnOnClose\", false);\n");
    return { "firefox-esr", "--no-remote", "--new-instance", "--profile", profile.string(), "--width",
        std::to_string(size.cx), "--height", std::to_string(size.cy),
        "file://" + probe_file("line_probe.html") };
}

}

const char* name_of(Receiver receiver)
{
    switch (receiver) {
    case Receiver::Terminal:
        return "Terminal";
    case Receiver::Chromium:
        return "Chromium";
    case Receiver::Firefox:
        return "Firefox";
    case Receiver::QtLineEdit:
        return "QtLineEdit";
    case Receiver::GtkEntry:
        return "GtkEntry";
    }
    return "";
}

std::unique_ptr<LineReceiver> start_receiver(
    Receiver receiver, XUser& user, const TestDevice& device, SIZE size)
{
    switch (receiver) {
    case Receiver::Terminal:
        return std::make_unique<Terminal>(user, device);
    case Receiver::Chromium:
        return std::make_unique<BrowserPage>(user, chromium_command(device, size));
    case Receiver::Firefox:
        return std::make_unique<BrowserPage>(user, firefox_command(device, size));
    case Receiver::QtLineEdit:
        return std::make_unique<ToolkitField>(user, "qt", size);
    case Receiver::GtkEntry:
        return std::make_unique<ToolkitField>(user, "gtk", size);
    }
    return nullptr;
}

}
