#include "exchange/Positionsauswertung.h"

#include <stdexcept>

#include "costing/Kalkulationshilfen.h"
#include "database/Grunddaten.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Xml.h"
#include "records/Positionsbetraege.h"

namespace merix {

namespace {

// The positions of an order stored under its number, as the order loads
// them: its groups without an offer in their order, the lines of each in
// theirs.
const QString kPositionsspalten = QStringLiteral(
    "PosMenge, PosEinzelpreis, PosRabatt, PosRedTax, PosBerechnung, ArtID, Positionen.stgID, "
    "PosDruckHist, Positionen.GrpID");
const QString kAuftragsgruppen = QStringLiteral(
    "PosGruppen.AufNummer = Rechnungen.AufNummer collate nocase and +PosGruppen.AngID = 0");

// The kinds of costing by the root element of their text, with the
// attribute that holds the machine, the table of their machines and its
// name column.
struct Kalkulationsart {
    const char* Wurzel;
    int Art;
    const char* Maschinenattribut;
    const char* Namensabfrage;
};
constexpr Kalkulationsart kKalkulationsarten[] = {
    {"DigitaldruckKalkulation", 0, "Maschine", "Select msname from Maschinen where msid = ?"},
    {"DruckElement", 0, "MaschinenID", "Select msname from Maschinen where msid = ?"},
    {"IndigoKalkulation", 1, "Maschine", "Select IndName from Indigo where IndID = ?"},
    {"OffsetKalkulation", 2, "Maschine", "Select ODName from OffsetMaschine where ODID = ?"},
    {"LfpKalkulation", 3, "Maschine", "Select LfpName from LFPmachine where LfpID = ?"},
};

const QString kSonstige = QStringLiteral("Sonstige");

// The machine attribute of a costing's root as the models read it: letter
// case ignored, the last of several. Only that one is read: a costing
// carries some twenty attributes, and the report reads tens of thousands.
qint64 Maschinennummer(const XmlElement& wurzel, QLatin1String name) {
    Dictionary<QString> wert;
    for (qint64 i = wurzel.AttributeCount() - 1; i >= 0; --i)
        if (wurzel.AttributeName(i).compare(name, Qt::CaseInsensitive) == 0) {
            wert.SetValue(name, wurzel.AttributeValue(i));
            break;
        }
    return Ganzzahl(wert, name, 0);
}

bool Wahr(const QString& text) {
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

}  // namespace

struct Positionsauswertung::Position {
    Preiseingaben Preis;
    quint64 Artikel = 0;
    quint64 Statistikgruppe = 0;
    QString DruckHist;

    // From the columns of kPositionsspalten, the first at `erste`.
    static Position AusZeile(RecordSet& zeile, int erste) {
        const auto feld = [&](int i) { return zeile.IdxField(erste + i); };
        Position p;
        p.Preis.Menge = feld(0).DoubleValue();
        p.Preis.Einzelpreis = feld(1).DoubleValue();
        p.Preis.Rabatt = feld(2).DoubleValue();
        p.Preis.Steuerklasse = quint8(feld(3).IntegerValue());
        p.Preis.Berechnen = feld(4).BooleanValue();
        p.Artikel = quint64(feld(5).IntegerValue());
        p.Statistikgruppe = quint64(feld(6).IntegerValue());
        p.DruckHist = feld(7).StringValue();
        return p;
    }
};

Positionsauswertung::Positionsauswertung(SQLiteDatabase& datenbank, Auswertungsmappe::Weiter weiter)
    : mDatenbank(datenbank), mWeiter(std::move(weiter)) {}

void Positionsauswertung::Pruefen() const {
    if (mWeiter && !mWeiter()) throw Auswertungsmappe::Abbruch();
}

void Positionsauswertung::Summieren(const QString& filterwort) {
    const QVariant anzahl =
        mDatenbank.SelectValue(QStringLiteral("Select count(*) from Rechnungen ") + filterwort);
    if (mDatenbank.Error()) throw std::runtime_error(mDatenbank.ErrorMessage().toStdString());
    if (Zaehler) *Zaehler = 0;
    if (Beginn) Beginn(anzahl.toLongLong());

    // One statement for every invoice of the period and the stored
    // positions of those that keep no copy of their order: a statement per
    // invoice would search the groups once per invoice.
    const auto zeilen = mDatenbank.SQLSelect(
        QStringLiteral("Select Rechnungen.rowid, RngFullTax, RngRedTax, RngAuftrag, "
                       "Rechnungen.AufNummer, ") +
        kPositionsspalten +
        QStringLiteral(" from Rechnungen left join PosGruppen on (ifnull(RngAuftrag, '') = '' "
                       "and Rechnungen.AufNummer <> '' and ") +
        kAuftragsgruppen +
        QStringLiteral(") left join Positionen on Positionen.GrpID = PosGruppen.GrpID ") +
        filterwort +
        QStringLiteral(" order by RngDatum, Rechnungen.rowid, PosGruppen.GrpNummer, "
                       "Positionen.PosNr"));
    if (!zeilen) throw std::runtime_error(mDatenbank.ErrorMessage().toStdString());

    bool erste = true;
    qint64 rechnung = 0;
    for (; !zeilen->AtEnd(); zeilen->MoveNext()) {
        Pruefen();
        const qint64 zeile = zeilen->IdxField(1).IntegerValue();
        const double vollsteuer = zeilen->IdxField(2).DoubleValue();
        const double reduziertesteuer = zeilen->IdxField(3).DoubleValue();
        if (erste || zeile != rechnung) {
            if (!erste && Zaehler) ++*Zaehler;
            erste = false;
            rechnung = zeile;
            const QString schnappschuss = zeilen->IdxField(4).StringValue();
            if (!schnappschuss.isEmpty()) {
                SchnappschussSummieren(schnappschuss, vollsteuer, reduziertesteuer,
                                       zeilen->IdxField(5).StringValue());
                continue;
            }
        }
        // An invoice without stored positions, or a group without any.
        if (zeilen->IdxField(14).IsNull()) continue;
        Hinzufuegen(Position::AusZeile(*zeilen, 6), vollsteuer, reduziertesteuer);
    }
    if (!erste && Zaehler) ++*Zaehler;
    if (mDatenbank.Error()) throw std::runtime_error(mDatenbank.ErrorMessage().toStdString());
}

void Positionsauswertung::SchnappschussSummieren(const QString& text, double vollsteuer,
                                                 double reduziertesteuer,
                                                 const QString& auftragsnummer) {
    // As a stored invoice loads its order: a copy that is no order document
    // gives way to the order stored under its number.
    XmlElement liste;
    try {
        const XmlDocument dokument(text);
        const XmlElement wurzel = dokument.DocumentElement();
        if (!wurzel.IsNull() && Merixmodul::XMLNameIst(wurzel, QStringLiteral("Auftragsklasse"))) {
            // The last list counts, as when the order reads itself.
            for (XmlNode kind = wurzel.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
                if (Merixmodul::XMLNameIst(kind, QStringLiteral("Positionsgruppenliste")))
                    liste = kind;
            if (liste.IsNull()) return;
            for (XmlNode gruppe = liste.FirstChild(); !gruppe.IsNull();
                 gruppe = gruppe.NextSibling()) {
                Pruefen();
                if (!Merixmodul::XMLNameIst(gruppe, QStringLiteral("Positionsgruppe"))) continue;
                for (XmlNode element = gruppe.FirstChild(); !element.IsNull();
                     element = element.NextSibling()) {
                    if (!Merixmodul::XMLNameIst(element, QStringLiteral("Position"))) continue;
                    const Dictionary<QString> a = Merixmodul::XMLKnotenLesen(element);
                    const auto wert = [&a](const char* name) {
                        return a.Find(QLatin1String(name));
                    };
                    Position p;
                    if (const QString* t = wert("Einzelpreis"))
                        p.Preis.Einzelpreis = Merixmodul::ZahlAusText(*t);
                    if (const QString* t = wert("Menge"))
                        p.Preis.Menge = Merixmodul::ZahlAusText(*t);
                    if (const QString* t = wert("Rabatt"))
                        p.Preis.Rabatt = Merixmodul::ZahlAusText(*t);
                    if (const QString* t = wert("Steuerklasse"))
                        p.Preis.Steuerklasse = quint8(Merixmodul::GanzzahlAusText(*t));
                    const QString* berechnen = wert("Berechnen");
                    p.Preis.Berechnen = !berechnen || Wahr(*berechnen);
                    if (const QString* t = wert("Artikel"))
                        p.Artikel = quint64(Merixmodul::GanzzahlAusText(*t));
                    if (const QString* t = wert("Statistikgruppe"))
                        p.Statistikgruppe = quint64(Merixmodul::GanzzahlAusText(*t));
                    for (XmlNode kind = element.FirstChild(); !kind.IsNull();
                         kind = kind.NextSibling())
                        if (Merixmodul::XMLNameIst(kind, QStringLiteral("DruckHist")))
                            p.DruckHist = Merixmodul::XMLTextwert(kind);
                    Hinzufuegen(p, vollsteuer, reduziertesteuer);
                }
            }
            return;
        }
    } catch (const XmlException&) {
    }
    GespeicherteSummieren(auftragsnummer, vollsteuer, reduziertesteuer);
}

void Positionsauswertung::GespeicherteSummieren(const QString& auftragsnummer, double vollsteuer,
                                                double reduziertesteuer) {
    if (auftragsnummer.isEmpty()) return;
    const auto zeilen = mDatenbank.SQLSelect(
        QStringLiteral("Select ") + kPositionsspalten +
            QStringLiteral(" from PosGruppen join Positionen on Positionen.GrpID = "
                           "PosGruppen.GrpID where PosGruppen.AufNummer = ? collate nocase and "
                           "+PosGruppen.AngID = 0 order by PosGruppen.GrpNummer, Positionen.PosNr"),
        {auftragsnummer});
    if (!zeilen) throw std::runtime_error(mDatenbank.ErrorMessage().toStdString());
    for (; !zeilen->AtEnd(); zeilen->MoveNext()) {
        Pruefen();
        Hinzufuegen(Position::AusZeile(*zeilen, 1), vollsteuer, reduziertesteuer);
    }
}

void Positionsauswertung::Hinzufuegen(const Position& p, double vollsteuer,
                                      double reduziertesteuer) {
    if (!p.Preis.Berechnen) return;
    const Positionsbetraege b =
        Merixmodul::PositionsbetraegeBerechnen(p.Preis, Steuersaetze{vollsteuer, reduziertesteuer});
    const double netto = b.GesamtpreisNettoRabattiert;
    const double steuer = p.Preis.Steuerklasse <= 1 ? (b.Steuersatz * netto) / 100 : 0;
    const double brutto = netto + steuer;

    const auto addieren = [&](Auswertungssummen& summen, quint64 schluessel, auto bezeichnung) {
        auto it = summen.find(schluessel);
        if (it == summen.end())
            it = summen.emplace(schluessel, Auswertungssummenklasse(bezeichnung())).first;
        it->second.AddValues(brutto, netto, steuer, false);
    };
    if (p.DruckHist.isEmpty()) {
        addieren(Artikelsummen, p.Artikel, [&] { return Artikelbezeichnung(p.Artikel); });
    } else {
        QString bezeichnung;
        const quint64 schluessel = Maschine(p.DruckHist, bezeichnung);
        addieren(Maschinensummen, schluessel, [&] { return bezeichnung; });
    }
    addieren(Warengruppensummen, p.Statistikgruppe, [&] { return Gruppenname(p.Statistikgruppe); });
}

quint64 Positionsauswertung::Maschine(const QString& kalkulation, QString& bezeichnung) {
    bezeichnung = kSonstige;
    const Kalkulationsart* art = nullptr;
    quint32 id = 0;
    try {
        const XmlDocument dokument(kalkulation);
        const XmlElement wurzel = dokument.DocumentElement();
        for (const Kalkulationsart& k : kKalkulationsarten)
            if (Merixmodul::XMLNameIst(wurzel, QLatin1String(k.Wurzel))) art = &k;
        if (!art) return 0;
        // The keys keep the low 32 bits of their whole part, as the models
        // read them.
        id = quint32(Maschinennummer(wurzel, QLatin1String(art->Maschinenattribut)));
    } catch (const XmlException&) {
        // A costing that does not read still counts, under "Sonstige".
        return 0;
    }
    if (id == 0) return 0;
    const quint64 schluessel = Maschinenschluessel(art->Art, id);
    if (const auto it = Maschinensummen.find(schluessel); it != Maschinensummen.end()) {
        bezeichnung = it->second.Bezeichnung;
        return schluessel;
    }
    bool gefunden = false;
    const QString name = Name(QLatin1String(art->Namensabfrage), id, gefunden);
    // A machine deleted since goes with the other positions of no machine.
    if (!gefunden) return 0;
    bezeichnung = name;
    return schluessel;
}

QString Positionsauswertung::Artikelbezeichnung(quint64 artikel) {
    if (artikel == 0) return kSonstige;
    bool gefunden = false;
    const QString name = Name(QStringLiteral("Select ArtBezeichnung from Artikel where ArtID = ?"),
                              artikel, gefunden);
    // The name a new article has: what an article deleted since shows.
    return gefunden ? name : QStringLiteral("NEU");
}

QString Positionsauswertung::Gruppenname(quint64 gruppe) {
    // The directory is shared with the event loop under its lock; before it
    // is loaded, the names come from this connection.
    if (const auto gruppen = Merixmodul::Statistikgruppenverzeichnis()) {
        const auto it = gruppen->constFind(qint64(gruppe));
        return it == gruppen->constEnd() ? QStringLiteral("Keine Zuordnung") : *it;
    }
    bool gefunden = false;
    const QString name = Name(
        QStringLiteral("Select stgName from Statistikgruppen where stgID = ?"), gruppe, gefunden);
    return gefunden ? name : QStringLiteral("Keine Zuordnung");
}

QString Positionsauswertung::Name(const QString& sql, quint64 id, bool& gefunden) {
    const auto zeilen = mDatenbank.SQLSelect(sql, {qint64(id)});
    if (!zeilen) throw std::runtime_error(mDatenbank.ErrorMessage().toStdString());
    gefunden = !zeilen->AtEnd();
    const QString name = gefunden ? zeilen->IdxField(1).StringValue() : QString();
    zeilen->Close();
    return name;
}

}  // namespace merix
