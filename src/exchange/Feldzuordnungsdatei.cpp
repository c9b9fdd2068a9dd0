/*
 * Converts a list of column-to-field assignments to the bytes of a mapping file and back. Saving
 * encodes the whole list in memory and hands it to DateiSchreiben only when that succeeded;
 * loading reads a bounded amount and passes it to the parser. Field names are checked against
 * Zielfelder on the reading side, while the encoder writes the names it is given. Failures come
 * back as an empty optional or false, with the reason passed up through `fehler`.
 */
#include "exchange/Feldzuordnungsdatei.h"

#include <QFile>
#include <QtEndian>

#include "platform/Dateiersatz.h"

namespace merix::Kundenimport {

namespace {

constexpr int kLaengsterText = 255;
// The count is stored less one in a signed 16-bit value, whose maximum of 32767 stands for 32768
// rows.
constexpr qsizetype kMeisteZeilen = 32768;
// Two bytes of count, and per row two length bytes and two texts at most.
constexpr qint64 kGroessteDatei = 2 + kMeisteZeilen * (2 + 2 * kLaengsterText);

// Callers may pass a null `fehler` when they don't need the reason.
void Setzen(QString* fehler, const QString& text) {
    if (fehler) *fehler = text;
}

QString Unlesbar() {
    return QStringLiteral("Die Datei ist keine Datei mit Feldzuordnungen.");
}

}  // namespace

const QStringList& Zielfelder() {
    // No "KnSkonto": the customer table has no such column, and a row carrying
    // it could never be stored.
    static const QStringList felder = {
        QStringLiteral("KnNummer"),        QStringLiteral("KnAnrede"),
        QStringLiteral("KnFirma"),         QStringLiteral("KnStrasse"),
        QStringLiteral("KnPLZ"),           QStringLiteral("KnOrt"),
        QStringLiteral("KnZusatz"),        QStringLiteral("KnBemerkung"),
        QStringLiteral("KnBank"),          QStringLiteral("KnBankOrt"),
        QStringLiteral("KnBankBLZ"),       QStringLiteral("KnBankKonto"),
        QStringLiteral("KnBankInhaber"),   QStringLiteral("KnAnlagedatum"),
        QStringLiteral("KnBankeinzug"),    QStringLiteral("KnZahlungsziel"),
        QStringLiteral("KnRabatt"),        QStringLiteral("APZuname"),
        QStringLiteral("APVorname"),       QStringLiteral("APAnrede"),
        QStringLiteral("APTitel"),         QStringLiteral("APAnmerkung"),
        QStringLiteral("APAbteilung"),     QStringLiteral("APPosition"),
        QStringLiteral("APGeburtsdatum"),  QStringLiteral("Nummern:Telefon"),
        QStringLiteral("Nummern:Telefax"), QStringLiteral("Nummern:Email"),
    };
    return felder;
}

// An empty name yields nothing, as no entry of the list is empty; callers must handle an
// unassigned column themselves.
std::optional<QString> Zielfeld(const QString& name) {
    for (const QString& feld : Zielfelder())
        if (feld.compare(name, Qt::CaseInsensitive) == 0) return feld;
    return std::nullopt;
}

std::optional<QByteArray> ZuordnungenKodieren(const std::vector<Feldzuordnung>& zuordnungen,
                                              QString* fehler) {
    // Must come before the narrowing to qint16 below, which a larger count would not survive.
    if (qsizetype(zuordnungen.size()) > kMeisteZeilen) {
        Setzen(fehler, QStringLiteral("Es können höchstens %1 Feldzuordnungen gespeichert werden.")
                           .arg(kMeisteZeilen));
        return std::nullopt;
    }
    QByteArray bytes;
    // Three rows are stored as 2 (bytes 02 00), an empty list as -1 (bytes FF FF).
    const qint16 anzahl = qint16(qsizetype(zuordnungen.size()) - 1);
    bytes.resize(2);
    qToLittleEndian(anzahl, bytes.data());
    for (const Feldzuordnung& zuordnung : zuordnungen) {
        for (const QString* text : {&zuordnung.Import, &zuordnung.Datenbank}) {
            const QByteArray utf8 = text->toUtf8();
            // The limit counts UTF-8 bytes, not characters: 128 times "ü" makes 256 bytes and is
            // refused.
            if (utf8.size() > kLaengsterText) {
                Setzen(fehler, QStringLiteral("Die Spaltenüberschrift „%1“ ist länger als %2 Bytes "
                                              "und kann nicht gespeichert werden.")
                                   .arg(*text)
                                   .arg(kLaengsterText));
                return std::nullopt;
            }
            bytes.append(char(quint8(utf8.size())));
            bytes.append(utf8);
        }
    }
    return bytes;
}

std::optional<std::vector<Feldzuordnung>> ZuordnungenLesen(QByteArrayView bytes, QString* fehler) {
    if (bytes.size() < 2) {
        Setzen(fehler, Unlesbar());
        return std::nullopt;
    }
    const qint16 anzahl = qFromLittleEndian<qint16>(bytes.data());
    // -1 is the valid count of an empty list; anything lower cannot come from the encoder.
    if (anzahl < -1) {
        Setzen(fehler, Unlesbar());
        return std::nullopt;
    }
    qsizetype stelle = 2;
    // Reads the text whose length byte is at `stelle` and moves past it; on failure `stelle` stays
    // put.
    const auto textLesen = [&]() -> std::optional<QString> {
        if (stelle >= bytes.size()) return std::nullopt;
        const qsizetype laenge = quint8(bytes[stelle]);
        // With 10 bytes and `stelle` at 6, three bytes follow the length byte, so a length of 4 is
        // refused before slicing.
        if (bytes.size() - stelle - 1 < laenge) return std::nullopt;
        const QString text = QString::fromUtf8(bytes.sliced(stelle + 1, laenge));
        stelle += 1 + laenge;
        return text;
    };
    std::vector<Feldzuordnung> zuordnungen;
    // `anzahl` is promoted to int before the addition, so 32767 gives 32768 without overflow and
    // -1 gives 0.
    zuordnungen.reserve(std::size_t(anzahl + 1));
    for (int i = 0; i <= anzahl; ++i) {
        const auto import = textLesen();
        // The second text is read only after the first succeeded, so the one test below covers a
        // failure of either.
        const auto datenbank = import ? textLesen() : std::nullopt;
        if (!datenbank) {
            Setzen(fehler, Unlesbar());
            return std::nullopt;
        }
        Feldzuordnung zuordnung{*import, QString()};
        // An empty field is a column left unassigned and skips the lookup, which would refuse it.
        if (!datenbank->isEmpty()) {
            const auto feld = Zielfeld(*datenbank);
            if (!feld) {
                Setzen(fehler, QStringLiteral("Die Datei ordnet das Feld „%1“ zu, das es im "
                                              "Kundenimport nicht gibt.")
                                   .arg(*datenbank));
                return std::nullopt;
            }
            zuordnung.Datenbank = *feld;
        }
        zuordnungen.push_back(std::move(zuordnung));
    }
    // Bytes left over after the last row mean the count and the content disagree.
    if (stelle != bytes.size()) {
        Setzen(fehler, Unlesbar());
        return std::nullopt;
    }
    return zuordnungen;
}

bool ZuordnungenSpeichern(const QString& pfad, const std::vector<Feldzuordnung>& zuordnungen,
                          QString* fehler) {
    const auto bytes = ZuordnungenKodieren(zuordnungen, fehler);
    if (!bytes) return false;
    if (const auto grund = DateiSchreiben(pfad, *bytes)) {
        Setzen(fehler, *grund);
        return false;
    }
    return true;
}

std::optional<std::vector<Feldzuordnung>> ZuordnungenLaden(const QString& pfad, QString* fehler) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        Setzen(fehler, datei.errorString());
        return std::nullopt;
    }
    // One byte more than the largest valid file (2 + 32768 * 512 = 16777218 bytes) tells an
    // oversized file from one of exactly that size, without reading the rest.
    const QByteArray bytes = datei.read(kGroessteDatei + 1);
    if (bytes.size() > kGroessteDatei) {
        Setzen(fehler, Unlesbar());
        return std::nullopt;
    }
    return ZuordnungenLesen(bytes, fehler);
}

}  // namespace merix::Kundenimport
