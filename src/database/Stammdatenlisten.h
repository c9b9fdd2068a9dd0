#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

// The reads of the master-data windows, pop-ups and menus: one query each on
// the client database, in the order the window shows. A list is nothing when
// there is no client database or its query failed, also half-way through the
// rows, so that a window never takes a failed read for an empty table; the
// windows that read them show what they had or an empty list.
namespace merix::Merixmodul {

// One machine of the four machine tables; Typ is "Toner", "Indigo", "LFP" or
// "Offset".
struct Maschineneintrag {
    qint64 ID = 0;
    QString Typ;
    QString Name;
};
// Every machine, ordered by name byte by byte.
std::optional<std::vector<Maschineneintrag>> Maschinenliste();

// A machine looked up by key: Gelesen is false when the query failed, Name
// empty when no row has the key.
struct Maschinenfund {
    bool Gelesen = false;
    std::optional<QString> Name;
};
Maschinenfund MaschineNachSchluessel(const QString& tabelle, const QString& schluesselspalte,
                                     const QString& namensspalte, qint64 id);

struct Offsetfarbeintrag {
    qint64 ID = 0;
    QString Name;
    double Preis = 0;
    // NULL stays apart from 0.
    std::optional<double> Menge;
    QString Grundfarbe;
};
// The offset inks by name.
std::optional<std::vector<Offsetfarbeintrag>> Offsetfarben();

struct Indigofarbeintrag {
    qint64 ID = 0;
    QString Name;
    double Preis = 0;
    QString Volldrucke;
    bool DoubleImp = false;
    QString Grundfarbe;
    QString Minimum;
    QString Vorrat;
};
// The digital-press inks by name.
std::optional<std::vector<Indigofarbeintrag>> Indigofarben();
// The key of a digital-press ink of that base colour ("C", "M", "Y", "K",
// letter case of A to Z aside); nothing when none has it or the query failed.
std::optional<quint64> IndigoGrundfarbe(const QString& grundfarbe);

struct Papiereintrag {
    qint64 ID = 0;
    QString Name;
    QString Grammatur;
    double Breite = 0;
    double Hoehe = 0;
    QString Menge;
    double Preis = 0;
    bool Vollpack = false;
    QString Gruppe;
    bool Rolle = false;
};
// The paper catalogue by name, grammage, width and height.
std::optional<std::vector<Papiereintrag>> Papierliste();
// The paper groups, each once, sorted.
std::optional<QStringList> Papiergruppen();

// A paper as the costing windows' paper choice lists it.
struct Papierwahl {
    qint64 ID = 0;
    QString Gruppe;
    QString Name;
    qint64 Grammatur = 0;
    double Breite = 0;
    double Hoehe = 0;
};
// Every paper in stored order, or only the roll papers.
std::optional<std::vector<Papierwahl>> Papierauswahl(bool mitBogenware);

struct Formateintrag {
    qint64 ID = 0;
    QString Name;
    double Breite = 0;
    double Hoehe = 0;
};
// The sheet formats by name, height and width.
std::optional<std::vector<Formateintrag>> Formatliste();
// A format as the costing windows offer it for the end size: the sizes as
// stored texts.
struct Endformat {
    QString Name;
    QString Breite;
    QString Hoehe;
};
// The sheet formats by name.
std::optional<std::vector<Endformat>> Endformate();

// The article group names, each once, sorted; a missing name is empty.
std::optional<QStringList> Artikelgruppennamen();
// The same for the article list's folders: NULL and the empty text are one
// group there, which sorts first.
std::optional<QStringList> Artikelgruppenordner();
struct Artikeleintrag {
    qint64 ID = 0;
    QString Bezeichnung;
};
// The group's own articles by name: "%" and "_" in its name are plain
// characters; the empty name is the group of articles without one (NULL or
// empty).
std::optional<std::vector<Artikeleintrag>> ArtikelDerGruppe(const QString& gruppe);
// Whether a discount applies to the article; true for no article (0), for an
// unknown one and when the query failed.
bool ArtikelRabattierbar(quint64 artikel);

}  // namespace merix::Merixmodul
