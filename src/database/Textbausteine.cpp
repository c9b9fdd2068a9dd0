/*
 * Reads, creates and saves text modules. Saving is a conversation in a loop: ask for an
 * abbreviation, count the modules that have it, then insert, replace, ask again or give up. The
 * count and the replacing update share one condition, so the update addresses the same modules the
 * count looked for. Writes run in units of work, but the user is asked outside them, so none stays
 * open while a dialog waits.
 */
#include "database/Textbausteine.h"

#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Zeilenzugriff.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

namespace {

const QString kTabelle = QStringLiteral("Textbausteine");
// Takes two bound values, group before abbreviation, both passed through LikeLiteral. In Ersetzen
// they follow the new text, because its placeholder comes first in the statement.
const QString kKuerzelUndGruppe =
    QStringLiteral(" where TBGruppe like ? escape '\\' and TBKennung like ? escape '\\'");
constexpr int kVorschlagslaenge = 20;

enum class Duplikatantwort { NamenAendern, Ersetzen, Abbrechen };

Duplikatantwort DuplikatFragen() {
    Question frage;
    frage.Message =
        QStringLiteral("Dieses Kürzel existiert bereits in dieser Gruppe von Textbausteinen!");
    frage.Explanation = QStringLiteral(
        "Sie können den vorhandenen Baustein ersetzen, einen anderen Namen für den neuen Baustein "
        "wählen oder das Sichern dieses Textes abbrechen.");
    frage.ActionButton = QStringLiteral("Namen ändern");
    frage.AlternateButton = QStringLiteral("Eintrag ersetzen");
    frage.CancelButton = QStringLiteral("Abbrechen");
    switch (Dialogs::Current().Ask(frage)) {
        case QuestionAnswer::Action:
            return Duplikatantwort::NamenAendern;
        case QuestionAnswer::Alternate:
            return Duplikatantwort::Ersetzen;
        // Cancelling leaves the switch for the return below, so that only an explicit choice can
        // lead to another prompt or to a replaced text.
        case QuestionAnswer::Cancel:
            break;
    }
    return Duplikatantwort::Abbrechen;
}

bool Einfuegen(const QString& gruppe, const QString& kuerzel, const QString& inhalt) {
    return Arbeitseinheit([&] {
        DatabaseRecord zeile;
        zeile.Column(QStringLiteral("TBGruppe"), gruppe);
        zeile.Column(QStringLiteral("TBKennung"), kuerzel);
        zeile.Column(QStringLiteral("TBInhalt"), inhalt);
        qint64 tbid = 0;
        // Key 0 asks for a new row under the next free key. The key comes back in tbid, which is
        // not needed here.
        return DatensatzSchreiben(*Datenbank(), kTabelle, QStringLiteral("TBID"), qint64(0), zeile,
                                  tbid);
    });
}

// Every module the duplicate test found gets the text; keys, groups and
// abbreviations stay as stored.
bool Ersetzen(const QString& gruppe, const QString& kuerzel, const QString& inhalt) {
    return Arbeitseinheit([&] {
        return Datenbank()->SQLExecute(
            QStringLiteral("Update Textbausteine set TBInhalt=?") + kKuerzelUndGruppe,
            {inhalt, LikeLiteral(gruppe), LikeLiteral(kuerzel)});
    });
}

}  // namespace

std::optional<std::vector<Textbausteineintrag>> TextbausteineDerGruppe(const QString& gruppe) {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return std::nullopt;
    const auto satz = datenbank->SQLSelect(
        QStringLiteral("Select TBID, TBKennung from Textbausteine where TBGruppe like ? escape "
                       "'\\' order by TBKennung"),
        {LikeLiteral(gruppe)});
    // A failed query gives nullopt, while a group without modules gives an empty vector.
    if (!satz) return std::nullopt;
    std::vector<Textbausteineintrag> eintraege;
    for (; !satz->AtEnd(); satz->MoveNext())
        eintraege.push_back({satz->IdxField(1).IntegerValue(), satz->IdxField(2).StringValue()});
    satz->Close();
    return eintraege;
}

std::optional<QString> TextbausteinInhalt(qint64 tbid) {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return std::nullopt;
    const auto satz = datenbank->SQLSelect(
        QStringLiteral("Select TBInhalt from Textbausteine where TBID=?"), {tbid});
    if (!satz) return std::nullopt;
    std::optional<QString> inhalt;
    // Without a row the result stays nullopt; a module whose text is empty gives an empty string
    // instead, so the two can be told apart.
    if (!satz->AtEnd()) inhalt = satz->IdxField(1).StringValue();
    satz->Close();
    return inhalt;
}

std::optional<qint64> TextbausteinAnlegen(const QString& gruppe) {
    qint64 tbid = 0;
    const bool angelegt = Arbeitseinheit([&] {
        SQLiteDatabase& datenbank = *Datenbank();
        QString name = QStringLiteral("NEU");
        // The counter starts at 2 because the plain "NEU" is tested first. With "NEU" and "NEU 2"
        // stored, the third round finds "NEU 3" free and leaves the loop. The search runs in the
        // same unit as the insert that uses its result.
        for (int n = 2;; ++n) {
            const QVariant anzahl = datenbank.SelectValue(
                QStringLiteral("Select count(*) from Textbausteine") + kKuerzelUndGruppe,
                {LikeLiteral(gruppe), LikeLiteral(name)});
            // A count that failed is no free name.
            if (datenbank.Error() || !anzahl.isValid()) return false;
            if (anzahl.toLongLong() == 0) break;
            name = QStringLiteral("NEU ") + QString::number(n);
        }
        DatabaseRecord zeile;
        zeile.Column(QStringLiteral("TBGruppe"), gruppe);
        zeile.Column(QStringLiteral("TBKennung"), name);
        zeile.Column(QStringLiteral("TBInhalt"), QStringLiteral(""));
        return DatensatzSchreiben(datenbank, kTabelle, QStringLiteral("TBID"), qint64(0), zeile,
                                  tbid);
    });
    // The outcome of the unit decides, not tbid, which is no valid key after a rollback.
    if (!angelegt) return std::nullopt;
    return tbid;
}

QString Kuerzelvorschlag(const QString& text) {
    qsizetype ende = text.size();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u'\r' || text.at(i) == u'\n') {
            // Either character ends the line, so "\r\n", "\r" and "\n" all work. A text that
            // begins with a line end gives an empty proposal.
            ende = i;
            break;
        }
    // A character outside the basic plane counts as one, and is never cut
    // in half.
    qsizetype laenge = 0;
    int zeichen = 0;
    while (laenge < ende && zeichen < kVorschlagslaenge) {
        // A surrogate pair advances by two units but counts once: 19 letters and an emoji give 20
        // characters and a length of 21. The test against ende keeps the step inside the line, so
        // a high surrogate at its very end advances by one.
        laenge += text.at(laenge).isHighSurrogate() && laenge + 1 < ende ? 2 : 1;
        ++zeichen;
    }
    return text.left(laenge);
}

bool TextbausteinSichern(const QString& gruppe, const QString& feldtext,
                         const QString& bausteintext) {
    // Both tests come before the first prompt, so the user is not asked for an abbreviation when
    // nothing could be stored.
    if (bausteintext.isEmpty()) return false;
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return false;
    for (;;) {
        const std::optional<QString> kuerzel = Dialogs::Current().InputText(
            QString(), QStringLiteral("Geben Sie ein Kürzel an:"), Kuerzelvorschlag(feldtext));
        // The prompt has no cancel button: an empty answer is the user's way
        // out.
        if (!kuerzel || kuerzel->isEmpty()) return false;
        const QVariant anzahl = datenbank->SelectValue(
            QStringLiteral("Select count(*) from Textbausteine") + kKuerzelUndGruppe,
            {LikeLiteral(gruppe), LikeLiteral(*kuerzel)});
        // No unit of work is open at this point to report the failure, so it is reported here. A
        // count always yields a value, so an invalid one is treated as a failed query.
        if (datenbank->Error() || !anzahl.isValid()) {
            DatenbankFehlerMelden();
            return false;
        }
        if (anzahl.toLongLong() == 0) return Einfuegen(gruppe, *kuerzel, bausteintext);
        switch (DuplikatFragen()) {
            case Duplikatantwort::NamenAendern:
                // This continues the outer loop: the prompt appears again with the proposal from
                // feldtext, not with the abbreviation just rejected, and the new answer is counted
                // afresh.
                continue;
            case Duplikatantwort::Ersetzen:
                return Ersetzen(gruppe, *kuerzel, bausteintext);
            case Duplikatantwort::Abbrechen:
                return false;
        }
    }
}

}  // namespace merix::Merixmodul
