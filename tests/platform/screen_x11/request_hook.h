// Has a function called after each request that a connection makes, once the server has dealt with all of
// them so far, so that it acts as another program would at that very moment. Requests that the function's own
// wait makes call it no further. One hook at a time in a process, on the thread of its connection.
#pragma once

#include <X11/Xlib.h>

#include <functional>

namespace tarvesk::test {

class RequestHook {
public:
    RequestHook(Display* display, std::function<void()> call)
        : display(display)
        , call(std::move(call))
    {
        current = this;
        XSetAfterFunction(display, &RequestHook::on_request);
    }

    ~RequestHook()
    {
        XSetAfterFunction(display, nullptr);
        current = nullptr;
    }
    RequestHook(const RequestHook&) = delete;
    RequestHook& operator=(const RequestHook&) = delete;

private:
    static int on_request(Display* display)
    {
        if (!current || current->is_calling)
            return 0;
        current->is_calling = true;
        XSync(display, False);
        current->call();
        current->is_calling = false;
        return 0;
    }

    static inline RequestHook* current = nullptr;

    Display* display;
    std::function<void()> call;
    bool is_calling = false;
};

}
