#pragma once

#include <QString>
#include <QtGlobal>

// The record locks and the error reset of a shared database. The program works
// on a local client database with one user, so there is nothing to lock or to
// reset: the editors and lists call these where a shared database would need
// them, and they return at once.
namespace merix::Merixmodul {

inline void AngebotEntsperren(quint64 /*id*/) {}
inline void AuftragEntsperren(const QString& /*nummer*/) {}
inline void KundeEntsperren(const QString& /*nummer*/) {}
inline void FehlerZuruecksetzen() {}

}  // namespace merix::Merixmodul
