#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "lists/Filterbedingungen.h"
#include "lists/Filterzeilenzustand.h"
#include "lists/Listenabfrage.h"
#include "platform/Xml.h"
#include "platform/gui/Steuerelement.h"

namespace merix {

class Beschriftung;
class Bevelknopf;
class Filterzeilenwirt;
class Kontrollkaestchen;
class Menueeintrag;
class Popupmenue;
class Seitenfeld;
class Textfeld;

// The filter row of the SQL lists and of the stored-filter editor: a menu
// button that chooses a column of the list, a stored combined filter or no
// filter, and a page of operator and value controls for the chosen column's
// type. It keeps the condition that results in Aktfilter and raises
// Filterchange, synchronously, each time that condition really changes.
//
// The row is 528 × 24 at its design size; a wider row widens the button and
// keeps the value page at its right edge.
class ccFilterzeile : public QWidget, public Steuerelement {
    Q_OBJECT
  public:
    explicit ccFilterzeile(QWidget* parent = nullptr);
    ~ccFilterzeile() override;

    // The row's current condition; empty when it filters nothing.
    const Listenfilter& Aktfilter() const { return mAktfilter; }
    // The stored combined filter while the row filters by one, else null.
    XmlDocument Filterbeschreibung() const { return mFilterbeschreibung; }
    // The owning list. A list leaves it unset (the row finds the list it sits
    // in when it builds its menu); another host sets it first.
    Filterzeilenwirt* Uebergeordnet = nullptr;

    // Raised when Aktfilter changed; the list reloads its rows here.
    std::function<void()> Filterchange;

    // The "Filter verwalten..." entry shows the management of the stored
    // filters through this hook; without it the entry is not offered.
    using Filterverwaltung = std::function<void(Filterzeilenwirt& liste)>;
    static void FilterverwaltungInstallieren(Filterverwaltung verwaltung);

    // Shows the caption and the page that fit the current filter, then
    // computes the condition.
    void Anzeigesetzen();
    // Builds the filter menu anew from the list, then computes the
    // condition. The list passes false, the stored-filter editor true; the
    // menu is the same for both.
    void BuildFiltermenue(bool editor);
    // The same with the list's stored filters read already: a host of
    // several rows reads them once for all.
    void BuildFiltermenue(bool editor,
                          const QList<Filterbedingungen::GespeicherterFilter>& gespeicherte);
    // The stored combined filters of the row's list, as its menu offers them.
    QList<Filterbedingungen::GespeicherterFilter> GespeicherteFilter();
    void CalculateFilter();
    // The row's filter as XML text; empty for no filter.
    QString Definition() const;
    // Clears the row and restores it from the text; the empty text leaves it
    // without a filter and ignoring its controls until the next menu choice.
    void SetDefinition(const QString& text);
    XmlDocument Filterwert() const;
    Listenfilter GetFilterKlammer(const XmlNode& element) const;
    void PartRead(const XmlNode& element);
    bool bbFiltersteuerung_MouseDown(int x, int y);

    // What the row shows, as the GUI-free conditions take it.
    Filterzeilenzustand Zustand() const;
    // The root of the filter menu, or nullptr before the first build.
    Menueeintrag* Filtermenue() const { return mFiltermenue.get(); }
    qint64 Filterungstyp() const { return mFilterungstyp; }
    bool UserEdits() const { return mUserEdits; }

    Bevelknopf* bbFiltersteuerung;
    Seitenfeld* ppFilterwerte;
    Popupmenue* pmZahlOperator;
    Textfeld* efZahlenwert;
    Popupmenue* pmStringOperator;
    Textfeld* efStringkonstante;
    Kontrollkaestchen* cbnicht;
    Popupmenue* pmEnumOperator;
    Popupmenue* pmEnumAuswahl;
    Popupmenue* pmBoolean;
    Textfeld* efTag;
    Textfeld* efMonat;
    Textfeld* efJahr;
    Popupmenue* pmDatumsoperator;
    Beschriftung* StaticText1;
    Beschriftung* StaticText2;
    Beschriftung* StaticText3;

  private:
    // The one handler behind every value control.
    void Wertaenderung();
    // Anzeigesetzen in its two pieces: the page set-up, and the closing step
    // that computes the condition.
    void Seiteeinrichten();
    void Abschliessen();
    void Leeren();
    void Keinfilter();
    void Wiederherstellen(const Filterbedingungen::Wiederherstellung& w);
    Popupmenue* Operatorfeld(int seite) const;
    const Dictionary<Listenspaltenklasse>& Felder() const;
    // The row's list, found among its parents when unset.
    Filterzeilenwirt& Liste();

    Listenfilter mAktfilter;
    Listenfilter mOldFilter;
    // The last refusal the user was told of, so that it is not repeated.
    QString mGemeldet;
    XmlDocument mFilterbeschreibung = XmlDocument::Null();
    std::optional<Listenspaltenklasse> mFilterfeld;
    qint64 mFilterungstyp = 0;
    std::unique_ptr<Menueeintrag> mFiltermenue;
    bool mUserEdits = true;
};

}  // namespace merix
