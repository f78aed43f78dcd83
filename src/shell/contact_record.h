// A contact as an application sees it.
#pragma once

#include "graphics/picture_value.h"

#include <string>
#include <vector>

namespace tarvesk {

enum class ContactFieldKind { Telephone = 0, Email = 1, Messenger = 2, Other = 4 };

// The kind of the field that comes from the `index`th of a contact's field properties.
constexpr ContactFieldKind contact_field_kind(int index)
{
    constexpr int FIRST_EMAIL = 9;
    constexpr int MESSENGER = 12;
    if (index < 0 || index > MESSENGER)
        return ContactFieldKind::Other;
    if (index == MESSENGER)
        return ContactFieldKind::Messenger;
    return index < FIRST_EMAIL ? ContactFieldKind::Telephone : ContactFieldKind::Email;
}

struct ContactField {
    static constexpr int NO_PROPERTY = 22;

    explicit ContactField(int property_index = NO_PROPERTY)
        : kind(contact_field_kind(property_index))
        , index(property_index)
    {
    }

    ContactFieldKind kind;
    int index;
    std::u16string text;
};

struct ContactRecord {
    int oid = 0;
    std::u16string first_text;
    std::u16string second_text;
    std::u16string third_text;
    PictureValue picture;
    std::vector<ContactField> fields; // Only those that the contact has, by rising index.
};

}
