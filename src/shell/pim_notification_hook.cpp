#include "shell/pim_notification_hook.h"

#include "core/log.h"
#include "core/stopwatch.h"
#include "shell/contact_listener.h"
#include "shell/contact_record.h"
#include "shell/contact_source.h"

namespace tarvesk {

LRESULT PimNotificationHook::on_message(UINT message, WPARAM wparam, LPARAM)
{
    const Stopwatch stopwatch;
    const int oid = static_cast<int>(wparam);
    const char* name = nullptr;
    switch (message) {
    case PIM_ITEM_CREATED_LOCAL:
    case PIM_ITEM_CREATED_REMOTE:
        report_created(oid);
        name = "PIM_ITEM_CREATED_LOCAL";
        break;
    case PIM_ITEM_DELETED_LOCAL:
    case PIM_ITEM_DELETED_REMOTE:
        source.listener.on_contact_deleted(source, oid);
        name = "PIM_ITEM_DELETED_LOCAL";
        break;
    case PIM_ITEM_CHANGED_LOCAL:
    case PIM_ITEM_CHANGED_REMOTE:
        source.listener.on_contact_changed(source, oid);
        name = "PIM_ITEM_CHANGED_LOCAL";
        break;
    default:
        return 0;
    }
    get_log() << name << " = " << stopwatch.elapsed() << "\n";
    return 0;
}

void PimNotificationHook::report_created(int oid)
{
    ContactRecord record;
    record.oid = oid;
    read_contact(source, record);
    source.listener.on_contact_created(source, record);
}

}
