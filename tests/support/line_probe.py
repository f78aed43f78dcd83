# A window with one line of text, in Qt or in GTK. It prints "ready" once the line has the focus, then each
# line that Enter completes, which it clears.
import sys

TITLE = "Line probe"


def run_qt():
    from PyQt5.QtWidgets import QApplication, QLineEdit

    application = QApplication(sys.argv[:1])
    field = QLineEdit()
    field.setWindowTitle(TITLE)

    def take_line():
        print(field.text(), flush=True)
        field.clear()

    field.returnPressed.connect(take_line)
    ready = []

    def on_focus(old, new):
        if new is field and not ready:
            ready.append(True)
            print("ready", flush=True)

    application.focusChanged.connect(on_focus)
    field.resize(int(sys.argv[2]), int(sys.argv[3]))
    field.move(0, 0)
    field.show()
    field.setFocus()
    application.exec_()


def run_gtk():
    import gi

    gi.require_version("Gtk", "3.0")
    from gi.repository import Gtk

    window = Gtk.Window(title=TITLE)
    field = Gtk.Entry()

    def take_line(entry):
        print(entry.get_text(), flush=True)
        entry.set_text("")

    field.connect("activate", take_line)
    ready = []

    def on_focus(widget, event):
        if not ready:
            ready.append(True)
            print("ready", flush=True)
        return False

    field.connect("focus-in-event", on_focus)
    window.add(field)
    window.set_default_size(int(sys.argv[2]), int(sys.argv[3]))
    window.move(0, 0)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    field.grab_focus()
    Gtk.main()


{"qt": run_qt, "gtk": run_gtk}[sys.argv[1]]()
