#include "core/active.h"

#include "core/active_scheduler.h"
#include "core/atomic.h"

namespace tarvesk {

namespace {

int objects_made = 0;

}

CActive::CActive()
    : id(atomic_increment(&objects_made))
{
}

CActive::~CActive()
{
    if (active)
        fatal_error(u"CActive::~CActive()", make_text("Active object ", id, " is already active"));
}

void CActive::set_active()
{
    CActiveScheduler::instance()->set_active(*this);
}

void CActive::complete()
{
    CActiveScheduler::instance()->notify(*this);
}

void CActive::cancel()
{
    if (active)
        CActiveScheduler::instance()->cancel(*this);
}

}
