/*
 * Checks how Merixmodul::DrucksatzBauen puts a print set together from stored blocks and print
 * data. Each case stores its template and letterhead in a fresh database, builds the set and
 * compares its children, which Kinder turns into short texts, along with the number of messages
 * shown. A second test covers names that must not find a template.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "documents/Bausteine.h"
#include "documents/Drucksatz.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

const QString kVorlage = QStringLiteral("Druckvorlage");
const QString kKopfbogen = QStringLiteral("Kopfbogen");
const QString kStandard = QStringLiteral("Standard");

// The names of the set's children, each with its first attribute or child.
QStringList Kinder(const XmlDocument& satz) {
    // Each entry reads name@attribute/child, with the parts that are absent left out: <Vorlage
    // art="R"><Feld/></Vorlage> becomes "Vorlage@R/Feld", a bare <Kopf/> just "Kopf".
    QStringList namen;
    const XmlNode wurzel = satz.DocumentElement();
    for (XmlNode kind = wurzel.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
        QString name = kind.Name();
        if (kind.AttributeCount() > 0) name += QLatin1Char('@') + kind.AttributeValue(0);
        if (!kind.FirstChild().IsNull()) name += QLatin1Char('/') + kind.FirstChild().Name();
        namen << name;
    }
    return namen;
}

// Which stored blocks come into the set, in which order; a letterhead that
// cannot be read is never read without a template, so it reports nothing.
TEST(Drucksatz, TakesTheTemplateFirstAndTheLetterheadOnlyWithIt) {
    // A null pointer means that the block is not stored at all, unlike "<Kopf", which is stored
    // but cannot be parsed. An unreadable template costs the whole set, an unreadable letterhead
    // only itself; either gives one message.
    const struct {
        const char* fall;
        const char* vorlage;
        const char* kopfbogen;
        bool druckdaten;
        QStringList kinder;
        int meldungen;
    } faelle[] = {
        {"nothing stored", nullptr, nullptr, false, {}, 0},
        {"no template, unreadable letterhead", nullptr, "<Kopf", false, {}, 0},
        {"template only",
         "<Vorlage art=\"R\"><Feld/></Vorlage>",
         nullptr,
         false,
         {"Vorlage@R/Feld"},
         0},
        {"both", "<Vorlage art=\"R\"/>", "<Kopf seite=\"1\"/>", false, {"Vorlage@R", "Kopf@1"}, 0},
        {"both and print data",
         "<Vorlage/>",
         "<Kopf/>",
         true,
         {"Vorlage", "Kopf", "Daten/Beleg"},
         0},
        {"unreadable template", "<Vorlage>", "<Kopf/>", false, {}, 1},
        {"unreadable letterhead", "<Vorlage/>", "<Kopf", false, {"Vorlage"}, 1},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // New for each case, so that no block of the previous case is found.
        test::Testdatenbank datenbank;
        test::ScriptedDialogsInstaller dialoge;
        if (fall.vorlage) {
            ASSERT_TRUE(Merixmodul::BausteinSpeichern(kVorlage, QStringLiteral("Rechnung"),
                                                      QString::fromUtf8(fall.vorlage)));
        }
        if (fall.kopfbogen) {
            ASSERT_TRUE(Merixmodul::BausteinSpeichern(kKopfbogen, kStandard,
                                                      QString::fromUtf8(fall.kopfbogen)));
        }
        XmlDocument druckdaten = XmlDocument::Null();
        if (fall.druckdaten) druckdaten = XmlDocument(QStringLiteral("<Beleg nr=\"1\"/>"));

        // Stored as "Rechnung" but asked for as "rechnung": the lookup ignores case. The print
        // data end up inside a "Daten" element, hence the expected "Daten/Beleg".
        const XmlDocument satz = Merixmodul::DrucksatzBauen(QStringLiteral("rechnung"), druckdaten);
        EXPECT_EQ(dialoge->Messages().size(), std::size_t(fall.meldungen))
            << dialoge->Messages().join('|').toStdString();
        // Without a template there is no set.
        if (fall.kinder.isEmpty()) {
            // An empty list of children stands for "no set". The loop moves on here because a null
            // document has no root element to examine.
            EXPECT_TRUE(satz.IsNull());
            continue;
        }
        ASSERT_FALSE(satz.IsNull());
        EXPECT_EQ(satz.DocumentElement().Name(), "Drucksatz");
        EXPECT_EQ(satz.DocumentElement().AttributeCount(), 0);
        EXPECT_EQ(Kinder(satz), fall.kinder);
    }
}

// Another template's name, or a wildcard in it, finds no template.
TEST(Drucksatz, FindsTheTemplateByItsWholeName) {
    test::Testdatenbank datenbank;
    test::ScriptedDialogsInstaller dialoge;
    ASSERT_TRUE(Merixmodul::BausteinSpeichern(kVorlage, QStringLiteral("Rechnung"),
                                              QStringLiteral("<Vorlage/>")));
    // As patterns of an SQL LIKE, the first two names would match the stored "Rechnung"; they must
    // be taken literally. The third is simply not stored.
    for (const char* name : {"Rechnung%", "Rechn_ng", "Lieferschein"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(
            Merixmodul::DrucksatzBauen(QString::fromUtf8(name), XmlDocument::Null()).IsNull());
    }
    // A template that is not found is no error to the user, so nothing is reported.
    EXPECT_TRUE(dialoge->Messages().isEmpty());
}

}  // namespace
}  // namespace merix
