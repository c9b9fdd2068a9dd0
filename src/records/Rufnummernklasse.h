#pragma once

#include <QString>
#include <QtGlobal>

#include "records/DatabaseObjectInterface.h"

namespace merix {

class RecordSet;
class SQLiteDatabase;

// One number entry of a contact person: phone, fax, e-mail or any other kind,
// a row of the table Nummern identified by its rowid. The contact loads and
// rewrites its numbers itself; a number's own save is for callers that store
// a single number.
class Rufnummernklasse : public DatabaseObjectInterface {
  public:
    // Reads the row the set stands on (selected with its rowid); the set is
    // neither moved nor closed.
    explicit Rufnummernklasse(RecordSet& zeile);
    // A new number of that kind for the contact with that key.
    Rufnummernklasse(const QString& typ, quint64 apid);
    explicit Rufnummernklasse(const XmlElement& element);

    // The rowid of the stored row; 0 while never stored.
    quint64 ID = 0;
    quint64 MyAPID = 0;
    QString Nummer;
    // The kind, free text ("Telefon", "Telefax", "Email", ...).
    QString Typ;
    // The position among the contact's numbers when they were last loaded.
    qint64 Folge = 0;

    // The XML form differs from the one taken by SetOldValues, letter case
    // aside: ID takes no part.
    bool Changed() const override;
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    // ID becomes 0 first, whatever the element is.
    void ReadXML(const XmlElement& element) override;
    // Inserts the row (ID 0) or updates the row with rowid ID, as one unit of
    // work, and on success takes the saved state as the loaded one.
    bool SaveToDatabase() override;
    // The write itself, as part of the caller's unit of work: never commits
    // and leaves the record as it is; false when the statement failed.
    [[nodiscard]] bool InDatenbankSchreiben(quint64& gespeicherteID) const;
    // Inserts a row holding this number's text and kind at the given
    // position for the given contact, as part of the caller's unit of work.
    [[nodiscard]] bool ZeileEinfuegen(SQLiteDatabase& datenbank, qint64 folge, quint64 apid) const;
    void SetOldValues();
    XmlDocument XML() const override;

  private:
    QString AltXML;
};

}  // namespace merix
