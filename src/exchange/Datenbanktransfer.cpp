/*
 * Writes the client database to a transfer file and reads such a file back in. The file is a head
 * with a time, then one block per table of Transferlayout: name, row count, and the rows with
 * their columns in the layout's order and forms. It holds no lengths of blocks or rows, so
 * Schreiben, Pruefen and WertEinfuegen must agree on every byte of every form. An import reads the
 * file twice: Pruefen goes through it without touching the database, then Einlesen replaces the
 * tables in one unit of work while checksums are compared with the first reading.
 */
#include "exchange/Datenbanktransfer.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "database/Arbeitseinheit.h"
#include "database/Dateitypen.h"
#include "database/Datenbankschema.h"
#include "database/Mehrzeileneinfuegung.h"
#include "database/Versionsleser.h"
#include "exchange/Bausteinpruefung.h"
#include "exchange/Einspielpruefung.h"
#include "exchange/Lesetransaktion.h"
#include "exchange/Transferlayout.h"
#include "platform/Binaerstrom.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "records/LFPklasse.h"

namespace merix::Datenbanktransfer {

namespace {

using Transferlayout::Block;
using Transferlayout::Form;

// Writes the bit pattern as a 64-bit number, so the value comes back exactly. The memcpy is the
// defined way to get at the bits; a cast of the pointer would not be.
void DoubleSchreiben(Binaerstrom& ziel, double wert) {
    quint64 bits;
    std::memcpy(&bits, &wert, sizeof bits);
    ziel.UInt64Schreiben(bits);
}

double DoubleLesen(Binaerstrom& quelle) {
    const quint64 bits = quelle.UInt64Lesen();
    double wert;
    std::memcpy(&wert, &bits, sizeof wert);
    return wert;
}

void BooleanSchreiben(Binaerstrom& ziel, bool wert) {
    const char byte = wert ? 1 : 0;
    ziel.BytesSchreiben(&byte, 1);
}

// Any byte but 0 counts as true. A failed read gives false, which only the stream's error state
// tells from a real one.
bool BooleanLesen(Binaerstrom& quelle) {
    const QByteArray byte = quelle.BytesLesen(1);
    return !byte.isEmpty() && byte.at(0) != 0;
}

// The block of a name read from a file; only these names reach a statement.
const Block* BlockZu(QByteArrayView name) {
    const QString text = QString::fromUtf8(name);
    // Compared without regard to case. The result points into the layout itself, so callers use
    // the layout's spelling of the name from then on, not the file's.
    for (const Block& block : Transferlayout::kBloecke)
        if (text.compare(QLatin1String(block.Tabelle), Qt::CaseInsensitive) == 0) return &block;
    return nullptr;
}

// For messages only; the names are not quoted for SQL.
QString Spaltenname(const Block& block, const Transferlayout::Spalte& spalte) {
    return QLatin1String(block.Tabelle) + QLatin1Char('.') + QLatin1String(spalte.Name);
}

// A cell of a column the file carries as a whole number. Yes-or-no columns
// hold the text 'true' in many rows (older versions, and the order made from
// an offer, write it), whose number is 0: what the program reads as true
// travels as 1. A fraction (an ink consumption of 1,5 g/m²) has no place in
// the file; it is rounded half away from zero and counted in `gerundet`.
qint64 Ganzzahlwert(const DatabaseField& feld, qint64& gerundet) {
    const qint64 ganz = feld.IntegerValue();
    const double zahl = feld.DoubleValue();
    // Differs only for a fraction or for a number beyond what the integer holds. The limit of
    // 9.0e18 lies below the largest qint64, about 9.22e18, so llround cannot overflow. 1.5 becomes
    // 2 and -1.5 becomes -2, each counted once.
    if (zahl != double(ganz) && std::isfinite(zahl) && std::fabs(zahl) < 9.0e18) {
        ++gerundet;
        return qint64(std::llround(zahl));
    }
    // The text 'true' has the whole number 0 but reads as true, so it leaves as 1; a real 0 stays
    // 0.
    if (ganz == 0 && feld.BooleanValue()) return 1;
    return ganz;
}

}  // namespace

// A missing date is written as 0 seconds. TransferDatumLesen does not turn this back into a
// missing one but returns the date of 0 seconds.
void TransferDatumSchreiben(Binaerstrom& ziel, const DateOrNone& datum) {
    DoubleSchreiben(ziel, datum ? datum->TotalSeconds() : 0.0);
}

Date TransferDatumLesen(Binaerstrom& quelle) {
    Date datum;
    datum.SetTotalSeconds(DoubleLesen(quelle));
    return datum;
}

// Writes straight into the stream, so after an error it may already hold part of a file; the
// caller has to discard that. The result's Fehler is empty on success.
Exportergebnis Schreiben(SQLiteDatabase& datenbank, Binaerstrom& ziel, const Date& zeitpunkt) {
    Exportergebnis ergebnis;
    auto gescheitert = [&ergebnis](const QString& grund) {
        ergebnis.Fehler = grund;
        return ergebnis;
    };
    auto lesefehler = [&](const QString& tabelle) {
        return gescheitert(QStringLiteral("Die Tabelle „%1“ ließ sich nicht lesen. %2")
                               .arg(tabelle, datenbank.Fehlermeldung()));
    };

    // The rows of one table must fit those of the next (positions to their
    // groups, orders to their customers).
    const Lesetransaktion lesen(datenbank);
    if (lesen.Fehler) return gescheitert(*lesen.Fehler);

    const QStringList vorhandene = datenbank.TableNames();
    if (datenbank.Error())
        return gescheitert(QStringLiteral("Die Tabellenliste ließ sich nicht lesen. %1")
                               .arg(datenbank.Fehlermeldung()));

    // Head and time are read back in this order by both Pruefen and Einlesen.
    ziel.PStringSchreiben(QByteArray(kKopf));
    TransferDatumSchreiben(ziel, zeitpunkt);
    // Every table of the layout gets a block. Even a block without rows has an effect: the import
    // empties its table.
    for (const Block& block : Transferlayout::kBloecke) {
        const QString tabelle = QString::fromLatin1(block.Tabelle);
        ziel.PStringSchreiben(QByteArray(block.Tabelle));
        // A table this client file does not have is a block without rows.
        if (!vorhandene.contains(tabelle, Qt::CaseInsensitive)) {
            ziel.Int32Schreiben(0);
            continue;
        }
        // Counted beforehand because the number stands before the rows in the file.
        const qint64 anzahl =
            datenbank.SelectValue(QStringLiteral("Select count(*) from ") + SqlName(tabelle))
                .toLongLong();
        if (datenbank.Error()) return lesefehler(tabelle);
        // The file holds the count in 32 signed bits, which ends at 2147483647.
        if (anzahl > std::numeric_limits<qint32>::max())
            return gescheitert(
                QStringLiteral("Die Tabelle „%1“ hat zu viele Zeilen für die Transferdatei.")
                    .arg(tabelle));
        // Selects all columns and finds the needed ones by name, so their order in the client file
        // does not matter.
        auto zeilen =
            datenbank.SQLSelect((block.MitZeilennummer ? QStringLiteral("Select rowID,* from ")
                                                       : QStringLiteral("Select * from ")) +
                                SqlName(tabelle));
        if (!zeilen) return lesefehler(tabelle);

        // The positions of the layout's columns in the result, found once.
        // The row id comes first and may be reported under the key's name.
        const int erste = block.MitZeilennummer ? 2 : 1;
        std::vector<int> stellen;
        for (const Transferlayout::Spalte& spalte : block.Spalten) {
            int stelle = 0;
            // Fields count from 1, so 0 can stand for "not found"; the first match ends the
            // search.
            for (int feld = erste; feld <= zeilen->FieldCount() && stelle == 0; ++feld)
                if (zeilen->IdxField(feld).Name().compare(QLatin1String(spalte.Name),
                                                          Qt::CaseInsensitive) == 0)
                    stelle = feld;
            if (stelle == 0)
                return gescheitert(QStringLiteral("Der Tabelle „%1“ fehlt die Spalte „%2“.")
                                       .arg(tabelle, QLatin1String(spalte.Name)));
            stellen.push_back(stelle);
        }

        // Written only after all columns have been found, since from here on the file promises
        // this many rows.
        ziel.Int32Schreiben(qint32(anzahl));
        std::vector<qint64> gekuerzt(block.Spalten.size(), 0);
        std::vector<qint64> gerundet(block.Spalten.size(), 0);
        qint64 geschrieben = 0;
        // Stops at a write error as well; the rest of the table would be read for nothing.
        for (; !zeilen->AtEnd() && !ziel.Fehler(); zeilen->MoveNext()) {
            // The cast keeps the bits, and the import casts back, so a negative row id survives
            // too.
            if (block.MitZeilennummer)
                ziel.UInt64Schreiben(quint64(zeilen->IdxField(1).Int64Value()));
            for (size_t index = 0; index < stellen.size(); ++index) {
                const DatabaseField feld = zeilen->IdxField(stellen[index]);
                switch (block.Spalten[index].Art) {
                    case Form::UInt64:
                        ziel.UInt64Schreiben(quint64(Ganzzahlwert(feld, gerundet[index])));
                        break;
                    case Form::Int32: {
                        const qint64 wert = Ganzzahlwert(feld, gerundet[index]);
                        // The cast back to 64 bits shows whether anything was lost: 4294967297
                        // keeps only its lower 32 bits, is written as 1 and counted for the
                        // message.
                        if (wert != qint64(qint32(wert))) ++gekuerzt[index];
                        ziel.Int32Schreiben(qint32(wert));
                        break;
                    }
                    case Form::Double:
                        DoubleSchreiben(ziel, feld.DoubleValue());
                        break;
                    case Form::Boolean:
                        BooleanSchreiben(ziel, feld.BooleanValue());
                        break;
                    case Form::ZahlAlsBoolean:
                        // The cell's text is reduced to a single yes or no; the import can only
                        // bring back 1 or 0.
                        BooleanSchreiben(ziel, LFPklasse::SchmalSchnellAusText(feld.StringValue()));
                        break;
                    case Form::PString: {
                        const QByteArray text = feld.BlobValue();
                        // The length of this form is a single byte. The limit counts bytes, not
                        // characters, and an umlaut in UTF-8 takes two. Such a value ends the
                        // export instead of being cut.
                        if (text.size() > 255)
                            return gescheitert(
                                QStringLiteral("Ein Wert der Spalte „%1“ ist für die "
                                               "Transferdatei zu lang.")
                                    .arg(Spaltenname(block, block.Spalten[index])));
                        ziel.PStringSchreiben(text);
                        break;
                    }
                    case Form::Text:
                    case Form::Blob:
                        // Both forms are written as the cell's bytes; they differ only in how the
                        // import stores them.
                        TransferStringSchreiben(ziel, feld.BlobValue());
                        break;
                }
            }
            ++geschrieben;
        }
        zeilen->Close();
        // A read error can end the loop just as the last row does, so it has to be asked for
        // before the rows are compared with the count.
        if (datenbank.Error()) return lesefehler(tabelle);
        // Leaves the loop over the tables; Leeren below reports the failure. It must come before
        // the comparison, which would otherwise blame the table for the rows a write error cut
        // off.
        if (ziel.Fehler()) break;
        // A reader goes by the announced count. One row more or less would make it take row data
        // for the next block's name.
        if (geschrieben != anzahl)
            return gescheitert(
                QStringLiteral("Die Tabelle „%1“ hat sich beim Lesen verändert.").arg(tabelle));
        // Collects entries such as "Tabelle.Spalte (3)" for the columns with at least one changed
        // value.
        auto zaehlen = [&](const std::vector<qint64>& anzahlen, QStringList& spalten) {
            for (size_t index = 0; index < anzahlen.size(); ++index)
                if (anzahlen[index] > 0)
                    spalten << QStringLiteral("%1 (%2)")
                                   .arg(Spaltenname(block, block.Spalten[index]))
                                   .arg(anzahlen[index]);
        };
        zaehlen(gekuerzt, ergebnis.Gekuerzt);
        zaehlen(gerundet, ergebnis.Gerundet);
    }
    // Only after the last bytes have been written out is the export known to have succeeded.
    if (!ziel.Leeren()) return gescheitert(QStringLiteral("Die Datei ließ sich nicht schreiben."));
    return ergebnis;
}

// Exports the open database and tells the user the outcome. False means that there was no
// database, which is not reported, or that writing failed.
bool DateiSchreiben(const QString& pfad) {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;
    const QString dateiname = QFileInfo(pfad).fileName();
    Exportergebnis ergebnis;
    // Written beside the old file and put in its place when complete: a
    // failed export leaves the last good transfer file as it was.
    ergebnis.Fehler = DateiErsetzen(pfad, [&](Binaerstrom& strom) {
        // The function passed in hands back only the error, by which DateiErsetzen learns of a
        // failure; the lists of altered columns are carried out through the captured result.
        const Exportergebnis geschrieben = Schreiben(*datenbank, strom, Date::Now());
        ergebnis.Gekuerzt = geschrieben.Gekuerzt;
        ergebnis.Gerundet = geschrieben.Gerundet;
        return geschrieben.Fehler;
    });
    if (ergebnis.Fehler) {
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Transferdatei „%1“ konnte nicht geschrieben werden: %2\n\nEine "
                           "vorhandene Datei dieses Namens ist unverändert.")
                .arg(dateiname, *ergebnis.Fehler));
        return false;
    }
    QString meldung = QStringLiteral("Die Transferdatei „%1“ wurde geschrieben.").arg(dateiname);
    // Changed values do not make the export fail, so the user has to be told which columns lost
    // something.
    if (!ergebnis.Gekuerzt.isEmpty())
        meldung += QStringLiteral(
                       "\n\nDiese Spalten hatten Werte, die über 32 Bit hinausgehen; die "
                       "Datei enthält nur deren untere 32 Bit (Anzahl in Klammern): %1")
                       .arg(ergebnis.Gekuerzt.join(QStringLiteral(", ")));
    if (!ergebnis.Gerundet.isEmpty())
        meldung += QStringLiteral(
                       "\n\nDiese Spalten hatten Werte mit Nachkommastellen; die Datei "
                       "enthält sie auf ganze Zahlen gerundet (Anzahl in Klammern): %1")
                       .arg(ergebnis.Gerundet.join(QStringLiteral(", ")));
    Dialogs::Current().MsgBox(meldung);
    return true;
}

// Reads the file from its head to its end and changes nothing. It returns the tables found and the
// database version, or the reason for a refusal. Fixed widths are skipped, and only values that
// decide something are looked at.
Pruefung Pruefen(Binaerstrom& quelle) {
    Pruefung pruefung;
    auto fehler = [&pruefung](const QString& grund) {
        pruefung.Fehler = grund;
        return pruefung;
    };
    const QByteArray kopf = quelle.PStringLesen();
    // Read only to get past it; the time has no influence on the check.
    TransferDatumLesen(quelle);
    if (quelle.Fehler() ||
        QString::fromUtf8(kopf).compare(QLatin1String(kKopf), Qt::CaseInsensitive) != 0)
        return fehler(QStringLiteral("Sie beginnt nicht mit dem Kopf einer Transferdatei."));

    bool mitVorgabe = false;
    Merixmodul::Versionsleser versionen;
    QString vorheriger = QStringLiteral("(Kopf)");
    // The file gives no number of blocks, so it is complete when its bytes end exactly after one.
    while (!quelle.AmEnde()) {
        const QByteArray name = quelle.PStringLesen();
        const qint32 anzahl = quelle.Int32Lesen();
        if (quelle.Fehler())
            return fehler(QStringLiteral("Nach dem Block „%1“ folgt ein abgeschnittener Block.")
                              .arg(vorheriger));
        const Block* block = BlockZu(name);
        // The file gives no length of a block: after an unknown name the
        // bytes cannot be placed, so nothing after it can be trusted.
        if (!block)
            return fehler(QStringLiteral("Nach dem Block „%1“ folgt ein Block „%2“, der keine "
                                         "Tabelle der Transferdatei nennt.")
                              .arg(vorheriger, QString::fromUtf8(name).left(64)));
        vorheriger = QLatin1String(block->Tabelle);
        if (anzahl < 0)
            return fehler(
                QStringLiteral("Der Block „%1“ hat eine negative Zeilenzahl.").arg(vorheriger));
        // A table may have more than one block; it is listed once for the question to the user.
        if (!pruefung.Tabellen.contains(vorheriger)) pruefung.Tabellen << vorheriger;
        const bool vorgabe = vorheriger == QLatin1String("Vorgabe");
        mitVorgabe = mitVorgabe || vorgabe;
        // The import empties the table for each of its blocks.
        if (vorgabe) versionen.Leeren();
        // A new one for each block, so that nothing carries over from one table to the next.
        Bausteinpruefung bausteine(vorheriger);
        // Every row takes bytes, so a count beyond the file stops at its end.
        for (qint32 zeile = 1; zeile <= anzahl; ++zeile) {
            // The row id, which TabelleEinlesen reads as eight bytes as well.
            if (block->MitZeilennummer) quelle.Ueberspringen(8);
            QByteArray kennung;
            QByteArray inhalt;
            QByteArray benutzer;
            for (const Transferlayout::Spalte& spalte : block->Spalten) {
                switch (spalte.Art) {
                    case Form::UInt64:
                        // As the import stores it and the database gives it
                        // back: a signed number.
                        if (vorgabe && qstrcmp(spalte.Name, "VorUser") == 0)
                            benutzer = QByteArray::number(qint64(quelle.UInt64Lesen()));
                        else
                            quelle.Ueberspringen(8);
                        break;
                    case Form::Double:
                        quelle.Ueberspringen(8);
                        break;
                    case Form::Int32:
                        quelle.Ueberspringen(4);
                        break;
                    case Form::Boolean:
                    case Form::ZahlAlsBoolean:
                        quelle.Ueberspringen(1);
                        break;
                    case Form::PString:
                        // The length differs from row to row, so the field must be read to get
                        // past it.
                        quelle.PStringAnsehen();
                        break;
                    case Form::Text:
                    case Form::Blob: {
                        // Asked before the value itself is read, so that an oversized one is
                        // refused without being taken into memory.
                        if (quelle.LStringLaenge() > kGroessterEinspielwert)
                            return fehler(
                                ZuGrosserEinspielwert(vorheriger, QLatin1String(spalte.Name)));
                        const QByteArrayView wert = quelle.LStringAnsehen();
                        // Name first, then value: Bausteinpruefung refers each value to the name
                        // before it.
                        bausteine.Spalte(spalte.Name);
                        bausteine.Wert(wert);
                        // Copied, because the row is judged only after its remaining fields have
                        // been read and a view need not last that long.
                        if (vorgabe && qstrcmp(spalte.Name, "VorKennung") == 0)
                            kennung = wert.toByteArray();
                        if (vorgabe && qstrcmp(spalte.Name, "VorInhalt") == 0)
                            inhalt = wert.toByteArray();
                        break;
                    }
                }
            }
            // Asked before the row's values are used, since a failed read leaves them meaningless.
            if (quelle.Fehler())
                return fehler(QStringLiteral("Der Block „%1“ ist in seiner Zeile %2 von %3 "
                                             "abgeschnitten oder beschädigt.")
                                  .arg(vorheriger)
                                  .arg(zeile)
                                  .arg(anzahl));
            if (vorgabe) versionen.Zeile(kennung, inhalt, benutzer);
            if (const auto zuGross = bausteine.Zeile()) return fehler(*zuGross);
        }
    }
    // Read in with a second version row, the next start would read one of
    // them and refuse the client file; without its version, the settings
    // would send it through every step of the upgrade again, over the data.
    const Merixmodul::Datenbankversion version = versionen.Ergebnis();
    if (version.Fehler)
        return fehler(QStringLiteral("Der Block „Vorgabe“: %1").arg(*version.Fehler));
    // A negative number stands for no valid version. It is accepted when the file has no Vorgabe
    // block, as the table then stays as it is.
    pruefung.Version = version.Nummer;
    if (mitVorgabe && pruefung.Version < 0)
        return fehler(QStringLiteral("Der Block „Vorgabe“ nennt keine gültige Datenbankversion."));
    return pruefung;
}

namespace {

// Must take exactly as many bytes per form as Schreiben wrote; otherwise all later fields shift.
void WertEinfuegen(Merixmodul::Mehrzeileneinfuegung& einfuegen, Binaerstrom& quelle, Form art) {
    switch (art) {
        case Form::UInt64:
            // The database knows signed numbers only, so a value with the top bit set is stored as
            // a negative one with the same bits.
            einfuegen.Ganzzahl(qint64(quelle.UInt64Lesen()));
            return;
        case Form::Int32:
            einfuegen.Ganzzahl(qint64(quelle.Int32Lesen()));
            return;
        case Form::Double:
            einfuegen.Zahl(DoubleLesen(quelle));
            return;
        case Form::Boolean:
        case Form::ZahlAlsBoolean:
            // Stored as the number 1 or 0, whatever text or number the exported cell held.
            einfuegen.Ganzzahl(BooleanLesen(quelle) ? 1 : 0);
            return;
        case Form::PString:
            einfuegen.Text(quelle.PStringLesen());
            return;
        case Form::Text:
            einfuegen.Text(TransferStringLesen(quelle));
            return;
        case Form::Blob: {
            // Stored as the restore stores the bytes of a blob column: what
            // is no UTF-8 text as a blob, a text (the costing XML, the
            // version row) as text, so that comparisons with texts still
            // find it, and nothing as NULL.
            const QByteArray bytes = TransferStringLesen(quelle);
            if (bytes.isEmpty())
                einfuegen.Null();
            else
                einfuegen.TextOderBlob(bytes);
            return;
        }
    }
    // Reached only by a form outside the list above; the NULL keeps the row's values in step with
    // its columns.
    einfuegen.Null();
}

// Replaces the table's rows by the block's, inside the caller's unit of
// work. False at the first failed statement or read.
bool TabelleEinlesen(SQLiteDatabase& datenbank, Binaerstrom& quelle, const Block& block,
                     qint32 anzahl) {
    const QString tabelle = SqlName(QString::fromLatin1(block.Tabelle));
    // Runs even for a block of 0 rows, which leaves the table empty. With two blocks of one table,
    // the rows of the second replace those of the first.
    if (!datenbank.SQLExecute(QStringLiteral("Delete from ") + tabelle)) return false;
    QStringList spalten;
    // Inserted explicitly so that the rows keep the ids they had when exported. The column list
    // must follow the order in which the loop below supplies the values.
    if (block.MitZeilennummer) spalten << QStringLiteral("rowid");
    for (const Transferlayout::Spalte& spalte : block.Spalten)
        spalten << SqlName(QLatin1String(spalte.Name));
    Merixmodul::Mehrzeileneinfuegung einfuegen(datenbank, tabelle, spalten);
    for (qint32 zeile = 0; zeile < anzahl; ++zeile) {
        if (block.MitZeilennummer) einfuegen.Ganzzahl(qint64(quelle.UInt64Lesen()));
        for (const Transferlayout::Spalte& spalte : block.Spalten)
            WertEinfuegen(einfuegen, quelle, spalte.Art);
        // The read error is asked for first, so that a row cut off in the middle is not completed
        // and inserted.
        if (quelle.Fehler() || !einfuegen.ZeileFertig()) return false;
    }
    // Has to be called after the last row; its result decides as much as those of the single rows.
    return einfuegen.Abschliessen();
}

}  // namespace

// Checks the file, asks the user, runs the callback and only then replaces the tables. False
// covers a refused file, a cancelled question, a callback that says no and a failed import alike;
// true means that all blocks are in.
bool Einlesen(const QString& pfad, const std::function<bool()>& vorDemEinspielen) {
    const QString dateiname = QFileInfo(pfad).fileName();
    QFile datei(pfad);
    Pruefung pruefung;
    Pruefsummenleser::Summen summen;
    // Runs Pruefen over the file and fills in the checksums against which the second reading is
    // compared.
    if (!DateiGeprueftOeffnen(datei, &Pruefen,
                              {QStringLiteral("Transferdatei"), QStringLiteral("eingelesen")},
                              pruefung, summen))
        return false;
    // A file with a sound head but no blocks passes the check, yet there is nothing to replace.
    if (pruefung.Tabellen.isEmpty()) {
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Transferdatei „%1“ enthält keine Tabelle.").arg(dateiname));
        return false;
    }

    QStringList leer;
    // Columns the format has no place for. They are named before the question because the import
    // deletes the rows that held their values.
    for (const auto& spalte : Transferlayout::kNichtGetragen)
        if (pruefung.Tabellen.contains(QLatin1String(spalte.Tabelle)))
            leer << QLatin1String(spalte.Tabelle) + QLatin1Char('.') + QLatin1String(spalte.Spalte);
    Question frage;
    frage.Title = QStringLiteral("Transferdaten einlesen");
    frage.Message = QStringLiteral(
                        "Die Transferdatei „%1“ ersetzt den ganzen Inhalt dieser "
                        "Tabellen: %2.")
                        .arg(dateiname, pruefung.Tabellen.join(QStringLiteral(", ")));
    if (!leer.isEmpty())
        frage.Explanation = QStringLiteral(
                                "Die Transferdatei enthält diese Spalten nicht; sie "
                                "bleiben nach dem Einlesen leer: %1.")
                                .arg(leer.join(QStringLiteral(", ")));
    frage.ActionButton = QStringLiteral("Einlesen");
    frage.CancelButton = QStringLiteral("Abbrechen");
    if (Dialogs::Current().Ask(frage) != QuestionAnswer::Action) return false;
    // Runs after the user's consent and before the first change, so it can still prevent the
    // import. An empty function is skipped.
    if (vorDemEinspielen && !vorDemEinspielen()) return false;
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    // Back to the start, since the check has read the file to its end.
    if (!datenbank || !datei.seek(0)) return false;

    Pruefsummenleser geprueft(datei, summen, Pruefsummenleser::Art::Vergleichen);
    bool lesefehler = false;
    // One unit of work around all blocks: tables refer to each other, so they must be replaced
    // together or not at all. Returning false marks it as failed.
    const bool gelungen = Merixmodul::Arbeitseinheit([&] {
        Binaerstrom quelle(geprueft);
        // Head and time were checked in the first reading and are only passed over here.
        quelle.PStringLesen();
        TransferDatumLesen(quelle);
        while (!quelle.AmEnde()) {
            const Block* block = BlockZu(quelle.PStringLesen());
            const qint32 anzahl = quelle.Int32Lesen();
            // The file was sound a moment ago; one changed since is not read.
            if (quelle.Fehler() || !block) {
                lesefehler = true;
                return false;
            }
            if (!TabelleEinlesen(*datenbank, quelle, *block, anzahl)) {
                // Tells a failed read from a failed statement; only the former leads to the
                // message about the file below.
                lesefehler = quelle.Fehler();
                return false;
            }
        }
        return true;
    });
    if (lesefehler) NichtEingelesenMelden(dateiname, geprueft);
    if (!gelungen) return false;
    Dialogs::Current().MsgBox(
        QStringLiteral("Die Transferdatei „%1“ wurde eingelesen.").arg(dateiname));
    return true;
}

}  // namespace merix::Datenbanktransfer

namespace merix::Merixmodul {

// The user's way to the export; an empty path means that the dialog was cancelled, and nothing is
// written.
void DatenbanktransferExport() {
    const QString pfad =
        Dialogs::Current().SaveFile({Dateitypen::DateitypBeliebig()}, DialogCaptions(),
                                    QStringLiteral("Transferdaten.mxt"), {});
    if (pfad.isEmpty()) return;
    Datenbanktransfer::DateiSchreiben(pfad);
}

// Returns false for a cancelled dialog as well as for a failed import; the caller cannot tell them
// apart and should only act on true.
bool DatenbanktransferImport(const std::function<bool()>& vorDemEinspielen) {
    const QString pfad =
        Dialogs::Current().OpenFile({Dateitypen::DateitypBeliebig()}, DialogCaptions(), {});
    if (pfad.isEmpty()) return false;
    return Datenbanktransfer::Einlesen(pfad, vorDemEinspielen);
}

}  // namespace merix::Merixmodul
