#include "documents/Variablenkatalog.h"

#include <QFile>
#include <optional>

#include "database/XmlHilfen.h"
#include "platform/Dialogs.h"
#include "platform/Xml.h"
#include "preferences/Prefs.h"

// The built-in catalogue lives in the program's resources, which a static
// library does not bring in by itself.
static void StandardkatalogEinbinden() {
    Q_INIT_RESOURCE(Variablendefinitionen);
}

namespace merix::Merixmodul {

namespace {

const QString kEinstellung = QStringLiteral("Variablendefinitionen");

struct Tabellen {
    std::shared_ptr<const Dictionary<QString>> sorten;
    std::shared_ptr<const Dictionary<QString>> formate;
};

std::optional<Tabellen>& GehalteneTabellen() {
    static std::optional<Tabellen> tabellen;
    return tabellen;
}

std::function<void()>& MusterdatenLeerung() {
    static std::function<void()> leeren;
    return leeren;
}

Tabellen TabellenAusKatalog(const XmlDocument& katalog) {
    auto sorten = std::make_shared<Dictionary<QString>>();
    auto formate = std::make_shared<Dictionary<QString>>();
    const XmlNode wurzel = katalog.DocumentElement();
    for (XmlNode gruppe = wurzel.FirstChild(); !gruppe.IsNull(); gruppe = gruppe.NextSibling()) {
        if (!XMLNameIst(gruppe, QStringLiteral("Gruppe"))) continue;
        for (XmlNode variable = gruppe.FirstChild(); !variable.IsNull();
             variable = variable.NextSibling()) {
            if (!XMLNameIst(variable, QStringLiteral("Variable"))) continue;
            const Dictionary<QString> attribute = XMLKnotenLesen(variable);
            const QString kennung = attribute.Lookup(QStringLiteral("Kennung"));
            const QString sorte = attribute.Lookup(QStringLiteral("Sorte"));
            sorten->SetValue(kennung, sorte);
            if (sorte.compare(QLatin1String("Text"), Qt::CaseInsensitive) != 0)
                formate->SetValue(kennung, attribute.Lookup(QStringLiteral("Format")));
        }
    }
    return {std::move(sorten), std::move(formate)};
}

// Both tables come from one reading of the catalogue, so that a damaged one
// is reported once and not once per table.
Tabellen Tabellenbestand() {
    std::optional<Tabellen>& gehalten = GehalteneTabellen();
    if (gehalten) return *gehalten;

    const QString gespeichert =
        Prefs::PrefGetString(kEinstellung, VariablenStandardkatalog(), true, false);
    try {
        gehalten = TabellenAusKatalog(XmlDocument(gespeichert));
        return *gehalten;
    } catch (const XmlException&) {
    }
    // Without a readable catalogue every date and amount of every document
    // would print unformatted. The tables are held before the user is told,
    // since the message box lets other windows format values meanwhile.
    gehalten = TabellenAusKatalog(XmlDocument(VariablenStandardkatalog()));
    const Tabellen tabellen = *gehalten;
    Dialogs::Current().MsgBox(
        QStringLiteral("Die gespeicherten Variablendefinitionen sind fehlerhaft. Dokumente und "
                       "Listen werden bis auf Weiteres mit den eingebauten "
                       "Variablendefinitionen formatiert."));
    return tabellen;
}

}  // namespace

const QString& VariablenStandardkatalog() {
    static const QString katalog = [] {
        StandardkatalogEinbinden();
        QFile datei(QStringLiteral(":/variablen/Variablendefinitionen.xml"));
        if (!datei.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(datei.readAll());
    }();
    return katalog;
}

std::shared_ptr<const Dictionary<QString>> VariablenSortenTabelle() {
    return Tabellenbestand().sorten;
}

std::shared_ptr<const Dictionary<QString>> VariablenFormatTabelle() {
    return Tabellenbestand().formate;
}

void VariablenCacheLeeren() {
    GehalteneTabellen().reset();
    if (MusterdatenLeerung()) MusterdatenLeerung()();
}

void MusterdatenLeerungInstallieren(std::function<void()> leeren) {
    MusterdatenLeerung() = std::move(leeren);
}

}  // namespace merix::Merixmodul
