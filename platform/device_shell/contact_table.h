// Where the device keeps its contacts: in the registry, a key for each, so that all its processes share them.
#pragma once

#include "platform/contacts.h"

#include <optional>

namespace platform {

// Held around a change that depends on what was read before.
class ContactTableLock {
public:
    ContactTableLock();
    ~ContactTableLock();
    ContactTableLock(const ContactTableLock&) = delete;
    ContactTableLock& operator=(const ContactTableLock&) = delete;

private:
    HANDLE mutex;
};

// Answers 0 on failure.
CEOID take_contact_identifier();

std::optional<ContactTexts> load_contact(CEOID oid);
bool store_contact(CEOID oid, const ContactTexts& texts);
bool erase_contact(CEOID oid);

}
