#include "platform/contacts.h"
#include "platform/memory_screen.h"
#include "platform/windows/test_window.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using namespace platform;

class Contacts : public testing::Test {
protected:
    std::vector<Received> notifications()
    {
        screen.dispatch_messages();
        return window.take({ PIM_ITEM_CREATED_LOCAL, PIM_ITEM_CHANGED_LOCAL, PIM_ITEM_DELETED_LOCAL,
            PIM_ITEM_CREATED_REMOTE, PIM_ITEM_CHANGED_REMOTE, PIM_ITEM_DELETED_REMOTE });
    }

    TestDevice device;
    MemoryScreen screen;
    TestWindow window;
};

TEST_F(Contacts, AWindowThatIsLoggedOnHearsOfEveryChangeThatSucceeds)
{
    const auto application = open_contacts();
    ASSERT_EQ(application->Logon(window), S_OK);
    const CEOID first = add_contact({}, ChangeOrigin::Local);
    EXPECT_TRUE(change_contact(first, {}, ChangeOrigin::Remote));
    EXPECT_TRUE(delete_contact(first, ChangeOrigin::Local));
    EXPECT_FALSE(change_contact(first, {}, ChangeOrigin::Local));
    EXPECT_FALSE(delete_contact(first, ChangeOrigin::Local));
    const CEOID second = add_contact({}, ChangeOrigin::Remote);

    EXPECT_NE(second, first);
    EXPECT_THAT(notifications(),
        testing::ElementsAre(Received { PIM_ITEM_CREATED_LOCAL, first },
            Received { PIM_ITEM_CHANGED_REMOTE, first }, Received { PIM_ITEM_DELETED_LOCAL, first },
            Received { PIM_ITEM_CREATED_REMOTE, second }));
}

TEST_F(Contacts, LoggingOffOrReleasingEndsTheNotifications)
{
    const auto application = open_contacts();
    application->Logon(window);
    application->Logoff();
    open_contacts()->Logon(window);
    add_contact({}, ChangeOrigin::Local);
    EXPECT_THAT(notifications(), testing::IsEmpty());
}

}
}
