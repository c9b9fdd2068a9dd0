#include <QApplication>
#include <QLocale>
#include <memory>

#include "platform/Dialogs.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/WidgetDialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Merix"));
    QApplication::setOrganizationName(QStringLiteral("Qem"));
    // The program's texts, numbers and dates are German; a system without
    // regional settings would otherwise format them the English way.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    merix::Dialogs::Install(std::make_shared<merix::WidgetDialogs>());

    merix::Rahmenfenster rahmen;
    rahmen.showMaximized();
    return app.exec();
}
