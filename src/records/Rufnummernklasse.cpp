/*
 * Moves one number entry between a row of the table Nummern, its XML form and memory. The XML text
 * doubles as the change check: each constructor ends by storing it in AltXML, and Changed compares
 * a fresh one with that. SaveToDatabase wraps InDatenbankSchreiben in a unit of work and touches
 * the record only once that has succeeded; a caller with its own unit of work uses the inner
 * methods directly and must update ID and the stored state itself.
 */
#include "records/Rufnummernklasse.h"

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

using Merixmodul::XMLNameIst;
using Merixmodul::XMLTextwert;

namespace {

const QString kElementname = QStringLiteral("Rufnummernklasse");

}  // namespace

Rufnummernklasse::Rufnummernklasse(RecordSet& zeile)
    : ID(quint64(zeile.Field(QStringLiteral("rowid")).IntegerValue())),
      MyAPID(quint64(zeile.Field(QStringLiteral("APID")).IntegerValue())),
      Nummer(zeile.Field(QStringLiteral("NrNummer")).StringValue()),
      Typ(zeile.Field(QStringLiteral("NrArt")).StringValue()),
      Folge(zeile.Field(QStringLiteral("NrFolge")).IntegerValue()) {
    SetOldValues();
}

Rufnummernklasse::Rufnummernklasse(const QString& typ, quint64 apid) : MyAPID(apid), Typ(typ) {
    SetOldValues();
}

Rufnummernklasse::Rufnummernklasse(const XmlElement& element) {
    ReadXML(element);
    SetOldValues();
}

bool Rufnummernklasse::Changed() const {
    return XML().ToString().compare(AltXML, Qt::CaseInsensitive) != 0;
}

void Rufnummernklasse::ReadXML(const XmlElement& element) {
    // With ID 0 a later save inserts a new row instead of overwriting the one loaded before.
    // AltXML stays as it was, so after a direct call Changed compares with the earlier state.
    ID = 0;
    if (element.IsNull() || !element.IsElement() || !XMLNameIst(element, kElementname)) return;

    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    const QString* folge = attribute.Find(QStringLiteral("Folge"));
    // A missing attribute resets its field to 0, whereas a missing child element below leaves
    // Nummer or Typ as it was.
    Folge = folge ? Merixmodul::GanzzahlAusText(*folge) : 0;
    const QString* apid = attribute.Find(QStringLiteral("MyAPID"));
    MyAPID = apid ? Merixmodul::SchluesselAusText(*apid) : 0;

    for (qint64 i = 0; i < element.ChildCount(); ++i) {
        const XmlElement kind = element.Child(i);
        if (!kind.IsElement()) continue;
        // If an element occurs twice, the last one wins.
        if (XMLNameIst(kind, QStringLiteral("Nummer")))
            Nummer = XMLTextwert(kind);
        else if (XMLNameIst(kind, QStringLiteral("Nummerntyp")))
            Typ = XMLTextwert(kind);
    }
}

bool Rufnummernklasse::SaveToDatabase() {
    quint64 id = 0;
    if (!Merixmodul::Arbeitseinheit([&] { return InDatenbankSchreiben(id); })) return false;
    // Set only after the unit of work has succeeded: after a failed insert ID is still 0, and the
    // next attempt inserts again.
    ID = id;
    SetOldValues();
    return true;
}

bool Rufnummernklasse::InDatenbankSchreiben(quint64& gespeicherteID) const {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;
    if (ID == 0) {
        if (!ZeileEinfuegen(*datenbank, Folge, MyAPID)) return false;
        // Fetched directly after the insert, before another insert can replace the last rowid.
        gespeicherteID = quint64(Merixmodul::LetzteRowID());
        return true;
    }
    if (!datenbank->SQLExecute(
            QStringLiteral(
                "Update Nummern set NrNummer=?, NrArt=?, NrFolge=?, APID=? where rowid=?"),
            {Nummer, Typ, Folge, qint64(MyAPID), qint64(ID)}))
        return false;
    gespeicherteID = ID;
    return true;
}

bool Rufnummernklasse::ZeileEinfuegen(SQLiteDatabase& datenbank, qint64 folge, quint64 apid) const {
    DatabaseRecord zeile;
    zeile.Column(QStringLiteral("NrNummer"), Nummer);
    zeile.Column(QStringLiteral("NrArt"), Typ);
    zeile.IntegerColumn(QStringLiteral("NrFolge"), folge);
    zeile.IntegerColumn(QStringLiteral("APID"), qint64(apid));
    return datenbank.InsertRecord(QStringLiteral("Nummern"), zeile);
}

void Rufnummernklasse::SetOldValues() {
    AltXML = XML().ToString();
}

// The rowid is left out, so receiving an ID on the first save does not make the record count as
// changed. A field added here takes part in Changed as well.
XmlDocument Rufnummernklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XmlElement wurzel = dokument.AppendElement(kElementname);
    wurzel.SetAttribute(QStringLiteral("Folge"), QString::number(Folge));
    wurzel.SetAttribute(QStringLiteral("MyAPID"), QString::number(MyAPID));
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Nummer"), Nummer, true);
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Nummerntyp"), Typ, true);
    return dokument;
}

}  // namespace merix
