/*
 * Pins down the XML form of a customer with its contacts and their numbers, and what is built on
 * it: the snapshot of an invoice, the print variables and the data file. Musterkunde supplies a
 * filled record, the code under test writes it out and reads it back, and Felder flattens both
 * records into lists that can be compared. The plain tests build their records from XML elements
 * or in memory. The tests of the fixture also have a test database and scripted dialogs, because
 * formatted values and error messages depend on them.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QStringList>
#include <csignal>
#include <functional>
#include <memory>

#include "database/Wertehilfen.h"
#include "documents/Variablenkatalog.h"
#include "platform/Date.h"
#include "platform/Zahlentext.h"
#include "records/Kundenklasse.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

const QString kDeklaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The last argument is the key of the contact the number belongs to, kept as MyAPID. Tests that
// look at kind and text alone leave position and key at 0.
std::shared_ptr<Rufnummernklasse> Nummer(const char* typ, const char* nummer, qint64 folge = 0,
                                         quint64 apid = 0) {
    auto eintrag = std::make_shared<Rufnummernklasse>(QString::fromUtf8(typ), apid);
    eintrag->Nummer = QString::fromUtf8(nummer);
    eintrag->Folge = folge;
    return eintrag;
}

// A record without database: the XML constructor with no element.
std::unique_ptr<Kundenklasse> NeuerKunde() {
    return std::make_unique<Kundenklasse>(XmlElement{});
}

// Every value of every text property set, markup characters and a line
// break among them; two contacts, the first with two numbers.
std::unique_ptr<Kundenklasse> Musterkunde() {
    auto kunde = NeuerKunde();
    kunde->Nummer = QStringLiteral("K-100");
    kunde->Anrede = QStringLiteral("Firma");
    kunde->Firma = QStringLiteral("Druck & Söhne <GmbH>");
    kunde->Zusatz = QStringLiteral("Hinterhaus");
    kunde->Strasse = QStringLiteral("Hauptstraße 1");
    kunde->PLZ = QStringLiteral("12345");
    kunde->Ort = QStringLiteral("Musterstadt");
    kunde->Land = QStringLiteral("Österreich");
    kunde->Bemerkungen = QStringLiteral("Zeile 1\nZeile 2 \"zitiert\"");
    kunde->Bank = QStringLiteral("Sparkasse");
    kunde->BankOrt = QStringLiteral("Musterstadt");
    kunde->BankBLZ = QStringLiteral("100 200 30");
    kunde->BankKonto = QStringLiteral("DE02 1002 0030 0000 1234 56");
    kunde->BankInhaber = QStringLiteral("Erika Muster");
    kunde->BankEinzug = true;
    kunde->Zahlungsziel = QStringLiteral("14 Tage netto");
    kunde->Rabatt = 2.5;
    kunde->Anlagedatum = Date(2024, 3, 15, 10, 30, 5);
    kunde->Lastchange = Date(2024, 4, 1, 8, 0, 59);

    // Nothing is saved here, so the keys are set by hand. The numbers below repeat 41 as their
    // contact's key, and the contact repeats the customer's number, as stored records would.
    auto erster = std::make_shared<Ansprechpartnerklasse>(QStringLiteral("K-100"));
    erster->ID = 41;
    erster->Folge = 0;
    erster->Anrede = QStringLiteral("Frau");
    erster->Titel = QStringLiteral("Dr.");
    erster->Vorname = QStringLiteral("Erika");
    erster->Zuname = QStringLiteral("Muster");
    erster->Abteilung = QStringLiteral("Einkauf");
    erster->Position = QStringLiteral("Leitung");
    erster->Anmerkung = QStringLiteral("nur vormittags");
    erster->Geburtsdatum = Date(1970, 5, 3, 0, 0, 0);
    // Positions of numbers start at 1, those of contacts at 0.
    erster->Nummern = {Nummer("Telefon", "0123-45678", 1, 41), Nummer("Email", "e@m.de", 2, 41)};
    auto zweiter = std::make_shared<Ansprechpartnerklasse>(QStringLiteral("K-100"));
    zweiter->ID = 42;
    zweiter->Folge = 1;
    zweiter->Zuname = QStringLiteral("Berger");
    kunde->Ansprechpartner = {erster, zweiter};
    return kunde;
}

// A missing date gets a text no real date can produce, so a lost date and a present one do not
// compare equal.
QString Datumstext(const DateOrNone& datum) {
    return datum ? datum->SQLDateTime() : QStringLiteral("kein Datum");
}

// Every value the XML form carries, contacts and numbers included, so that
// two records compare equal exactly when their forms agree.
QStringList Felder(const Kundenklasse& kunde) {
    // The customer's own values must stay ahead of the contacts: one test cuts the list at the
    // first "Kontakt" to get the customer alone.
    QStringList felder{kunde.Nummer,
                       kunde.Anrede,
                       kunde.Firma,
                       kunde.Zusatz,
                       kunde.Strasse,
                       kunde.PLZ,
                       kunde.Ort,
                       kunde.Land,
                       kunde.Bemerkungen,
                       kunde.Bank,
                       kunde.BankOrt,
                       kunde.BankBLZ,
                       kunde.BankKonto,
                       kunde.BankInhaber,
                       kunde.Zahlungsziel,
                       Merixmodul::BoolText(kunde.BankEinzug),
                       Str(kunde.Rabatt),
                       Datumstext(kunde.Anlagedatum),
                       Datumstext(kunde.Lastchange)};
    for (const auto& kontakt : kunde.Ansprechpartner) {
        felder << QStringLiteral("Kontakt") << QString::number(kontakt->ID)
               << QString::number(kontakt->Folge) << kontakt->Kunde << kontakt->Anrede
               << kontakt->Titel << kontakt->Vorname << kontakt->Zuname << kontakt->Abteilung
               << kontakt->Position << kontakt->Anmerkung << Datumstext(kontakt->Geburtsdatum);
        // The row key of a number is compared too, although the XML form does not carry it. That
        // works because the sample's numbers were never saved.
        for (const auto& nummer : kontakt->Nummern)
            felder << QStringLiteral("Nummer") << QString::number(nummer->ID)
                   << QString::number(nummer->Folge) << QString::number(nummer->MyAPID)
                   << nummer->Nummer << nummer->Typ;
    }
    return felder;
}

// The document is a temporary that ends with this call, so the element has to keep its tree alive
// by itself; the callers go on reading from it.
XmlElement Wurzel(const QString& text) {
    return XmlDocument(text).DocumentElement();
}

QStringList Attributnamen(const XmlElement& element) {
    QStringList namen;
    for (qint64 i = 0; i < element.AttributeCount(); ++i) namen << element.AttributeName(i);
    return namen;
}

// Repeated names stay repeated, so the list also tells how many contacts or numbers an element
// holds.
QStringList Kindnamen(const XmlElement& element) {
    QStringList namen;
    for (qint64 i = 0; i < element.ChildCount(); ++i) namen << element.Child(i).Name();
    return namen;
}

// A file that cannot be opened gives the same empty array as an empty file. The callers compare
// with content that is not empty, so a missing file still fails the test.
QByteArray Inhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(KundenXml, RoundTripKeepsEveryFieldInTheOrderOfTheForm) {
    const auto kunde = Musterkunde();
    const QString text = kunde->XML().ToString();
    ASSERT_TRUE(text.startsWith(kDeklaration)) << text.toStdString();

    const XmlElement wurzel = Wurzel(text);
    // The order is part of the form and is compared as well as the names. It is not purely
    // alphabetical: Land follows PLZ, and a contact's KennID stands before its Folge.
    EXPECT_EQ(Attributnamen(wurzel),
              QStringList({"Anlagedatum", "BankEinzug", "Lastchange", "Rabatt"}));
    EXPECT_EQ(
        Kindnamen(wurzel),
        QStringList({"Anrede", "Bank", "BankBLZ", "BankInhaber", "BankKonto", "BankOrt",
                     "Bemerkungen", "Firma", "Nummer", "Ort", "PLZ", "Land", "Strasse",
                     "Zahlungsziel", "Zusatz", "Ansprechpartnerklasse", "Ansprechpartnerklasse"}));
    // Fifteen text elements take the indexes 0 to 14, so 15 is the first contact. A further text
    // element in the form would move this index.
    const XmlElement kontakt = wurzel.Child(15);
    EXPECT_EQ(Attributnamen(kontakt), QStringList({"Geburtsdatum", "KennID", "Folge"}));
    EXPECT_EQ(Kindnamen(kontakt),
              QStringList({"Abteilung", "Anmerkung", "Anrede", "Kunde", "Position", "Titel",
                           "Vorname", "Zuname", "Rufnummernklasse", "Rufnummernklasse"}));
    // The discount with a point under German settings, dates to the second.
    EXPECT_EQ(wurzel.GetAttribute("Rabatt"), "2.5");
    EXPECT_EQ(wurzel.GetAttribute("Lastchange"), "2024-04-01 08:00:59");

    const Kundenklasse gelesen(wurzel);
    // Comparing the fields finds values lost on reading; comparing the text again finds a record
    // that reads well but writes differently.
    EXPECT_EQ(Felder(gelesen), Felder(*kunde));
    EXPECT_EQ(gelesen.XML().ToString(), text) << "each call builds the same document anew";
}

TEST(KundenXml, SparseCustomerWritesOnlyItsValues) {
    auto kunde = NeuerKunde();
    kunde->Nummer = QStringLiteral("K1");
    kunde->Firma = QStringLiteral("A&B");
    kunde->Lastchange = Date(2024, 3, 15, 10, 30, 5);
    auto kontakt = std::make_shared<Ansprechpartnerklasse>(QStringLiteral("K1"));
    kontakt->ID = 7;
    kontakt->Zuname = QStringLiteral("Berger");
    kontakt->Nummern = {Nummer("Telefon", "0123", 1, 7)};
    kunde->Ansprechpartner = {kontakt};

    const QString text = kunde->XML().ToString();
    // Empty texts write no element at all, whereas the attributes are written even without a
    // value: a missing date as the zero date, the discount as 0. The contact's ID appears as
    // KennID, and the ampersand in the company is escaped.
    EXPECT_EQ(text, kDeklaration +
                        "<Kundenklasse Anlagedatum=\"0000-00-00 00:00:00\" BankEinzug=\"false\" "
                        "Lastchange=\"2024-03-15 10:30:05\" Rabatt=\"0\"><Firma>A&amp;B</Firma>"
                        "<Nummer>K1</Nummer><Ansprechpartnerklasse "
                        "Geburtsdatum=\"0000-00-00 00:00:00\" KennID=\"7\" Folge=\"0\">"
                        "<Kunde>K1</Kunde><Zuname>Berger</Zuname><Rufnummernklasse Folge=\"1\" "
                        "MyAPID=\"7\"><Nummer>0123</Nummer><Nummerntyp>Telefon</Nummerntyp>"
                        "</Rufnummernklasse></Ansprechpartnerklasse></Kundenklasse>");

    const Kundenklasse gelesen(Wurzel(text));
    EXPECT_FALSE(gelesen.Anlagedatum) << "the zero date reads as no date";
    EXPECT_EQ(Felder(gelesen), Felder(*kunde));
}

TEST(KundenXml, OldAndForeignTexts) {
    struct Fall {
        const char* was;
        const char* element;
        // Called with the record after reading and with an untouched twin, so that a check can
        // name what must have stayed.
        std::function<void(const Kundenklasse&, const Kundenklasse&)> pruefen;
    };
    const Fall faelle[] = {
        {"names in small letters",
         "<kundenklasse bankeinzug=\"TRUE\" rabatt=\"3.75\"><firma>Klein</firma>"
         "<ansprechpartnerklasse kennid=\"5\" folge=\"2\"><zuname>Y</zuname>"
         "<rufnummernklasse myapid=\"5\"><nummer>0815</nummer></rufnummernklasse>"
         "</ansprechpartnerklasse></kundenklasse>",
         [](const Kundenklasse& k, const Kundenklasse&) {
             // Element and attribute names match without regard to letter case, down to the
             // numbers inside a contact, and "TRUE" counts as true.
             EXPECT_EQ(k.Firma, "Klein");
             EXPECT_TRUE(k.BankEinzug);
             EXPECT_EQ(k.Rabatt, 3.75);
             ASSERT_EQ(k.Ansprechpartner.size(), 1u);
             const auto& kontakt = *k.Ansprechpartner[0];
             EXPECT_EQ(kontakt.ID, 5u);
             EXPECT_EQ(kontakt.Folge, 2);
             EXPECT_EQ(kontakt.Zuname, "Y");
             ASSERT_EQ(kontakt.Nummern.size(), 1u);
             EXPECT_EQ(kontakt.Nummern[0]->Nummer, "0815");
             EXPECT_EQ(kontakt.Nummern[0]->MyAPID, 5u);
         }},
        {"missing attributes: BankEinzug false, the rest unchanged",
         "<Kundenklasse><Firma>Neu</Firma></Kundenklasse>",
         [](const Kundenklasse& k, const Kundenklasse& vorher) {
             // Reading into a filled record is not a full reset. The sample had direct debit set,
             // and the missing attribute turns it off; discount, date and customer number keep
             // their former values, while the contact list is replaced, here by an empty one.
             EXPECT_FALSE(k.BankEinzug);
             EXPECT_EQ(k.Firma, "Neu");
             EXPECT_EQ(k.Rabatt, vorher.Rabatt);
             EXPECT_EQ(Datumstext(k.Anlagedatum), Datumstext(vorher.Anlagedatum));
             EXPECT_EQ(k.Nummer, vorher.Nummer);
             EXPECT_TRUE(k.Ansprechpartner.empty());
         }},
        {"a contact's element empties the contacts and nothing else",
         "<Ansprechpartnerklasse KennID=\"9\"><Zuname>Z</Zuname></Ansprechpartnerklasse>",
         [](const Kundenklasse& k, const Kundenklasse& vorher) {
             // Everything before the first "Kontakt" is the customer itself. Direct debit is among
             // it and stays true here, unlike in the case above, because the root is not a
             // customer's element and its attributes are not taken.
             QStringList erwartet = Felder(vorher);
             erwartet = erwartet.mid(0, erwartet.indexOf(QStringLiteral("Kontakt")));
             EXPECT_EQ(Felder(k), erwartet);
         }},
        {"unknown names, comments and text between the elements are passed over",
         "<Kundenklasse BankEinzug=\"ja\" Fremd=\"1\"><!-- alt --><Fremd>x</Fremd> "
         "<Ort>Hier</Ort><Ort>Dort</Ort></Kundenklasse>",
         [](const Kundenklasse& k, const Kundenklasse&) {
             // The XML form is stricter than the database, where a stored "ja" loads as true.
             EXPECT_FALSE(k.BankEinzug) << "only \"true\" is true";
             EXPECT_EQ(k.Ort, "Dort") << "the later element wins";
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Built twice instead of copied: the contacts are held by shared pointers, so a copy of
        // the record could share them and change along with it.
        const auto vorher = Musterkunde();
        auto kunde = Musterkunde();
        kunde->ReadXML(Wurzel(QString::fromUtf8(fall.element)));
        fall.pruefen(*kunde, *vorher);
    }
}

TEST(KundenXml, ContactKeyAndPositionFromTheElement) {
    // Without a KennID a newly built contact has key 0, the key of a contact not stored yet.
    Ansprechpartnerklasse ohneKennung(
        Wurzel("<Ansprechpartnerklasse><Zuname>Z</Zuname>"
               "</Ansprechpartnerklasse>"));
    EXPECT_EQ(ohneKennung.ID, 0u);
    EXPECT_EQ(ohneKennung.Zuname, "Z");

    Ansprechpartnerklasse bekannt(QStringLiteral("K1"));
    bekannt.ID = 12;
    bekannt.Nummern = {Nummer("Telefon", "1")};
    // The element holds a position but no key and no numbers: the position is taken, the key stays
    // at 12, and the number list is emptied because reading replaces it.
    bekannt.ReadXML(Wurzel("<Ansprechpartnerklasse Folge=\"3\"/>"));
    EXPECT_EQ(bekannt.ID, 12u) << "a missing KennID leaves the key";
    EXPECT_EQ(bekannt.Folge, 3);
    EXPECT_TRUE(bekannt.Nummern.empty());

    // Positions beyond 255 stay whole, as the database keeps them.
    bekannt.Folge = 300;
    // Goes through the written form and back. A position cut to one byte would return as 300 - 256
    // = 44.
    const Ansprechpartnerklasse zurueck(bekannt.XML().DocumentElement());
    EXPECT_EQ(zurueck.Folge, 300);
    EXPECT_EQ(zurueck.ID, 12u);
}

TEST(KundenXml, SnapshotOfAnInvoice) {
    const auto kunde = Musterkunde();
    const QString text = kunde->XML().ToString();
    ASSERT_TRUE(text.startsWith(QStringLiteral("<?xml")));

    // The result is a pointer that is empty when the text is no usable snapshot, so a caller must
    // test it before use.
    const auto gelesen = Kundenklasse::AusSchnappschuss(text);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(Felder(*gelesen), Felder(*kunde));

    QString gross = text;
    // Replaces the five characters "<?xml" by the same in capitals. The check asks merely that no
    // exception comes out; whether a customer is read is left open.
    gross.replace(0, 5, QStringLiteral("<?XML"));
    EXPECT_NO_THROW(Kundenklasse::AusSchnappschuss(gross));

    // Broken in different ways: cut in half, cut after "<?xml", a declaration without a root, a
    // bare customer number, an empty text, and a whole customer without the declaration. The last
    // one shows that the declaration is required, even though the rest is complete.
    for (const QString& kaputt :
         {text.left(text.size() / 2), text.left(5), QStringLiteral("<?xml version=\"1.0\"?>"),
          QStringLiteral("K-100"), QString(), text.mid(text.indexOf(QStringLiteral("<Kunden")))}) {
        SCOPED_TRACE(kaputt.toStdString());
        // Starts empty and would stay so if the call threw, which is why the missing exception is
        // checked separately from the result.
        std::shared_ptr<Kundenklasse> ergebnis;
        EXPECT_NO_THROW(ergebnis = Kundenklasse::AusSchnappschuss(kaputt));
        EXPECT_FALSE(ergebnis);
    }
}

TEST(KundenXml, SalutationAndNumberList) {
    // The expected phrase starts with "ehr", without a capital in front, and has to stay that way
    // for whoever uses the variable.
    struct Fall {
        const char* anrede;
        const char* titel;
        const char* zuname;
        const char* phrase;
    };
    // "Herr" is recognised in any letter case and makes the ending "geehrter", but is printed as
    // typed. The personal form needs both salutation and last name; if one is missing, the general
    // form is used, even where a title is given.
    const Fall faelle[] = {
        {"Frau", "", "Berger", "ehr geehrte Frau Berger"},
        {"Herr", "Dr.", "Berger", "ehr geehrter Herr Dr. Berger"},
        {"herr", "", "Berger", "ehr geehrter herr Berger"},
        {"", "Dr.", "Berger", "ehr geehrte Damen und Herren"},
        {"Frau", "", "", "ehr geehrte Damen und Herren"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.phrase);
        Ansprechpartnerklasse kontakt(QStringLiteral("K1"));
        kontakt.Anrede = QString::fromUtf8(fall.anrede);
        kontakt.Titel = QString::fromUtf8(fall.titel);
        kontakt.Zuname = QString::fromUtf8(fall.zuname);
        Dictionary<QVariant> werte;
        kontakt.SetDictionaryValues(werte);
        EXPECT_EQ(werte.Lookup("asg").toString(), QString::fromUtf8(fall.phrase));
        EXPECT_EQ(werte.Lookup("anl").toString(), QString());
        // Searches the whole print text. The phrase belongs to the dictionary alone, and the
        // number list is left out of the print form because this contact has no numbers.
        EXPECT_FALSE(kontakt.PrintXML().ToString().contains(QStringLiteral("asg")));
        EXPECT_FALSE(kontakt.PrintXML().ToString().contains(QStringLiteral("anl")));
    }

    Ansprechpartnerklasse kontakt(QStringLiteral("K1"));
    kontakt.Nummern = {Nummer("Telefon", "0123"), Nummer("Telefax", "0456")};
    Dictionary<QVariant> werte;
    kontakt.SetDictionaryValues(werte);
    // The same list has two separators: a slash in the dictionary, a comma in the print form.
    EXPECT_EQ(werte.Lookup("anl").toString(), "Telefon: 0123 / Telefax: 0456");
    EXPECT_EQ(kontakt.PrintXML().DocumentElement().FirstChildElement("anl").FirstChild().Value(),
              "Telefon: 0123, Telefax: 0456");
}

// The values of dates and numbers come from the client's catalogue.
class KundenDruckTest : public ::testing::Test {
  protected:
    // The cache is not part of the fixture and would outlast it. It is emptied on both sides, so
    // that values read under one test's database do not serve the next test.
    void SetUp() override { Merixmodul::VariablenCacheLeeren(); }
    void TearDown() override { Merixmodul::VariablenCacheLeeren(); }

    test::Testdatenbank mDatenbank;
    test::ScriptedDialogsInstaller mDialoge;
};

// Keeps the order of the dictionary, which the tests compare along with the keys.
QStringList Schluessel(const Dictionary<QVariant>& werte) {
    QStringList schluessel;
    for (qsizetype i = 0; i < werte.Count(); ++i) schluessel << werte.Key(i);
    return schluessel;
}

TEST_F(KundenDruckTest, CustomerVariables) {
    const auto kunde = Musterkunde();
    Dictionary<QVariant> werte;
    // Two entries from before: "odt" does not belong to the customer and must survive, "ksk" does
    // and must be overwritten. The second call shows that filling again adds no keys: 2 old ones
    // and 18 new ones make the 20 expected.
    werte.SetValue("odt", QStringLiteral("bleibt"));
    werte.SetValue("ksk", QStringLiteral("alt"));
    kunde->SetDictionaryValues(werte);
    kunde->SetDictionaryValues(werte);
    EXPECT_EQ(Schluessel(werte),
              QStringList({"odt", "ksk", "knr", "kan", "kfi", "kst", "kpl", "kor", "kzs", "krm",
                           "kba", "kbo", "kbb", "kbk", "kbi", "kad", "kzz", "krb", "kaz", "kld"}));
    EXPECT_EQ(werte.Lookup("odt").toString(), "bleibt");
    // The old value is replaced by an empty text, yet the key stays in its old place. The print
    // form further down has no such element.
    EXPECT_EQ(werte.Lookup("ksk").toString(), QString());
    // The seconds are dropped: 10:30:05 becomes 10:30.
    EXPECT_EQ(werte.Lookup("kad").toString(), "15.03.2024 - 10:30");
    EXPECT_EQ(werte.Lookup("krb").toString(), "2,5 %");
    EXPECT_EQ(werte.Lookup("kfi").toString(), "Druck & Söhne <GmbH>");
    // The display name equals the company as long as there is one.
    EXPECT_EQ(werte.Lookup("kaz").toString(), "Druck & Söhne <GmbH>");
    EXPECT_EQ(werte.Lookup("kbb").toString(), "100 200 30");

    const XmlDocument druck = kunde->PrintXML();
    EXPECT_TRUE(druck.Encoding().isEmpty());
    const XmlElement wurzel = druck.DocumentElement();
    EXPECT_EQ(wurzel.Name(), "Kundenklasse");
    EXPECT_EQ(Kindnamen(wurzel),
              QStringList({"knr", "kan", "kfi", "kst", "kpl", "kor", "kzs", "krm", "kba", "kbo",
                           "kbb", "kbk", "kbi", "kad", "kzz", "krb", "kaz", "kld"}));
    EXPECT_EQ(XmlNode(wurzel.FirstChildElement("kad")).FirstChild().Value(),
              Merixmodul::DatumUndZeitText(kunde->Anlagedatum));
    // The print form carries the plain number with a point, the dictionary the German text with a
    // percent sign.
    EXPECT_EQ(wurzel.FirstChildElement("krb").FirstChild().Value(), "2.5");

    // No date, no company, no discount.
    auto leer = NeuerKunde();
    leer->Nummer = QStringLiteral("K2");
    Dictionary<QVariant> leereWerte;
    leer->SetDictionaryValues(leereWerte);
    // An empty customer still writes its 19 keys, so values of a customer printed before are
    // overwritten. The print form instead leaves out what is empty and keeps the number and the
    // discount, which is written even as 0.
    EXPECT_EQ(leereWerte.Count(), 19);
    EXPECT_TRUE(leereWerte.HasKey("kad"));
    EXPECT_EQ(leereWerte.Lookup("kad").toString(), QString());
    EXPECT_TRUE(leereWerte.HasKey("kfi"));
    EXPECT_EQ(Kindnamen(leer->PrintXML().DocumentElement()), QStringList({"knr", "krb"}));
    EXPECT_EQ(leer->PrintXML().DocumentElement().FirstChildElement("krb").FirstChild().Value(),
              "0");
}

TEST_F(KundenDruckTest, ContactVariables) {
    const auto kunde = Musterkunde();
    const Ansprechpartnerklasse& kontakt = *kunde->Ansprechpartner[0];
    Dictionary<QVariant> werte;
    kontakt.SetDictionaryValues(werte);
    EXPECT_EQ(Schluessel(werte), QStringList({"aaa", "att", "arm", "abt", "aps", "agd", "avn",
                                              "azn", "anz", "anl", "asg"}));
    EXPECT_EQ(werte.Lookup("agd").toString(), "03.05.1970");
    // The name line contains the first name, the salutation phrase below goes from the title
    // straight to the last name.
    EXPECT_EQ(werte.Lookup("anz").toString(), "Frau Dr. Erika Muster");
    EXPECT_EQ(werte.Lookup("asg").toString(), "ehr geehrte Frau Dr. Muster");

    const XmlElement wurzel = kontakt.PrintXML().DocumentElement();
    EXPECT_EQ(wurzel.Name(), "Ansprechpartnerklasse");
    // The same keys in the same order as in the dictionary, except for the salutation phrase.
    EXPECT_EQ(Kindnamen(wurzel),
              QStringList({"aaa", "att", "arm", "abt", "aps", "agd", "avn", "azn", "anz", "anl"}));
    EXPECT_EQ(wurzel.FirstChildElement("agd").FirstChild().Value(),
              kontakt.Geburtsdatum->ShortDate());

    const Ansprechpartnerklasse& ohneGeburtstag = *kunde->Ansprechpartner[1];
    Dictionary<QVariant> andere;
    ohneGeburtstag.SetDictionaryValues(andere);
    // Without a birthday the dictionary still gets an empty text, while the print form has no
    // element for it.
    EXPECT_EQ(andere.Lookup("agd").toString(), QString());
    EXPECT_FALSE(ohneGeburtstag.PrintXML().DocumentElement().FirstChildElement("agd").IsElement());
}

TEST_F(KundenDruckTest, DataFileNameContentAndState) {
    const QDir ordner(mDatenbank.Ordner());
    auto kunde = Musterkunde();

    struct Fall {
        const char* gegeben;
        const char* geschrieben;
    };
    // The ending is added unless the name already has it in some letter case. Another ending is
    // not replaced: "K.xml" becomes "K.xml.mkd".
    const Fall faelle[] = {
        {"Kunde", "Kunde.mkd"}, {"Kunde.MKD", "Kunde.MKD"}, {"K.xml", "K.xml.mkd"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.gegeben);
        const QString ziel = ordner.filePath(QString::fromUtf8(fall.geschrieben));
        {
            // A file with other content is put in place first, so that saving has to replace it
            // whole; appended or left-over text would fail the comparison below.
            QFile alt(ziel);
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            alt.write("alter Inhalt, viel laenger als nichts");
        }
        ASSERT_TRUE(kunde->SaveToFile(ordner.filePath(QString::fromUtf8(fall.gegeben))));
        const QByteArray inhalt = Inhalt(ziel);
        // The file is the XML text in UTF-8, without a byte order mark in front.
        EXPECT_EQ(inhalt, kunde->XML().ToString().toUtf8());
        EXPECT_FALSE(inhalt.startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(Felder(Kundenklasse(Wurzel(QString::fromUtf8(inhalt)))), Felder(*kunde));
    }
    EXPECT_FALSE(QFile::exists(ordner.filePath("Kunde"))) << "nothing under the bare name";

    // Only the file is written: the record's state is its own.
    EXPECT_TRUE(kunde->Changed());
    kunde->SetOldValues();
    kunde->Firma = QStringLiteral("Geändert");
    ASSERT_TRUE(kunde->Changed());
    // Saved once with an edit pending and once, further down, with the edit taken back, so that a
    // save which sets or clears the state would be noticed either way.
    ASSERT_TRUE(kunde->SaveToFile(ordner.filePath("Stand")));
    EXPECT_TRUE(kunde->Changed());
    kunde->Firma = QStringLiteral("Druck & Söhne <GmbH>");
    ASSERT_FALSE(kunde->Changed());
    ASSERT_TRUE(kunde->SaveToFile(ordner.filePath("Stand")));
    EXPECT_FALSE(kunde->Changed());

    // Without a name the record's own file, without that nothing.
    EXPECT_FALSE(kunde->SaveToFile());
    // The record's own file name gets the same ending as a name passed in.
    kunde->SaveFile = ordner.filePath("Eigene");
    EXPECT_TRUE(kunde->SaveToFile());
    EXPECT_TRUE(QFile::exists(ordner.filePath("Eigene.mkd")));
    EXPECT_TRUE(mDialoge->Calls().empty());
}

TEST_F(KundenDruckTest, FailedFileWriteKeepsTheOldFileAndIsShownOnce) {
    const QByteArray alt = "<Kundenklasse/>";
    struct Fall {
        // Starts the lead-in for the message and also names the folder of the case, so the text
        // has to be usable as a file name.
        const char* was;
        // Makes the write fail and gives what undoes it.
        std::function<std::function<void()>(const QString& ordner)> stoeren;
    };
    const Fall faelle[] = {
        {"read-only folder",
         [](const QString& ordner) -> std::function<void()> {
             // Root writes into any folder; the disk-full case stands in then.
             if (geteuid() == 0) return {};
             // The folder loses its write permission, the file in it does not. This stops a write
             // that has to create or rename a file there.
             QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             return [ordner] {
                 QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
             };
         }},
        {"disk full",
         [](const QString&) -> std::function<void()> {
             rlimit grenze{};
             getrlimit(RLIMIT_FSIZE, &grenze);
             const rlimit vorher = grenze;
             // A limit of 64 bytes is less than the customer's text needs, so the write breaks off
             // part way. Only the soft limit is lowered, because a process may raise that again
             // without special rights.
             grenze.rlim_cur = 64;
             // By default this signal ends the process. Ignored, it lets the write return an error
             // instead, so it has to be ignored before the limit applies; undoing runs in the
             // opposite order.
             const auto signal = std::signal(SIGXFSZ, SIG_IGN);
             setrlimit(RLIMIT_FSIZE, &grenze);
             return [vorher, signal] {
                 setrlimit(RLIMIT_FSIZE, &vorher);
                 std::signal(SIGXFSZ, signal);
             };
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // A folder for each case, so that the listing at the end sees no files of another one.
        const QString ordner = QDir(mDatenbank.Ordner()).filePath(QString::fromUtf8(fall.was));
        ASSERT_TRUE(QDir().mkpath(ordner));
        const QString datei = QDir(ordner).filePath("Kunde.mkd");
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(alt);
        }
        auto kunde = Musterkunde();
        const bool geaendert = kunde->Changed();
        const auto aufheben = fall.stoeren(ordner);
        // An empty function means that the failure cannot be produced under this user; the case is
        // passed over.
        if (!aufheben) continue;
        // The dialogs serve the whole loop, so messages of earlier cases are counted off.
        const qsizetype meldungenVorher = mDialoge->Messages().size();
        const bool geschrieben = kunde->SaveToFile(datei);
        // Undone before the first check: a failing ASSERT leaves the test at once and would
        // otherwise leave the limit or the permissions in force.
        aufheben();

        EXPECT_FALSE(geschrieben);
        const QStringList meldungen = mDialoge->Messages().mid(meldungenVorher);
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(meldungen[0].contains("Kunde.mkd")) << meldungen[0].toStdString();
        // The old content is still whole, so a failed save costs the user nothing already on disk.
        EXPECT_EQ(Inhalt(datei), alt);
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{"Kunde.mkd"})
            << "no half-written file is left behind";
        EXPECT_EQ(kunde->Changed(), geaendert);
    }
}

}  // namespace
}  // namespace merix
