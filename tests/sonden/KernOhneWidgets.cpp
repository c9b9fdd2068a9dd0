// Built only by the test kern_ohne_widgets, with merix_core's flags and
// include path: it must not compile, since Qt's include root on the core's
// path would otherwise let a GUI-free file reach a widget.
#include <QtWidgets/QWidget>

int KernOhneWidgets() {
    return sizeof(QWidget) > 0 ? 0 : 1;
}
