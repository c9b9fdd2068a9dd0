/*
 * Keeps a chosen file or folder path and shows it on the button; a click asks a dialog for a path
 * and hands it to SetWert, which refreshes the display and tells the host.
 */
#include "controls/bbFileSelector.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace merix {

namespace {

QString Bereinigt(const QString& pfad) {
    return pfad.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
}

}  // namespace

bbFileSelector::bbFileSelector(QWidget* parent) : Bevelknopf(parent) {}

void bbFileSelector::SetWert(const QString& wert) {
    // Two spellings such as "/a/../b" and "/b" compare equal, and the one assigned first stays.
    if (Bereinigt(wert) == Bereinigt(mWert)) return;
    mWert = wert;
    ShowContent();
    if (mSelectionActive && WertAenderung) WertAenderung();
}

void bbFileSelector::ShowContent() {
    if (mWert.isEmpty()) {
        SetCaption(QStringLiteral("Bitte wählen..."));
        setToolTip({});
        return;
    }
    const QString pfad = Bereinigt(mWert);
    const QString name = QFileInfo(pfad).fileName();
    // A root such as "/" has no file name, so the whole path is shown.
    SetCaption(name.isEmpty() ? pfad : name);
    setToolTip(QUrl::fromLocalFile(pfad).toString());
}

void bbFileSelector::Event_Action() {
    QString gewaehlt;
    if (SelectDirectory) {
        gewaehlt = Dialogs::Current().SelectFolder({}, {});
    } else {
        gewaehlt = Dialogs::Current().OpenFile(Dateityp, {}, {});
        if (gewaehlt.isEmpty())
            gewaehlt = Dialogs::Current().SaveFile(Dateityp, {}, Dateivorschlag, {});
    }
    // A cancelled dialog keeps what the selector held: clearing it would
    // wipe the host's setting (a client's database file or document folder).
    if (gewaehlt.isEmpty()) return;
    // Up only during this call, so assignments the host makes outside it stay silent.
    mSelectionActive = true;
    SetWert(gewaehlt);
    mSelectionActive = false;
}

}  // namespace merix
