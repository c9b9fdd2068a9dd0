/*
 * Maps drag types to MIME types and back by a fixed prefix.
 */
#include "platform/gui/Ziehtypen.h"

namespace merix::Ziehtypen {

namespace {

const QString kPraefix = QStringLiteral("application/x-merix-");

}  // namespace

QStringList Alle() {
    return {kKalkulation, kArtikel, kGruppe, kNeueGruppe, kKunde, kLieferanschrift, kImportfeld};
}

QString MimeTyp(const QString& typ) {
    return kPraefix + typ;
}

QString Typ(const QString& mimeTyp) {
    // The rest after the prefix is not checked against Alle(); the bare prefix gives an empty
    // text.
    return mimeTyp.startsWith(kPraefix) ? mimeTyp.mid(kPraefix.size()) : QString();
}

}  // namespace merix::Ziehtypen
