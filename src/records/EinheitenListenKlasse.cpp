/*
 * Holds the client's units in memory between one load from the settings and the next save, and
 * answers lookups and number formatting from them. The getters and setters by id go through
 * Einheit() and so through FindIndexForID(), which settles what an unknown id means. Changes touch
 * only the vector until SaveToDatabase() writes the whole list as one XML text.
 */
#include "records/EinheitenListenKlasse.h"

#include <QCollator>
#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

const QString kSchluessel = QStringLiteral("Einheitengesamtliste");
const QString kWurzelname = QStringLiteral("Einheitenliste");

// What a unit that does not exist answers: the values of a new unit.
const EinheitenKlasse& Keine() {
    // One shared constant, so the getters can bind a reference to it whether or not a unit was
    // found.
    static const EinheitenKlasse keine;
    return keine;
}

QString Zahlenmuster(qint64 kommastellen) {
    if (kommastellen == -1) return QStringLiteral("-###,###,##0.#####");
    QString muster = QStringLiteral("###,###,###,##0");
    // The decimals are appended as fixed zeros: 2 gives "###,###,###,##0.00", while 0 or -3 adds
    // nothing and 15 is cut to 12.
    if (kommastellen >= 1) muster += u'.' + QString(int(std::min<qint64>(kommastellen, 12)), u'0');
    return muster;
}

}  // namespace

EinheitenListenKlasse::EinheitenListenKlasse() {
    LoadFromDatabase();
}

qint64 EinheitenListenKlasse::CreateNew() {
    // The new id follows the last unit in list order, so a list ending in id 7 gives 8.
    const qint64 id = Einheiten.empty() ? 1 : Einheiten.back().ID + 1;
    Einheiten.emplace_back(id);
    return id;
}

qint64 EinheitenListenKlasse::FindIndexForID(qint64 id) const {
    if (Einheiten.empty()) return -1;
    const auto gefunden = std::find_if(Einheiten.begin(), Einheiten.end(),
                                       [id](const EinheitenKlasse& e) { return e.ID == id; });
    // The fallback to index 0 is valid because the empty list has already returned -1; callers
    // therefore need to test only for a negative index.
    return gefunden == Einheiten.end() ? 0 : gefunden - Einheiten.begin();
}

const EinheitenKlasse* EinheitenListenKlasse::Einheit(qint64 id) const {
    const qint64 index = FindIndexForID(id);
    // The pointer leads into the vector, so it must not be kept across anything that adds or
    // removes units, such as CreateNew().
    return index < 0 ? nullptr : &Einheiten[std::size_t(index)];
}

EinheitenKlasse* EinheitenListenKlasse::Einheit(qint64 id) {
    const qint64 index = FindIndexForID(id);
    return index < 0 ? nullptr : &Einheiten[std::size_t(index)];
}

QString EinheitenListenKlasse::Formatted(double value, qint64 id) const {
    QString text = Format(value, Zahlenmuster(Kommastellen(id)));
    // Optional decimals can leave a bare separator behind: 3 with -1 decimals may come out as "3,"
    // and is cut to "3".
    if (text.endsWith(u',') || text.endsWith(u'.')) text.chop(1);
    return text;
}

QString EinheitenListenKlasse::FormattedWithUnit(double value, qint64 id) const {
    // The word follows the exact value, not the shown text: 1.2 with 0 decimals shows "1" but
    // takes the plural word.
    return Formatted(value, id) + u' ' + SelectedUnit(value, id);
}

qint64 EinheitenListenKlasse::GetIDForWord(const QString& word) const {
    if (Einheiten.empty()) return 0;
    for (const EinheitenKlasse& einheit : Einheiten) {
        if (einheit.Singular.compare(word, Qt::CaseInsensitive) == 0) {
            // Id 0 also means "no units" to the caller, so a match carrying it ends the search and
            // falls through to the first unit's id.
            if (einheit.ID != 0) return einheit.ID;
            break;
        }
    }
    return Einheiten.front().ID;
}

std::vector<EinheitenListenKlasse::Auswahl> EinheitenListenKlasse::Werteliste() const {
    std::vector<Auswahl> liste;
    liste.reserve(Einheiten.size());
    for (const EinheitenKlasse& einheit : Einheiten)
        liste.push_back({einheit.Singular, einheit.ID});
    // The regional collation puts "Überweisung" among the U's; equal words
    // keep the order of the list.
    QCollator sortierung;
    sortierung.setCaseSensitivity(Qt::CaseInsensitive);
    // The comparison ignores letter case, so "Stück" and "stück" count as equal; the stable sort
    // is what keeps those two in list order.
    std::stable_sort(liste.begin(), liste.end(), [&sortierung](const Auswahl& a, const Auswahl& b) {
        return sortierung.compare(a.Wort, b.Wort) < 0;
    });
    return liste;
}

qint64 EinheitenListenKlasse::Kommastellen(qint64 id) const {
    const EinheitenKlasse* einheit = Einheit(id);
    return (einheit ? *einheit : Keine()).Kommastellen;
}

void EinheitenListenKlasse::SetKommastellen(qint64 id, qint64 value) {
    // An unknown id changes the first unit, as the lookup resolves to it; only an empty list makes
    // this do nothing.
    if (EinheitenKlasse* einheit = Einheit(id)) einheit->Kommastellen = value;
}

QString EinheitenListenKlasse::Plural(qint64 id) const {
    const EinheitenKlasse* einheit = Einheit(id);
    return (einheit ? *einheit : Keine()).Plural;
}

void EinheitenListenKlasse::SetPlural(qint64 id, const QString& value) {
    if (EinheitenKlasse* einheit = Einheit(id)) einheit->Plural = value;
}

QString EinheitenListenKlasse::Singular(qint64 id) const {
    const EinheitenKlasse* einheit = Einheit(id);
    return (einheit ? *einheit : Keine()).Singular;
}

void EinheitenListenKlasse::SetSingular(qint64 id, const QString& value) {
    if (EinheitenKlasse* einheit = Einheit(id)) einheit->Singular = value;
}

QString EinheitenListenKlasse::SelectedUnit(double value, qint64 id) const {
    return value == 1.0 ? Singular(id) : Plural(id);
}

void EinheitenListenKlasse::LoadFromDatabase() {
    // Cleared before anything can fail, so each early return below leaves an empty list rather
    // than the units of the previous load.
    Einheiten.clear();
    const QString text = Prefs::PrefGetString(kSchluessel, QString(), true, false);
    if (text.isEmpty()) return;
    XmlDocument dokument;
    try {
        dokument.LoadXml(text);
    } catch (const XmlException& fehler) {
        // The start-up goes on without units rather than ending here; the
        // stored text stays as it is until the list is saved again.
        Dialogs::Current().MsgBox(
            QStringLiteral("Die gespeicherte Einheitenliste ist beschädigt und kann nicht gelesen "
                           "werden (%1). Es stehen keine Einheiten zur Verfügung.")
                .arg(fehler.Message()));
        return;
    }
    const XmlNode wurzel = dokument.DocumentElement();
    if (wurzel.Name().compare(kWurzelname, Qt::CaseInsensitive) != 0) return;
    // Stored order is kept because it carries meaning: the first unit is the fallback for unknown
    // ids, and the last one sets the next new id.
    for (qint64 i = 0; i < wurzel.ChildCount(); ++i) Einheiten.emplace_back(wurzel.Child(i));
}

bool EinheitenListenKlasse::SaveToDatabase() const {
    return Prefs::PrefStore(kSchluessel, true, false, XML().ToString());
}

XmlDocument EinheitenListenKlasse::XML() const {
    XmlDocument dokument;
    XmlElement wurzel = dokument.AppendElement(kWurzelname);
    // Each unit builds a document of its own, so its root is copied into this one; that temporary
    // document is gone after the statement.
    for (const EinheitenKlasse& einheit : Einheiten)
        wurzel.AppendCopy(einheit.XML().DocumentElement());
    return dokument;
}

}  // namespace merix
