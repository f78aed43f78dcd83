// Where contacts come from, who hears of their changes, and how one is read.
#pragma once

#include "platform/contacts.h"

namespace tarvesk {

class ContactListener;
struct ContactRecord;

struct ContactStore {
    HANDLE heap = nullptr; // Holds a contact's properties while they are being read.
    std::unique_ptr<IPOutlookApp, platform::ComRelease> application;
};

struct ContactSource {
    ContactStore& store;
    ContactListener& listener;
};

// Fills the record of the contact that its `oid` names. Both answer false, and leave the record as it
// was, when the contact cannot be read.
bool read_contact(const ContactSource& source, ContactRecord& record);
bool read_contact_props(IItem& item, HANDLE heap, ContactRecord& record);

}
