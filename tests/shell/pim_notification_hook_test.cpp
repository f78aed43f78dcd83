/*
 * Checks how contact messages become listener calls and how read_contact fills a record from the
 * contact store. A message goes into the hook, which works on a ContactSource built from the store
 * and a listener. The fixture is that listener: it writes down the calls and keeps the last
 * created record. Contacts are put into the platform's store first, and their ids tie the
 * messages, calls and records together.
 */
#include "shell/pim_notification_hook.h"

#include "platform/memory_screen.h"
#include "platform/utf8.h"
#include "shell/contact_listener.h"
#include "shell/contact_record.h"
#include "shell/contact_source.h"
#include "shell/skin_application.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using platform::add_contact;
using platform::ChangeOrigin;
using testing::ElementsAre;

// The number goes into the high word and the type into the low one: 0x82 gives 0x0082001F.
constexpr CEPROPID text_property(WORD number)
{
    return number << 16 | 0x1F;
}

class PimHook : public testing::Test, public ContactListener {
protected:
    void on_contact_created(ContactSource&, ContactRecord& record) override
    {
        calls.push_back("created " + std::to_string(record.oid));
        // Copied, so that the record can be checked after the callback has returned.
        created = record;
    }

    void on_contact_changed(ContactSource&, int oid) override
    {
        calls.push_back("changed " + std::to_string(oid));
    }
    void on_contact_deleted(ContactSource&, int oid) override
    {
        calls.push_back("deleted " + std::to_string(oid));
    }

    // Each as "kind/index text".
    std::vector<std::string> created_fields() const
    {
        std::vector<std::string> fields;
        for (const ContactField& field : created.fields) {
            fields.push_back(std::to_string(static_cast<int>(field.kind)) + '/' + std::to_string(field.index)
                + ' ' + platform::to_utf8(field.text));
        }
        return fields;
    }

    TestDevice device;
    // The order of these members matters: source is built from store and the hook from source.
    // source refers to store and does not copy it, so a later change to store affects what can be
    // read.
    ContactStore store = { GetProcessHeap(), platform::open_contacts() };
    ContactSource source = { store, *this };
    PimNotificationHook hook { source };
    std::vector<std::string> calls;
    ContactRecord created;
};

TEST_F(PimHook, ANewContactIsReportedWithTheTextsAndFieldsThatItHas)
{
    // The properties are given out of order on purpose: the fields come back sorted by index. 0xA1
    // is present but empty and is kept as "0/8 ", 0x8F leads to no field, and the second text is
    // empty because its property, 0x84, is absent.
    const CEOID oid =
        add_contact({ { text_property(0x82), u"Ада\n%" }, { text_property(0x8A), u"third" },
                        { text_property(0x96), u"555" }, { text_property(0xA1), u"" },
                        { text_property(0x90), u"a@b" }, { text_property(0x92), u"c@d" },
                        { text_property(0xA7), u"chat" }, { text_property(0x83), u"first other" },
                        { text_property(0x8E), u"last other" }, { text_property(0x8F), u"unused" } },
            ChangeOrigin::Local);
    hook.on_message(PIM_ITEM_CREATED_LOCAL, oid, 0);

    EXPECT_EQ(created.oid, static_cast<int>(oid));
    EXPECT_EQ(created.first_text, u"Ада\n%");
    EXPECT_EQ(created.second_text, u"");
    EXPECT_EQ(created.third_text, u"third");
    EXPECT_THAT(created_fields(),
        ElementsAre(
            "0/0 555", "0/8 ", "1/9 a@b", "1/11 c@d", "2/12 chat", "4/13 first other", "4/18 last other"));
}

TEST_F(PimHook, LocalAndRemoteNotificationsAreReportedAndLoggedAlikeEvenForUnknownContacts)
{
    device.switch_log(true);
    // The low four bits serve as the contact's id: 0x8101 yields "deleted 1" and 0x8105 "created
    // 5". The range also takes in 0x80FF, 0x8103, 0x8104 and 0x8108, which must cause no call, and
    // the answer is 0 for all of them.
    for (UINT message = 0x80FF; message <= 0x8108; ++message)
        EXPECT_EQ(hook.on_message(message, message & 0xF, 0), 0);

    EXPECT_THAT(
        calls, ElementsAre("created 0", "deleted 1", "changed 2", "created 5", "deleted 6", "changed 7"));
    // No such contact is stored, so the creation is still reported, but with a record that holds
    // only its id.
    EXPECT_THAT(created_fields(), testing::IsEmpty());
    // The same three names appear twice, because remote messages are logged under the local names.
    EXPECT_THAT(device.log(),
        testing::MatchesRegex("(PIM_ITEM_CREATED_LOCAL = [0-9]+\\.[0-9]{6}\n"
                              "PIM_ITEM_DELETED_LOCAL = [0-9.]+\nPIM_ITEM_CHANGED_LOCAL = [0-9.]+\n){2}"));
    device.switch_log(false);
}

TEST_F(PimHook, TheMainWindowPassesTheStoresNotificationsOn)
{
    platform::MemoryScreen screen;
    SkinApplication application(u"Test");
    application.game().set_pim_hook(&hook);
    // Logging on with the main window's handle makes the store send its notifications there, from
    // where the window hands them to the hook.
    store.application->Logon(application.game().window());

    const CEOID oid = add_contact({}, ChangeOrigin::Remote);
    platform::delete_contact(oid, ChangeOrigin::Local);
    // The contact is already deleted when the messages are dispatched, and still both
    // notifications are reported in order.
    screen.dispatch_messages();
    EXPECT_THAT(calls, ElementsAre("created " + std::to_string(oid), "deleted " + std::to_string(oid)));
}

TEST_F(PimHook, ReadingAgainReplacesWhatTheRecordHeld)
{
    const CEOID oid =
        add_contact({ { text_property(0x84), u"old" }, { text_property(0x96), u"1" } }, ChangeOrigin::Local);
    // read_contact looks the contact up by the oid that the caller has put into the record.
    created.oid = static_cast<int>(oid);
    ASSERT_TRUE(read_contact(source, created));
    // The new properties replace the old set, so 0x84 and 0x96 are gone. The record must lose
    // "old" and "0/0 1" instead of adding to them.
    platform::change_contact(oid, { { text_property(0x97), u"2" } }, ChangeOrigin::Local);
    ASSERT_TRUE(read_contact(source, created));
    EXPECT_EQ(created.second_text, u"");
    EXPECT_THAT(created_fields(), ElementsAre("0/1 2"));
}

TEST_F(PimHook, ReadingAnswersFalseAndLeavesTheRecordWhenAnyStepFails)
{
    const CEOID oid = add_contact({ { text_property(0x82), u"stored" } }, ChangeOrigin::Local);
    ContactRecord record;
    record.first_text = u"kept";
    record.oid = static_cast<int>(oid) + 1;
    EXPECT_FALSE(read_contact(source, record)) << "no such contact";

    record.oid = static_cast<int>(oid);
    // The contact exists this time, so the failure comes from reading its properties without a
    // heap.
    store.heap = nullptr;
    EXPECT_FALSE(read_contact(source, record)) << "the properties cannot be read";

    store = { GetProcessHeap(), nullptr };
    EXPECT_FALSE(read_contact(source, record)) << "no object model";
    // Checked after all three failures: none of them may have touched the text.
    EXPECT_EQ(record.first_text, u"kept");
}

}
}
