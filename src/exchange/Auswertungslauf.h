#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <functional>

#include "exchange/Auswertungszeitraum.h"

namespace merix {

// One run of the sales evaluation: everything it needs, taken on the event
// loop before it starts, so that it can run on a thread of its own.
struct Auswertungsauftrag {
    // The client file: the run opens a connection of its own on it and only
    // reads, all in one read transaction, so that the sheets agree with each
    // other while the user saves meanwhile.
    QString Datenbankdatei;
    Auswertungszeitraum Zeitraum;
    // In place of the period's condition when set: a where clause over
    // Rechnungen for spans the window does not offer (the whole history).
    QString Filterwort;
    QString Zieldatei;
    QDateTime Erstellt = QDateTime::currentDateTimeUtc();

    // The number of invoices, told once before they are added up.
    std::function<void(qint64 rechnungen)> Beginn;
    // Invoices added up so far; may be read from another thread meanwhile.
    std::atomic<qint64>* Zaehler = nullptr;
    // Set from another thread to stop the run; the file is then dropped.
    const std::atomic<bool>* Abbrechen = nullptr;
};

struct Auswertungsergebnis {
    enum class Art {
        Geschrieben,     // the file is written; Meldung names sheets left out
        Abgebrochen,     // stopped; nothing written, an old file kept
        Fehlgeschlagen,  // nothing written, an old file kept; Meldung says why
    };
    Art Ergebnis = Art::Fehlgeschlagen;
    QString Meldung;
};

namespace Merixmodul {

// Writes the workbook of the period to the target file, whole or not at all:
// a failed write leaves a file that was there before as it was.
Auswertungsergebnis AuswertungSchreiben(const Auswertungsauftrag& auftrag);

}  // namespace Merixmodul

}  // namespace merix
