// A program with the focus that takes typed lines, and an eye on what it received.
#pragma once

#include "support/child_process.h"
#include "support/test_device.h"
#include "support/x_user.h"

#include <memory>
#include <string>

namespace tarvesk::test {

class LineReceiver {
public:
    virtual ~LineReceiver() = default;

    virtual XId window() const = 0;

    // Waits for the next line that Enter completes, and throws when none comes. Backspace edits the line.
    virtual std::string next_line() = 0;
};

// The programs that people type into, each as Debian ships it.
enum class Receiver { Terminal, Chromium, Firefox, QtLineEdit, GtkEntry };

const char* name_of(Receiver receiver);

// Returns once the program has the focus and takes keys; throws when it does not. The program's window
// lies at the top left of the screen, within the given size.
std::unique_ptr<LineReceiver> start_receiver(
    Receiver receiver, XUser& user, const TestDevice& device, SIZE size = { 240, 160 });

}
