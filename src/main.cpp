#include <QLocale>

#include "Programmstart.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Merixanwendung.h"
#include "platform/gui/Oberflaechensprache.h"
#include "platform/gui/Rahmenfenster.h"

int main(int argc, char** argv) {
    merix::Merixanwendung app(argc, argv);
    merix::Merixanwendung::setApplicationName(QStringLiteral("Merix"));
    merix::Merixanwendung::setOrganizationName(QStringLiteral("Qem"));
    // The program's texts, numbers and dates are German; a system without
    // regional settings would otherwise format them the English way.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    merix::QtTexteDeutsch();

    merix::Programmstart::Einrichten();

    // The frame shows only once the start-up has made sure that no other copy
    // runs.
    merix::Rahmenfenster rahmen;
    merix::App anwendung;
    merix::MenuBar1::Instanz().Anbringen(rahmen.menuBar());
    anwendung.Starten();
    return app.exec();
}
