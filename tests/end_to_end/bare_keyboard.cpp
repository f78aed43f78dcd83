// The least that an X keyboard can do, as a floor for the others' times: a window of 26 columns, a to z,
// that answers the release of a button with an XTest press and release of that column's letter. It draws
// nothing and looks its keycodes up once.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int LETTERS = 26;
constexpr unsigned INITIAL_WIDTH = 260;
constexpr unsigned INITIAL_HEIGHT = 100;
constexpr char TITLE[] = "Bare keyboard";

}

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("bare-keyboard: cannot open the display\n", stderr);
        return EXIT_FAILURE;
    }
    int unused = 0;
    if (!XTestQueryExtension(display, &unused, &unused, &unused, &unused)) {
        std::fputs("bare-keyboard: the server lacks XTest\n", stderr);
        return EXIT_FAILURE;
    }

    std::array<KeyCode, LETTERS> codes {};
    for (int letter = 0; letter < LETTERS; ++letter)
        codes[letter] = XKeysymToKeycode(display, XK_a + letter);

    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, INITIAL_WIDTH,
        INITIAL_HEIGHT, 0, 0, WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, TITLE);
    XWMHints hints {};
    hints.flags = InputHint;
    hints.input = False;
    XSetWMHints(display, window, &hints);
    XSelectInput(display, window, ButtonReleaseMask | StructureNotifyMask);
    XMapWindow(display, window);

    int width = INITIAL_WIDTH;
    for (XEvent event; XNextEvent(display, &event) == 0;) {
        if (event.type == ConfigureNotify) {
            width = event.xconfigure.width;
        } else if (event.type == ButtonRelease && event.xbutton.button == Button1) {
            const int column = event.xbutton.x * LETTERS / width;
            if (column < 0 || column >= LETTERS)
                continue;
            XTestFakeKeyEvent(display, codes[column], True, CurrentTime);
            XTestFakeKeyEvent(display, codes[column], False, CurrentTime);
            XFlush(display);
        }
    }
    return EXIT_SUCCESS;
}
