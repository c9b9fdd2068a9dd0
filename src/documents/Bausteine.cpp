#include "documents/Bausteine.h"

#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"

namespace merix::Merixmodul {

namespace {

const QString kSchluessel =
    QStringLiteral("BauTyp like ? escape '\\' and BauKennung like ? escape '\\'");

}  // namespace

XmlDocument BausteinLesen(const QString& typ, const QString& kennung, const QString& was) {
    bool unlesbar = false;
    return BausteinLesen(typ, kennung, was, unlesbar);
}

XmlDocument BausteinLesen(const QString& typ, const QString& kennung, const QString& was,
                          bool& unlesbar) {
    unlesbar = false;
    SQLiteDatabase& datenbank = OffeneDatenbank();
    const auto satz =
        datenbank.SQLSelect(QStringLiteral("Select BauInhalt from Bausteine where ") + kSchluessel,
                            {LikeLiteral(typ), LikeLiteral(kennung)});
    if (datenbank.Error()) {
        DatenbankFehlerMelden();
        unlesbar = true;
    }
    if (!satz || satz->AtEnd()) return XmlDocument::Null();
    const QString text = FeldTextUTF8(satz->IdxField(1));
    satz->Close();
    try {
        return XmlDocument(text);
    } catch (const XmlException& fehler) {
        Dialogs::Current().MsgBox(
            QStringLiteral("%1 kann nicht gelesen werden: %2").arg(was, fehler.Message()));
        unlesbar = true;
        return XmlDocument::Null();
    }
}

bool BausteinVorhanden(const QString& typ, const QString& kennung) {
    SQLiteDatabase& datenbank = OffeneDatenbank();
    const QVariant anzahl =
        datenbank.SelectValue(QStringLiteral("Select count(*) from Bausteine where ") + kSchluessel,
                              {LikeLiteral(typ), LikeLiteral(kennung)});
    if (datenbank.Error()) {
        DatenbankFehlerMelden();
        return true;
    }
    return anzahl.toLongLong() > 0;
}

bool BausteinLoeschen(const QString& typ, const QString& kennung) {
    return OffeneDatenbank().SQLExecute(
        QStringLiteral("Delete from Bausteine where ") + kSchluessel,
        {LikeLiteral(typ), LikeLiteral(kennung)});
}

bool BausteinSchreiben(const QString& typ, const QString& kennung, const QString& inhalt) {
    if (!BausteinLoeschen(typ, kennung)) return false;
    SQLiteDatabase& datenbank = OffeneDatenbank();
    DatabaseRecord zeile;
    zeile.Column(QStringLiteral("BauTyp"), typ);
    zeile.Column(QStringLiteral("BauKennung"), kennung);
    zeile.Column(QStringLiteral("BauInhalt"), inhalt);
    return datenbank.InsertRecord(QStringLiteral("Bausteine"), zeile);
}

bool BausteinSpeichern(const QString& typ, const QString& kennung, const QString& inhalt) {
    return Arbeitseinheit([&] { return BausteinSchreiben(typ, kennung, inhalt); });
}

}  // namespace merix::Merixmodul
