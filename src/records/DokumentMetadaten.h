#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/Date.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

// One file filed for a customer: a copy kept in the customer's folder below
// the document storage folder ("KundenLager/<number>/<id>.<type>"), with its
// title, type, value, the source file's two dates, remarks, a follow-up date
// and to-do lines (separated by carriage returns). A row of
// DokumentMetadaten. The properties are plain: callers change them between
// construction and SaveToDatabase.
class DokumentMetadaten {
  public:
    // An empty record.
    DokumentMetadaten() = default;
    // The record stored under the id; an id without a row gives an empty
    // record that keeps the id, and 0 runs no query. A query that fails
    // raises, so that an empty record is never saved over a stored one.
    explicit DokumentMetadaten(quint64 id);
    // Files a copy of the file for the customer and stores its row, as one
    // unit of work. The copy never replaces a file: when "<id>.<type>" lies in
    // the customer's folder already (ids handed out again after a restore),
    // the id moves on to the first free name. A failed copy stores no row; a
    // failed commit removes the copy; either is told to the user once. ID
    // stays 0 when nothing was filed: without a customer number, without a
    // storage folder (the user has been told) or after a failure.
    DokumentMetadaten(const QString& kunde, const QString& datei);

    // Inserts the record under the next free id when it has none, else
    // writes its row in place (or inserts it under its id when the row has
    // gone), as one unit of work. False (told to the user) when that failed;
    // the record keeps what it holds.
    bool SaveToDatabase();
    // The write alone, inside the caller's unit of work; the id it stored
    // under goes to gespeichert.
    [[nodiscard]] bool InDatenbankSchreiben(quint64& gespeichert) const;

    // The reference text of dmdDokument as loaded: what the viewer is given,
    // so that a stored reference is checked where the documents are opened.
    const QString& Verweis() const { return mVerweis; }

    quint64 ID = 0;
    QString Kunde;
    QString Titel;
    // The file name's extension without the point, spelled as in the name.
    QString Dateityp;
    double Wert = 0;
    DateOrNone Anlagedatum;
    DateOrNone Aenderungsdatum;
    QString Bemerkungen;
    DateOrNone Wiedervorlage;
    // The filed copy (an absolute path), empty for none.
    QString Dokument;
    QString ToDo;

  private:
    // The ten columns beside the key; a new row leaves absent dates out.
    DatabaseRecord Spalten(bool neu) const;

    QString mVerweis;
};

}  // namespace merix
