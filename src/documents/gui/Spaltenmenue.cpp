/*
 * Builds the column menu, shows it and turns the tag of the chosen entry into a Wahl: column
 * entries carry a number as tag, the commands one of three words.
 */
#include "documents/gui/Spaltenmenue.h"

#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"

namespace merix::Spaltenmenue {

namespace {

const QString kEntfernen = QStringLiteral("delete");
const QString kAnhaengen = QStringLiteral("append");
const QString kEinfuegen = QStringLiteral("insert");

}  // namespace

Wahl Zeigen(qint64 spalten, qint64 aktuell, qint64 loeschenAb) {
    Menueeintrag wurzel;
    for (qint64 i = 0; i < spalten; ++i) wurzel.AddRow(QString::number(i + 1), i);
    if (spalten >= loeschenAb && aktuell > 0)
        wurzel.AddRow(QStringLiteral("Spalte %1 entfernen").arg(aktuell), kEntfernen);
    wurzel.AddRow(QStringLiteral("Spalte hinzufügen"), kAnhaengen);
    if (aktuell > 0 && aktuell <= spalten)
        wurzel.AddRow(QStringLiteral("Spalte einfügen"), kEinfuegen);
    const Menueeintrag* gewaehlt = Kontextmenue::Zeigen(wurzel);
    if (!gewaehlt) return {};
    const QVariant tag = gewaehlt->Tag();
    if (tag.typeId() == QMetaType::QString) {
        const QString wort = tag.toString();
        // Wahl counts from 0 but aktuell from 1: with column 3 of 5 current, delete and insert
        // both return 2, while append returns 5, the index after the last column.
        if (wort == kEntfernen) return {Befehl::Entfernen, aktuell - 1};
        if (wort == kAnhaengen) return {Befehl::Anhaengen, spalten};
        if (wort == kEinfuegen) return {Befehl::Einfuegen, aktuell - 1};
    }
    return {Befehl::Spalte, tag.toLongLong()};
}

}  // namespace merix::Spaltenmenue
