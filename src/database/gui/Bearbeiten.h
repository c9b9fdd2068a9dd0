#pragma once

#include <QString>
#include <QtGlobal>

// Opening a record for editing: at most one editor window per stored record.
// An opener first looks through the open windows, front to back, for an editor
// of the record's kind whose record has the key now and brings the first one
// found to the front, unsaved changes and all; only when there is none does it
// open a new editor with the key, which loads the record itself. A request for
// a copy always opens a new editor. The editor classes come from the
// Editorregister; the openers keep no list of their own, so editors that other
// windows open directly are found as well.
namespace merix::Merixmodul {

// Id 0 is a new offer: every such request opens another empty editor.
void AngebotBearbeiten(quint64 id, bool duplikat);
// The empty number is a new order (customer): an open editor of a new order
// (customer) not yet numbered is brought to the front instead.
void AuftragBearbeiten(const QString& nummer, bool duplikat);
// A new order editor for a new, unsaved order made from the stored offer;
// every request opens another one. Nothing while the order editor class
// makes no order from an offer (AuftragAusAngebotMoeglich).
void AuftragAusAngebotBearbeiten(quint64 angebotsID);
bool AuftragAusAngebotMoeglich();
void KundeBearbeiten(const QString& nummer, bool duplikat);
// Invoices are made from orders, never here: the editor loads the stored
// invoice.
void RechnungBearbeiten(const QString& nummer);
void ArtikelBearbeiten(quint64 id);
// Id 0 is a new press: an open editor of a new press of the same kind not yet
// stored is brought to the front instead.
void MaschineBearbeiten(qint64 id);
void IndigoBearbeiten(qint64 id);
void OffsetmaschineBearbeiten(qint64 id);
void LfpBearbeiten(qint64 id);

}  // namespace merix::Merixmodul
