#pragma once

#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>

#include "platform/gui/Steuerelementfeld.h"

class QWidget;

namespace merix {

class Beschriftung;
class Bevelknopf;
class Listenfeld;
class Textfeld;
class bbFileSelector;

// The settings page of the clients: the list is the working copy, with the
// name, database file and document folder of the client selected, written
// back when the window closes.
class Mandantenseite {
  public:
    // zeigen brings the page to the front, for a client the user is asked to
    // complete.
    Mandantenseite(QWidget* seite, Steuerelementfeld<Beschriftung>& beschriftungen,
                   std::function<void()> zeigen);
    Mandantenseite(const Mandantenseite&) = delete;
    Mandantenseite& operator=(const Mandantenseite&) = delete;

    Listenfeld* lbMandanten = nullptr;
    Bevelknopf* pbAddMandant = nullptr;
    Textfeld* tfMandantenname = nullptr;
    bbFileSelector* bbfsDatenbankdatei = nullptr;
    bbFileSelector* bbfsDokumentenordner = nullptr;

    // Stores the list unless it is as loaded. A client that lacks what it
    // needs is dropped or kept to be completed, as the user says: false
    // then, and false for a store that failed and has been reported.
    [[nodiscard]] bool MandantenSichern();

  private:
    std::function<void()> mZeigen;
    // The indexes of the clients the list was loaded with.
    QSet<qint64> mGespeicherteMandanten;
    QList<QStringList> mGeladeneMandanten;
    QList<qint64> mGeladeneIndizes;

    void lbMandanten_Open();
    void lbMandanten_Change();
    void bbfsDatenbankdatei_WertAenderung();
    void pbAddMandant_Action();
    // Asks what becomes of the client in the row, which lacks its database
    // file or its document folder: dropped from the list (true), or kept
    // with its values and shown on its page to be completed (false).
    bool UnvollstaendigenMandantenVerwerfen(int zeile, bool ohneDatei, bool ohneOrdner);
};

}  // namespace merix
