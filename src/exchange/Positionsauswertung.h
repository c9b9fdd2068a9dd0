#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <functional>

#include "exchange/Auswertungsmappe.h"
#include "exchange/Auswertungssummenklasse.h"

namespace merix {

class SQLiteDatabase;

// The invoiced positions of a period added up by product group, by machine
// and by article, read through the connection it is given and nothing else,
// so that it runs on a thread of its own: no record is built and no costing
// model, no group name is loaded through the program's connection.
//
// An invoice's positions are those of the order copy kept with it, or, when
// it keeps none (or one that does not read), those stored for its order. A
// charged position adds its net after discount (priced as the position
// prices itself) and the tax at the invoice's own rates, unrounded, to its
// product group and either to its machine (a position from a costing) or to
// its article.
class Positionsauswertung {
  public:
    Positionsauswertung(SQLiteDatabase& datenbank, Auswertungsmappe::Weiter weiter);

    // Told the number of invoices before the first one is added up.
    std::function<void(qint64 rechnungen)> Beginn;
    // Raised by one after each invoice.
    std::atomic<qint64>* Zaehler = nullptr;

    // Raises std::runtime_error when a query fails, and Abbruch when the
    // run is to stop.
    void Summieren(const QString& filterwort);

    Auswertungssummen Warengruppensummen;
    // By (kind of costing, machine id): the four kinds of machine number
    // their machines each on their own. Key 0 is "Sonstige".
    Auswertungssummen Maschinensummen;
    Auswertungssummen Artikelsummen;

    // The key of a machine of a kind: the toner machines under their own id.
    static quint64 Maschinenschluessel(int art, quint32 id) {
        return (quint64(art) << 32) | quint64(id);
    }

  private:
    struct Position;
    void Hinzufuegen(const Position& p, double vollsteuer, double reduziertesteuer);
    void SchnappschussSummieren(const QString& text, double vollsteuer, double reduziertesteuer,
                                const QString& auftragsnummer);
    void GespeicherteSummieren(const QString& auftragsnummer, double vollsteuer,
                               double reduziertesteuer);
    quint64 Maschine(const QString& kalkulation, QString& bezeichnung);
    QString Artikelbezeichnung(quint64 artikel);
    QString Gruppenname(quint64 gruppe);
    QString Name(const QString& sql, quint64 id, bool& gefunden);
    void Pruefen() const;

    SQLiteDatabase& mDatenbank;
    Auswertungsmappe::Weiter mWeiter;
};

}  // namespace merix
