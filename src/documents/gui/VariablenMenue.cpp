/*
 * Turns the built-in catalogue into a two-level menu in one pass. The catalogue is parsed anew at
 * each call, and the tree that results belongs to the caller.
 */
#include "documents/gui/VariablenMenue.h"

#include "database/XmlHilfen.h"
#include "documents/Variablenkatalog.h"
#include "platform/Xml.h"
#include "platform/gui/Menueeintrag.h"

namespace merix::Merixmodul {

std::unique_ptr<Menueeintrag> VariablenMenue(const QString& bereich) {
    Q_UNUSED(bereich);
    auto wurzel = std::make_unique<Menueeintrag>();
    const XmlDocument katalog(VariablenStandardkatalog());
    for (XmlNode gruppe = katalog.DocumentElement().FirstChild(); !gruppe.IsNull();
         gruppe = gruppe.NextSibling()) {
        if (!gruppe.IsElement() || !XMLNameIst(gruppe, QStringLiteral("Gruppe"))) continue;
        auto* gruppeneintrag =
            new Menueeintrag({}, gruppe.GetAttribute(QStringLiteral("Bezeichnung")));
        for (XmlNode variable = gruppe.FirstChild(); !variable.IsNull();
             variable = variable.NextSibling()) {
            if (!variable.IsElement() || !XMLNameIst(variable, QStringLiteral("Variable")))
                continue;
            // The tag is the bare Kennung, such as "otl", without the angle brackets that the rows
            // of VariablenFormatierung put around it.
            gruppeneintrag->AddRow(variable.GetAttribute(QStringLiteral("Bezeichnung")),
                                   variable.GetAttribute(QStringLiteral("Kennung")));
        }
        // A group without variables is appended too, as an item with nothing below it.
        wurzel->Append(gruppeneintrag);
    }
    return wurzel;
}

}  // namespace merix::Merixmodul
