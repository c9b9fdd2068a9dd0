#include <QApplication>
#include <QLocale>
#include <memory>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "database/Dateitypen.h"
#include "platform/Dialogs.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/DesktopUrlOeffner.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Oberflaechensprache.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/WidgetDialogs.h"
#include "preferences/gui/PrefsFenster.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Merix"));
    QApplication::setOrganizationName(QStringLiteral("Qem"));
    // The program's texts, numbers and dates are German; a system without
    // regional settings would otherwise format them the English way.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    merix::QtTexteDeutsch();

    merix::Dateitypen::DateitypenDaten();
    merix::Dateitypen::DateitypenSicherung();
    merix::Dateitypen::DateitypenAllgemein();
    merix::Dateitypen::DateitypenExport();

    merix::Dialogs::Install(std::make_shared<merix::WidgetDialogs>());
    merix::UrlOeffner::Install(std::make_shared<merix::DesktopUrlOeffner>());
    merix::Prefs::SetFenstergeometrie(&merix::Fenstergeometrie);

    merix::Rahmenfenster rahmen;
    merix::App anwendung;
    merix::MenuBar1::Instanz().Anbringen(rahmen.menuBar());
    rahmen.showMaximized();
    anwendung.Starten();
    return app.exec();
}
