/*
 * Reads, replaces and deletes XML blocks in the table Bausteine and derives the names of the group
 * displays from their keys. Reading, checking and deleting a single block share one where clause.
 * A write is a delete followed by an insert inside the caller's unit of work; the Speichern
 * functions and GruppendarstellungLoeschen open that unit themselves through Arbeitseinheit.
 * Reading tells the user about a failure and then goes on with a null document.
 */
#include "documents/Bausteine.h"

#include <QSet>
#include <algorithm>

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

namespace {

// Takes two arguments, type before key, each through LikeLiteral. With a bare like, an "_" in a
// key would match any character, and deleting "A_AG" would also remove "ABAG".
const QString kSchluessel =
    QStringLiteral("BauTyp like ? escape '\\' and BauKennung like ? escape '\\'");

const QString kGruppenformat = QStringLiteral("Gruppenformat");

}  // namespace

// The limit is shown in whole megabytes: 33554432 / 1048576 gives 32.
QString ZuGrosserBaustein(const QString& was) {
    return QStringLiteral("%1 ist größer als %2 MB.")
        .arg(was)
        .arg(kGroessterBaustein / (1024 * 1024));
}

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
    // A failed query does not return here: unlesbar is set first, and the check for a missing or
    // empty result below then gives the null document.
    if (datenbank.Error()) {
        DatenbankFehlerMelden();
        unlesbar = true;
    }
    if (!satz || satz->AtEnd()) return XmlDocument::Null();
    // The stored UTF-8 goes to the parser as it is: a large form decoded into
    // a text and encoded back cost two copies of the whole.
    const QByteArray text = satz->IdxField(1).Textbytes();
    // Closed before the message boxes and the parser, so the query does not stay open while a
    // dialog waits for the user.
    satz->Close();
    // Counts UTF-8 bytes, not characters; a block of exactly 33554432 bytes still passes.
    if (text.size() > kGroessterBaustein) {
        Dialogs::Current().MsgBox(QStringLiteral("%1 kann nicht gelesen werden: %2")
                                      .arg(was, ZuGrosserBaustein(QStringLiteral("Es"))));
        unlesbar = true;
        return XmlDocument::Null();
    }
    try {
        return XmlDocument::FromUtf8(text);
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

namespace {

// Deleting first serves new and existing blocks alike and also removes a row whose key differs
// only in ASCII case: saving "ag" replaces "AG" and leaves the new spelling. If the insert fails
// the old row is already gone, so the caller has to roll back.
bool Schreiben(const QString& typ, const QString& kennung, const SqlWert& inhalt) {
    if (!BausteinLoeschen(typ, kennung)) return false;
    return OffeneDatenbank().SQLExecute(
        QStringLiteral("Insert into Bausteine (BauTyp, BauKennung, BauInhalt) values (?, ?, ?)"),
        {typ, kennung, inhalt});
}

}  // namespace

bool BausteinSchreiben(const QString& typ, const QString& kennung, const QString& inhalt) {
    return Schreiben(typ, kennung, inhalt);
}

bool BausteinSchreiben(const QString& typ, const QString& kennung, const XmlDocument& inhalt) {
    return Schreiben(typ, kennung, QVariant::fromValue(SqlTextbytes{inhalt.ToUtf8()}));
}

std::optional<QStringList> GruppenformatnamenNachKennung() {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return std::nullopt;
    const auto satz = datenbank->SQLSelect(
        QStringLiteral("Select BauKennung from Bausteine where BauTyp like ? order by BauKennung"),
        {kGruppenformat});
    // Failures stay silent here, unlike in GruppendarstellungenLesen; the caller sees only
    // nullopt.
    if (!satz) return std::nullopt;
    QStringList namen;
    for (; !satz->AtEnd(); satz->MoveNext()) {
        // Cut by code points, so a character outside the Basic Multilingual Plane counts as one
        // and is not split. "MusterAG" gives "Muster"; a key shorter than two characters gives the
        // empty name instead of a negative size.
        QList<uint> zeichen = satz->IdxField(1).StringValue().toUcs4();
        zeichen.resize(std::max<qsizetype>(0, zeichen.size() - 2));
        const QString name =
            QString::fromUcs4(reinterpret_cast<const char32_t*>(zeichen.data()), zeichen.size());
        // "MusterAB" and "MusterAG" both give "Muster"; the spelling of the first key stays.
        if (!namen.contains(name, Qt::CaseInsensitive)) namen << name;
    }
    satz->Close();
    if (datenbank->Error()) return std::nullopt;
    return namen;
}

std::optional<QStringList> GruppendarstellungenLesen() {
    // An empty list, because nullopt is kept for a failed read.
    if (!Datenbank()) return QStringList();
    SQLiteDatabase& datenbank = *Datenbank();
    const auto satz = datenbank.SQLSelect(
        QStringLiteral("Select BauKennung from Bausteine where BauTyp like ? order by BauKennung"),
        {kGruppenformat});
    QStringList namen;
    QSet<QString> gesehen;
    // A null result skips the loop and is reported by the check after it.
    for (; satz && !satz->AtEnd(); satz->MoveNext()) {
        const QString kennung = satz->IdxField(1).StringValue();
        const QString name = kennung.left(std::max<qsizetype>(kennung.size() - 2, 0));
        // The database matches names without regard to the case of ASCII
        // letters, so the list does too.
        const QString schluessel = LikeSchluessel(name);
        if (gesehen.contains(schluessel)) continue;
        gesehen.insert(schluessel);
        namen << name;
    }
    // A step that failed half-way is no shorter list.
    if (!satz || datenbank.Error()) {
        DatenbankFehlerMelden();
        return std::nullopt;
    }
    // By name rather than by key, where "Muster" would follow "Muster2".
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return namen;
}

bool GruppendarstellungLoeschen(const QString& name) {
    // The two underscores are added after escaping and so stay wildcards for exactly two
    // characters, the form code. "Muster" removes "MusterAG" and "MusterRG" but not "Muster2AG",
    // where three characters follow the name.
    if (!Arbeitseinheit([&] {
            return OffeneDatenbank().SQLExecute(
                QStringLiteral("Delete from Bausteine where BauTyp like ? and BauKennung like ? "
                               "escape '\\'"),
                {kGruppenformat, LikeLiteral(name) + QStringLiteral("__")});
        }))
        return false;
    // Reached only after the unit of work succeeded, so a failed deletion triggers no refresh.
    ListeAktualisieren(Dokumentliste::Gruppenformate);
    return true;
}

bool BausteinSpeichern(const QString& typ, const QString& kennung, const QString& inhalt) {
    return Arbeitseinheit([&] { return BausteinSchreiben(typ, kennung, inhalt); });
}

bool BausteinSpeichern(const QString& typ, const QString& kennung, const XmlDocument& inhalt,
                       const QString& was) {
    // Encoded once: the size check and the insert use the same bytes, and an oversized block is
    // turned away before a unit of work starts or the old row is deleted.
    const QByteArray text = inhalt.ToUtf8();
    if (text.size() > kGroessterBaustein) {
        Dialogs::Current().MsgBox(QStringLiteral("%1 wurde nicht gespeichert: %2")
                                      .arg(was, ZuGrosserBaustein(QStringLiteral("Es"))));
        return false;
    }
    return Arbeitseinheit(
        [&] { return Schreiben(typ, kennung, QVariant::fromValue(SqlTextbytes{text})); });
}

}  // namespace merix::Merixmodul
