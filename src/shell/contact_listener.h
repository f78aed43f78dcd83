// Hears of changes to the device's contacts.
#pragma once

namespace tarvesk {

struct ContactRecord;
struct ContactSource;

class ContactListener {
public:
    virtual ~ContactListener() = default;

    // The record of a contact that could not be read holds its identifier and nothing else.
    virtual void on_contact_created(ContactSource& source, ContactRecord& record) = 0;
    virtual void on_contact_changed(ContactSource& source, int oid) = 0;
    virtual void on_contact_deleted(ContactSource& source, int oid) = 0;
};

}
