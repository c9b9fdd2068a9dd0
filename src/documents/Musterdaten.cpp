/*
 * Builds one shared table of sample texts by walking the catalogue's groups and their variables
 * and formatting each sample by its kind. The kind comes from VariablenSortenTabelle, the sample
 * text from the catalogue XML, and both are joined by the variable's code. The finished table
 * stays in a static holder until the installed callback empties it; the next call then builds
 * anew.
 */
#include "documents/Musterdaten.h"

#include "database/XmlHilfen.h"
#include "documents/Variablenformate.h"
#include "documents/Variablenkatalog.h"
#include "platform/Date.h"
#include "platform/Dialogs.h"
#include "platform/Xml.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"

namespace merix::Merixmodul {

namespace {

// The holder sits in a function so that Musterdaten and the clearing callback reach the same
// pointer. Clearing drops only this reference; a preview still holding the table keeps it.
std::shared_ptr<Dictionary<QString>>& GehalteneMuster() {
    static std::shared_ptr<Dictionary<QString>> muster;
    return muster;
}

XmlDocument KatalogLesen() {
    const QString gespeichert = Prefs::PrefGetString(QStringLiteral("Variablendefinitionen"),
                                                     VariablenStandardkatalog(), true, false);
    try {
        return XmlDocument(gespeichert);
    } catch (const XmlException&) {
        // The catalogue tables have told the user already and format by the
        // built-in catalogue; the samples follow them.
        return XmlDocument(VariablenStandardkatalog());
    }
}

}  // namespace

std::shared_ptr<const Dictionary<QString>> Musterdaten() {
    std::shared_ptr<Dictionary<QString>>& gehalten = GehalteneMuster();
    if (gehalten) return gehalten;
    MusterdatenLeerungInstallieren([] { GehalteneMuster().reset(); });

    // Held before it is filled, so that a preview asking again while a
    // message box is up gets this table and not a second one.
    auto muster = std::make_shared<Dictionary<QString>>();
    gehalten = muster;
    const QVariant jetzt = QVariant::fromValue(Date::Now());
    const std::shared_ptr<const Dictionary<QString>> sorten = VariablenSortenTabelle();

    const XmlDocument katalog = KatalogLesen();
    for (XmlNode gruppe = katalog.DocumentElement().FirstChild(); !gruppe.IsNull();
         gruppe = gruppe.NextSibling()) {
        if (!XMLNameIst(gruppe, QStringLiteral("Gruppe"))) continue;
        for (XmlNode variable = gruppe.FirstChild(); !variable.IsNull();
             variable = variable.NextSibling()) {
            if (!XMLNameIst(variable, QStringLiteral("Variable"))) continue;
            // The sample is the value of the variable's first child node; anything after that is
            // not read.
            const QString text = variable.FirstChild().Value();
            const QString kennung = variable.GetAttribute(QStringLiteral("Kennung"));
            const QString sorte = sorten->Lookup(kennung);
            if (sorte.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0) {
                muster->SetValue(kennung, text);
            } else if (sorte.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0) {
                muster->SetValue(kennung, VariablenwertFormatieren(jetzt, kennung));
            } else if (sorte.compare(QLatin1String("Zahl"), Qt::CaseInsensitive) == 0) {
                muster->SetValue(kennung, VariablenwertFormatieren(CDbl(text), kennung));
            } else {
                // A code whose kind is none of the three, or is missing from the kinds table, is
                // reported and gets no entry; the walk goes on with the next variable.
                Dialogs::Current().MsgBox(QStringLiteral("Fehler in ") + kennung);
            }
        }
    }
    // Returns the local pointer, not the holder: if the cache was cleared while a message box was
    // up, the holder is empty, but this table is still whole.
    return muster;
}

}  // namespace merix::Merixmodul
