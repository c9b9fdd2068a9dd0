/*
 * Checks how text modules are named, saved, replaced and looked up by group, with scripted answers
 * in place of the user. A test queues its inputs and button choices first, then calls the
 * function, and afterwards compares the recorded dialog calls and the rows in the table. Queued
 * answers are used up in the order of the dialogs, so an input comes before the button choice for
 * the duplicate it causes. Rows needed beforehand are written directly by SQL, which keeps the
 * code under test out of its own setup.
 */
#include <gtest/gtest.h>

#include "database/Textbausteine.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::Merixmodul {
namespace {

using test::ScriptedDialogs;

const QString kGruppe = QStringLiteral("TextAngebotVor");

// Gives the tests a fresh database and scripted dialogs, since the test framework builds a new
// fixture object for each of them.
class TextbausteineTest : public ::testing::Test {
  protected:
    SQLiteDatabase& Db() { return mDatenbank.Db(); }

    // Stores a module without going through the dialogs or the duplicate check, with the values in
    // the column order key, group, abbreviation, text. It commits at once, so that later checks
    // for an open transaction judge the code under test and not the setup.
    void Baustein(qint64 id, const QString& gruppe, const QString& kuerzel,
                  const QString& inhalt = QStringLiteral("alt")) {
        ASSERT_TRUE(Db().SQLExecute("insert into Textbausteine values (?, ?, ?, ?)",
                                    {id, gruppe, kuerzel, inhalt}));
        ASSERT_TRUE(Db().Commit());
    }

    // Every module as "key|group|abbreviation|text", by key.
    QStringList Bestand() {
        QStringList zeilen;
        const auto satz = Db().SQLSelect("Select * from Textbausteine order by TBID");
        // IdxField counts columns from 1. A select that fails skips the loop and gives an empty
        // list, the same as an empty table.
        for (; satz && !satz->AtEnd(); satz->MoveNext())
            zeilen << QStringList{satz->IdxField(1).StringValue(), satz->IdxField(2).StringValue(),
                                  satz->IdxField(3).StringValue(), satz->IdxField(4).StringValue()}
                          .join(u'|');
        return zeilen;
    }

    test::Testdatenbank mDatenbank;
    // An installer created later inside a test takes over the dialogs from then on. Tests use this
    // to start again with an empty queue and an empty call log.
    test::ScriptedDialogsInstaller mDialoge;
};

TEST_F(TextbausteineTest, ProposalIsTheFirstLineCutToTwentyCharacters) {
    // The first proposal keeps its trailing space, because that is the twentieth character and
    // nothing is trimmed. The last case counts characters, not UTF-16 units: 18 digits and two
    // emoji make 20 characters in 22 units, and a cut after 20 units would lose the second emoji.
    // A text that starts with a line end has an empty first line and so no proposal.
    const struct {
        QString text;
        QString vorschlag;
    } faelle[] = {
        {QStringLiteral("Gruß an alle Kunden und Partner\rSchluss"),
         QStringLiteral("Gruß an alle Kunden ")},
        {QStringLiteral("\rZweite Zeile"), QString()},
        {QStringLiteral("Kurz\nZweite"), QStringLiteral("Kurz")},
        {QStringLiteral("Kurz\r\nZweite"), QStringLiteral("Kurz")},
        {QStringLiteral("Ohne Zeilenende"), QStringLiteral("Ohne Zeilenende")},
        {QStringLiteral("123456789012345678\U0001F600\U0001F600x"),
         QStringLiteral("123456789012345678\U0001F600\U0001F600")},
    };
    for (const auto& fall : faelle) EXPECT_EQ(Kuerzelvorschlag(fall.text), fall.vorschlag);
}

// A new module from the editor takes the first of "NEU", "NEU 2", … that no
// module of its group has, apart from letter case, and an empty text.
TEST_F(TextbausteineTest, NewModuleNamesCountUpWithinTheGroup) {
    const struct {
        const char* Vorhanden;  // names already in the group, comma-separated
        // The number belongs to the first free name, not to the count of modules: with just "NEU
        // 2" present, plain "NEU" is still free. "NEU%" is an ordinary name and blocks nothing.
        const char* Neu;
    } faelle[] = {{"", "NEU"},      {"NEU", "NEU 2"}, {"NEU,NEU 2", "NEU 3"}, {"neu", "NEU 2"},
                  {"NEU 2", "NEU"}, {"NEU%", "NEU"},  {"NEU,neu 2", "NEU 3"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Vorhanden);
        // The cases share one table, so it is emptied for each; otherwise names and keys of the
        // previous case would shift the result.
        ASSERT_TRUE(Db().SQLExecute("Delete from Textbausteine"));
        ASSERT_TRUE(Db().Commit());
        // A module "NEU" of another group does not count.
        Baustein(20, QStringLiteral("TextRgVor"), "NEU");
        // The existing names get keys from 1 upwards, below the 20 of the other group's module, so
        // the new key is 21 in each case. SkipEmptyParts makes "" mean no modules instead of one
        // with an empty name.
        qint64 id = 0;
        for (const QString& name :
             QString::fromUtf8(fall.Vorhanden).split(u',', Qt::SkipEmptyParts))
            Baustein(++id, kGruppe, name);
        const auto neu = TextbausteinAnlegen(kGruppe);
        ASSERT_TRUE(neu);
        EXPECT_EQ(*neu, 21) << "the highest key of the whole table plus 1";
        // The rows are sorted by key and the new one has the highest, so it is the last. The
        // closing bar with nothing after it is the empty text.
        EXPECT_EQ(Bestand().last(), QStringLiteral("21|TextAngebotVor|%1|").arg(fall.Neu));
    }
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

// Keys are counted over the whole table and not per group: 1, 2 and 7 are taken, so the new module
// gets 8, although 7 belongs to another group.
TEST_F(TextbausteineTest, NewModulesTakeTheNextKeyUnderTheGroup) {
    Baustein(1, kGruppe, "a");
    Baustein(2, kGruppe, "b");
    Baustein(7, "TextRgNach", "Gruss");
    const QString feld = QStringLiteral("Gruß an alle Kunden und Partner\rBis bald");
    // A selection is stored as it is; the proposal still comes from the whole field.
    mDialoge->QueueInput(QStringLiteral("Gruss"));
    // The second argument is the whole field, from which the proposal is made; the third is the
    // text that gets stored.
    EXPECT_TRUE(TextbausteinSichern(kGruppe, feld, "Partner"));
    ASSERT_EQ(mDialoge->Calls().size(), 1u);
    EXPECT_EQ(mDialoge->Calls()[0].Kind, ScriptedDialogs::CallKind::InputText);
    EXPECT_EQ(mDialoge->Calls()[0].Title, "");
    EXPECT_EQ(mDialoge->Calls()[0].Message, "Geben Sie ein Kürzel an:");
    EXPECT_EQ(mDialoge->Calls()[0].SuggestedName, "Gruß an alle Kunden ");
    EXPECT_EQ(Bestand().value(3), "8|TextAngebotVor|Gruss|Partner")
        << "gaps are not filled; the same abbreviation in another group is no duplicate";
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(TextbausteineTest, AnEmptyOrCancelledAnswerStoresNothingAndAsksOnce) {
    // The first answer is a confirmed but empty input, the second a cancelled dialog. Both must
    // end the call without a second question.
    for (const std::optional<QString>& antwort :
         {std::optional<QString>(QString()), std::optional<QString>()}) {
        // A new installer per round lets the call count start at zero.
        test::ScriptedDialogsInstaller dialoge;
        dialoge->QueueInput(antwort);
        EXPECT_FALSE(TextbausteinSichern(kGruppe, "Text", "Text"));
        EXPECT_EQ(dialoge->Calls().size(), 1u);
        EXPECT_TRUE(Bestand().isEmpty());
    }
    // Nothing to store asks nothing.
    EXPECT_FALSE(TextbausteinSichern(kGruppe, "Text", ""));
    EXPECT_TRUE(mDialoge->Calls().empty());
}

TEST_F(TextbausteineTest, ADuplicateAsksWhetherToRenameReplaceOrCancel) {
    Baustein(3, kGruppe, "Gruss", "alter Text");
    Baustein(4, kGruppe, "Ärger", "Ä");
    // Kept so that the check after the replacement can show the other module unchanged.
    const QStringList vorher = Bestand();

    // Letters A to Z match in any case; the replaced module keeps its key and
    // its stored abbreviation.
    mDialoge->QueueInput(QStringLiteral("GRUSS"));
    // Alternate stands for the middle button "Eintrag ersetzen", Action for "Namen ändern" and
    // Cancel for "Abbrechen".
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_TRUE(TextbausteinSichern(kGruppe, "Neu", "neuer Text"));
    const auto fragen = mDialoge->CallsOf(ScriptedDialogs::CallKind::Ask);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].Title, "");
    EXPECT_EQ(fragen[0].Message,
              "Dieses Kürzel existiert bereits in dieser Gruppe von Textbausteinen!");
    EXPECT_EQ(fragen[0].Buttons, QStringList({"Namen ändern", "Eintrag ersetzen", "Abbrechen"}));
    EXPECT_EQ(Bestand(), QStringList({"3|TextAngebotVor|Gruss|neuer Text", vorher.value(1)}));

    // "Namen ändern" asks again with the proposal, not the refused name.
    test::ScriptedDialogsInstaller dialoge;
    // The answers are used in this order: "gruss" meets the stored "Gruss", the question is
    // answered with renaming, and the second input "Gruß" is free, because "ß" and "ss" are
    // different texts. The new module gets key 5, one above the 4 stored at the start.
    dialoge->QueueInput(QStringLiteral("gruss"));
    dialoge->QueueAnswer(QuestionAnswer::Action);
    dialoge->QueueInput(QStringLiteral("Gruß"));
    EXPECT_TRUE(TextbausteinSichern(kGruppe, "Vorschlag", "dritter"));
    EXPECT_EQ(dialoge->Calls().back().SuggestedName, "Vorschlag");
    EXPECT_EQ(Bestand().value(2), "5|TextAngebotVor|Gruß|dritter");

    // "Abbrechen" stores nothing; an umlaut in other case is another name.
    test::ScriptedDialogsInstaller abbruch;
    abbruch->QueueInput(QStringLiteral("gRuSs"));
    abbruch->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(TextbausteinSichern(kGruppe, "x", "x"));
    abbruch->QueueInput(QStringLiteral("ärger"));
    EXPECT_TRUE(TextbausteinSichern(kGruppe, "x", "klein"));
    // The two modules from the start, "Gruß" and now "ärger" make four; the cancelled attempt
    // added none.
    EXPECT_EQ(Bestand().size(), 4);
    // Both saves share this log, so a single question means that "ärger" raised none against
    // "Ärger".
    EXPECT_EQ(abbruch->CallsOf(ScriptedDialogs::CallKind::Ask).size(), 1u);
}

TEST_F(TextbausteineTest, WildcardsInAbbreviationAndGroupMatchOnlyThemselves) {
    // As a pattern, the new abbreviation "10%" would match this "10x" and raise a duplicate
    // question that nobody has queued an answer for.
    Baustein(1, kGruppe, "10x");
    Baustein(2, "Text_Vor", "10%");
    mDialoge->QueueInput(QStringLiteral("10%"));
    EXPECT_TRUE(TextbausteinSichern(kGruppe, "x", "Rabatt")) << "no duplicate dialog";
    mDialoge->QueueInput(QStringLiteral("1_x"));
    // Mainly a bait for the group query below: as a pattern, "text_vor" would also match
    // "TextxVor" and return two modules instead of one.
    EXPECT_TRUE(TextbausteinSichern("TextxVor", "x", "y"));
    EXPECT_EQ(Bestand().size(), 4);
    EXPECT_TRUE(mDialoge->CallsOf(ScriptedDialogs::CallKind::Ask).empty());

    const auto gruppe = TextbausteineDerGruppe("text_vor");
    ASSERT_TRUE(gruppe);
    ASSERT_EQ(gruppe->size(), 1u);
    EXPECT_EQ(gruppe->front().TBKennung, "10%");
}

TEST_F(TextbausteineTest, FailuresAreReportedOnceAndEndTheConversation) {
    // The count query fails: reported, and not asked again for ever.
    ASSERT_TRUE(Db().SQLExecute("alter table Textbausteine rename to Weg"));
    ASSERT_TRUE(Db().Commit());
    // A single answer is queued because one question is all that may come. A failed count must end
    // the call, not be taken for a name that is in use or free.
    mDialoge->QueueInput(QStringLiteral("Gruss"));
    EXPECT_FALSE(TextbausteinSichern(kGruppe, "x", "x"));
    EXPECT_EQ(mDialoge->CallsOf(ScriptedDialogs::CallKind::InputText).size(), 1u);
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    ASSERT_TRUE(Db().SQLExecute("alter table Weg rename to Textbausteine"));
    ASSERT_TRUE(Db().Commit());

    // The insert and the replacement fail: reported, nothing stored.
    Baustein(1, kGruppe, "Gruss");
    // The triggers make writing fail while reading still works, so both saves get past the
    // duplicate check and fail at the write itself. Being temporary, they belong to this
    // connection and not to the database file.
    ASSERT_TRUE(Db().SQLExecute(
        "create temp trigger sperre before insert on Textbausteine begin select raise(abort, "
        "'gesperrt'); end"));
    ASSERT_TRUE(Db().SQLExecute(
        "create temp trigger sperre2 before update on Textbausteine begin select raise(abort, "
        "'gesperrt'); end"));
    ASSERT_TRUE(Db().Commit());
    test::ScriptedDialogsInstaller dialoge;
    // "Neu" is free and runs into the insert trigger; "Gruss" exists, is to be replaced and runs
    // into the update trigger.
    dialoge->QueueInput(QStringLiteral("Neu"));
    EXPECT_FALSE(TextbausteinSichern(kGruppe, "x", "x"));
    dialoge->QueueInput(QStringLiteral("Gruss"));
    dialoge->QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_FALSE(TextbausteinSichern(kGruppe, "x", "x"));
    // One message for each failed save, with none repeated.
    EXPECT_EQ(dialoge->Messages().size(), 2);
    EXPECT_EQ(Bestand(), QStringList{"1|TextAngebotVor|Gruss|alt"});
    // An abort raised in a trigger undoes the statement but leaves an open transaction open, so
    // one begun by the save would still show here unless the save had ended it.
    EXPECT_FALSE(Db().InTransaction());
}

}  // namespace
}  // namespace merix::Merixmodul
