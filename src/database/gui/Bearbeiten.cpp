/*
 * Opens the editor window for a record, or brings forward the one already showing it. The public
 * functions pick the kind of editor and the form of the key, then either search the open windows
 * first or go straight to a new one for copies. What an editor class can do comes from
 * Editorregister: its functions give a window's key and create new editors, and a kind without
 * them opens nothing.
 */
#include "database/gui/Bearbeiten.h"

#include <QPointer>

#include "database/gui/Editorregister.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"

namespace merix::Merixmodul {

namespace {

using Schluessel = Editorregister::Schluessel;

// The frontmost editor of the kind whose record has the key now.
Fenster* Suchen(Editorart art, const Schluessel& schluessel) {
    const Editorregister::Editorklasse* klasse = Editorregister::Klasse(art);
    if (!klasse || !klasse->SchluesselVon) return nullptr;
    const auto schluesselVon = klasse->SchluesselVon;
    for (Fenster* fenster : Fensterliste::Alle()) {
        // The key is asked of the window at each search, not remembered from its opening, so a
        // record that got its key in the meantime is found under it. Windows that give no key are
        // passed over.
        const std::optional<Schluessel> gehalten = schluesselVon(fenster);
        if (gehalten && Editorregister::Gleich(*gehalten, schluessel)) return fenster;
    }
    return nullptr;
}

Fenster* NeuOeffnen(Editorart art, const Schluessel& schluessel, bool duplikat) {
    const Editorregister::Editorklasse* klasse = Editorregister::Klasse(art);
    if (!klasse || !klasse->Erzeugen) return nullptr;
    // A copy: the new editor may register its class anew.
    const auto erzeugen = klasse->Erzeugen;
    Fenster* neu = erzeugen(schluessel, duplikat);
    // The creating function may return no window; that null is passed on to the caller.
    if (neu) neu->Oeffnen();
    return neu;
}

Fenster* SuchenOderOeffnen(Editorart art, const Schluessel& schluessel) {
    if (Fenster* offen = Suchen(art, schluessel)) {
        offen->Show();
        return offen;
    }
    return NeuOeffnen(art, schluessel, false);
}

// Offers and articles have unsigned ids; the register keeps every id in the
// same 64 bits.
Schluessel ID(quint64 id) {
    // An id above the signed range turns negative but stays distinct, and searching and opening
    // both convert it this way, so they agree.
    return static_cast<qint64>(id);
}

}  // namespace

void AngebotBearbeiten(quint64 id, bool duplikat) {
    // Id 0 skips the search like a copy does; otherwise an open editor whose key is 0 would come
    // forward instead of a new one.
    if (duplikat || id == 0)
        NeuOeffnen(Editorart::Angebot, ID(id), duplikat);
    else
        SuchenOderOeffnen(Editorart::Angebot, ID(id));
}

void AuftragBearbeiten(const QString& nummer, bool duplikat) {
    if (duplikat)
        NeuOeffnen(Editorart::AktAuftrag, nummer, true);
    else
        SuchenOderOeffnen(Editorart::AktAuftrag, nummer);
}

void AuftragAusAngebotBearbeiten(quint64 angebotsID) {
    // This check also covers the next statement, which uses the class and its AusAngebot without
    // testing either.
    if (!AuftragAusAngebotMoeglich()) return;
    // A copy: the new editor may register its class anew.
    const auto ausAngebot = Editorregister::Klasse(Editorart::AktAuftrag)->AusAngebot;
    if (Fenster* neu = ausAngebot(angebotsID)) neu->Oeffnen();
}

bool AuftragAusAngebotMoeglich() {
    const Editorregister::Editorklasse* klasse = Editorregister::Klasse(Editorart::AktAuftrag);
    return klasse && klasse->AusAngebot;
}

void KundeBearbeiten(const QString& nummer, bool duplikat) {
    // The QPointer turns null if the window is destroyed while it opens, and the Show below is
    // then skipped.
    const QPointer<Fenster> editor = duplikat ? NeuOeffnen(Editorart::Kunde, nummer, true)
                                              : SuchenOderOeffnen(Editorart::Kunde, nummer);
    if (editor) editor->Show();
}

void RechnungBearbeiten(const QString& nummer) {
    SuchenOderOeffnen(Editorart::Rechnung, nummer);
}

void ArtikelBearbeiten(quint64 id) {
    SuchenOderOeffnen(Editorart::Artikel, ID(id));
}

// Machine ids are signed already and go into the key unconverted, unlike those of offers and
// articles.
void MaschineBearbeiten(qint64 id) {
    SuchenOderOeffnen(Editorart::Maschine, id);
}

void IndigoBearbeiten(qint64 id) {
    SuchenOderOeffnen(Editorart::Indigo, id);
}

void OffsetmaschineBearbeiten(qint64 id) {
    SuchenOderOeffnen(Editorart::Offsetmaschine, id);
}

void LfpBearbeiten(qint64 id) {
    SuchenOderOeffnen(Editorart::Lfp, id);
}

}  // namespace merix::Merixmodul
