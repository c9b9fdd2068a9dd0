/*
 * Works out which columns a list shows and in what form, and keeps the user's choices as
 * preferences. Oeffnen comes first, since it fills the known fields and the column text SB;
 * Basiseinstellungen then turns SB into the displayed columns and starts afresh on each call.
 * Spaltenkonfiguration goes the other way, and Schliessen stores its result along with look,
 * filter and sort order.
 */
#include "lists/Listenkonfiguration.h"

#include <cmath>

#include "database/Wertehilfen.h"
#include "lists/Spaltenbelegung.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

const QString kAktfeldliste = QStringLiteral("Aktfeldliste");
const QString kOptik = QStringLiteral("Optik");
const QString kSortierung = QStringLiteral("Sortierung");
const QString kFilter = QStringLiteral("Filter");

// Every list preference is global and private: each client database keeps
// its own list settings.
QString Lesen(const QString& schluessel, const QString& vorgabe) {
    return Prefs::PrefGetString(schluessel, vorgabe, true, true);
}
void Schreiben(const QString& schluessel, const QString& wert) {
    Prefs::PrefSetString(schluessel, true, true, wert);
}

}  // namespace

void Listenkonfiguration::Oeffnen() {
    Aufbauen();
    SB = Merixmodul::TabsErsetzen(Lesen(mPrefskennung + kAktfeldliste, QString()));
    if (SB.isEmpty()) SB = Standardbelegung;
    OptikText = Lesen(mPrefskennung + kOptik, QString());
    SortierText = Lesen(mPrefskennung + kSortierung, QStringLiteral("0,0"));
    FilterText = Lesen(mPrefskennung + kFilter, QString());
}

void Listenkonfiguration::Aufbauen() {
    const QStringList tabellen = Tabellenliste.split(u'|');
    Haupttabelle = tabellen.value(0);
    HauptIndexfeld = tabellen.value(1);

    Felderdict.Clear();
    for (const QString& eintrag : Feldliste.split(u';')) {
        Listenspaltenklasse spalte(eintrag);
        // Copied before the move below, which may leave the object's own name empty.
        const QString name = spalte.Feldname;
        // A later entry of the same name replaces the earlier one entirely.
        Felderdict.Remove(name);
        Felderdict.SetValue(name, std::move(spalte));
    }
    // Has to follow the loop, because it keeps only captions whose field is already in Felderdict.
    BuildFilterdict(Filtermoeglichkeiten);
}

void Listenkonfiguration::BuildFilterdict(const QString& text) {
    Filterdict.Clear();
    // Splitting an empty text would give one empty entry, not none.
    if (text.isEmpty()) return;
    for (const QString& eintrag : text.split(u';')) {
        const QStringList teile = eintrag.split(u'|');
        if (Felderdict.HasKey(teile.value(0))) Filterdict.SetValue(teile.value(0), teile.value(1));
    }
}

// The five lists run parallel to AktivFelderdict: index k means the same column in each, so an
// accepted entry must append to all of them.
void Listenkonfiguration::Basiseinstellungen() {
    AktivFelderdict.Clear();
    Formateliste.clear();
    Typenliste.clear();
    Spaltentitel.clear();
    Spaltenbreiten.clear();
    Ausrichtungen.clear();
    for (const Spaltenbelegung::Eintrag& eintrag : Spaltenbelegung::Lesen(SB)) {
        const Listenspaltenklasse* feld = Felderdict.Find(eintrag.Feldname);
        // A field named twice would give two columns under one key; the
        // per-column lists must stay as long as the dictionary.
        if (!feld || AktivFelderdict.HasKey(feld->Feldname)) continue;
        // Key, expression, title and type come from the known field; only width, format and
        // alignment are taken from the stored entry.
        AktivFelderdict.SetValue(feld->Feldname, feld->Spaltenausdruck());
        Spaltentitel.append(feld->FeldTitel);
        Spaltenbreiten.append(eintrag.Breite);
        Formateliste.append(eintrag.Format);
        Typenliste.append(feld->FeldTyp);
        Ausrichtungen.append(int(Merixmodul::GanzzahlAusText(eintrag.Ausrichtung)));
    }
}

// Pairs by position: in "4*,1*" the second width belongs to the second displayed column. Where a
// list is too short, the width is stored empty and the alignment as 0.
QString Listenkonfiguration::Spaltenkonfiguration(const QString& breitenText,
                                                  const QList<int>& ausrichtungen) const {
    const QStringList breiten = breitenText.split(u',');
    QList<Spaltenbelegung::Eintrag> eintraege;
    for (qsizetype k = 0; k < AktivFelderdict.Count(); ++k)
        eintraege.append({AktivFelderdict.Key(k), breiten.value(k), Formateliste.value(k),
                          QString::number(ausrichtungen.value(k))});
    return Spaltenbelegung::Schreiben(eintraege);
}

// SB stays as it was; the stored columns take effect at the next Oeffnen.
void Listenkonfiguration::Schliessen(const QString& breitenText, const QList<int>& ausrichtungen,
                                     const QString& optik, const QString& filter,
                                     const Listensortierung& sortierung) const {
    Schreiben(mPrefskennung + kAktfeldliste, Spaltenkonfiguration(breitenText, ausrichtungen));
    Schreiben(mPrefskennung + kOptik, optik);
    Schreiben(mPrefskennung + kFilter, filter);
    Schreiben(mPrefskennung + kSortierung, SortierungsText(sortierung));
}

// With five columns, "2,-7" gives column 2 descending, "3" column 3 without a direction, and "7,1"
// column 0 ascending.
Listensortierung Listenkonfiguration::SortierungAusText(const QString& text, int spaltenzahl) {
    const qsizetype komma = text.indexOf(u',');
    const double spalte = Val(text.left(komma < 0 ? text.size() : komma));
    if (spalte < spaltenzahl && spalte > -1) {
        const double richtung = komma < 0 ? 0 : Val(text.mid(komma + 1));
        // The direction is clamped before the cast, so a huge stored number cannot overflow int;
        // the test above has already bounded the column.
        return {int(std::trunc(spalte)), int(std::clamp(std::trunc(richtung), -1.0, 1.0))};
    }
    return {0, 1};
}

QString Listenkonfiguration::SortierungsText(const Listensortierung& sortierung) {
    return QString::number(sortierung.Spalte) + u',' + QString::number(sortierung.Richtung);
}

}  // namespace merix
