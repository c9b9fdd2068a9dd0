#pragma once

#include <QString>
#include <QtGlobal>

namespace merix {

// The header an offer, an order and an invoice share: what the document is
// called, whom it goes to, the notes and the product group its positions
// are priced in. A copy: an editor reads it, changes one field and hands it
// back, and the document takes only the fields that differ from what it
// holds, each through its own setter, so that an edited field changes
// nothing else (a new customer still brings its own contact).
struct Dokumentkopf {
    QString Titel;
    QString Kunde;
    quint64 Ansprechpartner = 0;
    QString Bemerkungen;
    QString Rechnungsadresse;
    quint64 Statistikgruppe = 0;

    bool operator==(const Dokumentkopf&) const = default;

    // The header of an offer or an order, read through its getters.
    template <class Dokument>
    static Dokumentkopf Von(const Dokument& dokument) {
        return {dokument.Titel(),
                dokument.Kunde(),
                dokument.Ansprechpartner(),
                dokument.Bemerkungen(),
                dokument.Rechnungsadresse(),
                dokument.Statistikgruppe()};
    }

    // Hands the fields of this header that differ from the document's to
    // its setters.
    template <class Dokument>
    void Uebertragen(Dokument& dokument) const {
        const Dokumentkopf alt = Von(dokument);
        if (Titel != alt.Titel) dokument.SetTitel(Titel);
        if (Kunde != alt.Kunde) dokument.SetKunde(Kunde);
        if (Ansprechpartner != alt.Ansprechpartner) dokument.SetAnsprechpartner(Ansprechpartner);
        if (Bemerkungen != alt.Bemerkungen) dokument.SetBemerkungen(Bemerkungen);
        if (Rechnungsadresse != alt.Rechnungsadresse)
            dokument.SetRechnungsadresse(Rechnungsadresse);
        if (Statistikgruppe != alt.Statistikgruppe) dokument.SetStatistikgruppe(Statistikgruppe);
    }
};

}  // namespace merix
