// Turns the contact notifications among a window's messages into calls of a ContactListener.
#pragma once

#include "platform/types.h"

namespace tarvesk {

struct ContactSource;

class PimNotificationHook {
public:
    explicit PimNotificationHook(ContactSource& contact_source)
        : source(contact_source)
    {
    }

    // Ignores every other message. Always answers 0.
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam);

private:
    void report_created(int oid);

    ContactSource& source;
};

}
