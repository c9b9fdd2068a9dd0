/*
 * Builds the contents of a bug report and the texts and address needed to deliver it, without
 * sending or saving anything itself. DetailZeilen turns the collected program, system and error
 * data into lines, and MakeReport sets the form's fields, among them a details text, into the
 * final list of lines. That list then goes either through Formularfelder for sending or through
 * Dateiinhalt for saving. Angenommen judges a reply by its first two characters. The one piece of
 * shared state is the report host, which SetBerichtshost replaces for later calls of
 * Berichtsadresse.
 */
#include "support/Fehlerbericht.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "support/Berichtstexte.h"
#include "support/BugReporterInstallation.h"

namespace merix::Fehlerbericht {

namespace {

// The cast to an integer matters for the output too: QString::number on a double would write
// 1234567 as "1.23457e+06".
QString Ganzzahl(double wert) {
    // Halves away from zero, as everywhere in the report.
    return QString::number(static_cast<qint64>(std::round(wert)));
}

// Returns a reference to the one stored host, created on first use from the installation's
// default; the getter copies it and the setter assigns through it.
QString& Hostslot() {
    static QString host = QString::fromUtf8(BugReporterInstallation::kBerichtsHost);
    return host;
}

// The text's lines, whatever line breaks it holds.
QStringList Zeilen(const QString& text) {
    QString einheitlich = text;
    // The pair must be replaced before the single carriage return, or each "\r\n" would become two
    // line breaks and add an empty line.
    einheitlich.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    einheitlich.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return einheitlich.split(QLatin1Char('\n'));
}

}  // namespace

// Changes unit at 1500 and not at 1024, so small values keep more digits: 1400 gives "1400 Bytes",
// 1500 gives "1 KB" (1.46 rounded) and 1536000, exactly 1500 KB, gives "1 MB". MB is the largest
// unit, so 8 GB reads "8192 MB". The limits are tested before rounding, which is why 1499.6 still
// comes out as "1500 Bytes".
QString FormatMemory(double bytes) {
    if (bytes < 1500) return Ganzzahl(bytes) + QStringLiteral(" Bytes");
    const double kb = bytes / 1024.0;
    if (kb < 1500) return Ganzzahl(kb) + QStringLiteral(" KB");
    return Ganzzahl(kb / 1024.0) + QStringLiteral(" MB");
}

QString DateString(const std::optional<QDateTime>& zeitpunkt) {
    if (!zeitpunkt || !zeitpunkt->isValid()) return QStringLiteral("n/a");
    return zeitpunkt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<Programmdatei> EigeneProgrammdatei() {
    // Qt can tell the program's path only while an application object exists; without one the
    // report simply omits the executable's section.
    if (!QCoreApplication::instance()) return std::nullopt;
    const QFileInfo info(QCoreApplication::applicationFilePath());
    if (!info.exists()) return std::nullopt;
    Programmdatei datei;
    datei.Name = info.fileName();
    datei.Pfad = info.absoluteFilePath();
    datei.Groesse = info.size();
    if (const QDateTime geaendert = info.lastModified(); geaendert.isValid())
        datei.Geaendert = geaendert;
    // Not every file system records a creation time. The field then stays empty and DateString
    // writes "n/a".
    if (const QDateTime erstellt = info.birthTime(); erstellt.isValid()) datei.Erstellt = erstellt;
    return datei;
}

// Each optional section brings its own closing empty line, so leaving one out does not leave a
// double gap. The labels are fixed English text and not looked up, so reports read alike in every
// language.
QStringList DetailZeilen(const Detailquellen& q) {
    QStringList zeilen;
    // None of it goes to the log: the details hold the user's name and the
    // computer's addresses, which only the user may choose to send.
    const auto zeile = [&zeilen](const QString& text) { zeilen << text; };
    const auto speicher = [&zeile](const char* name, double bytes) {
        zeile(QString::fromLatin1(name) + FormatMemory(bytes));
    };
    const auto zahl = [&zeile](const char* name, qint64 wert) {
        zeile(QString::fromLatin1(name) + QString::number(wert));
    };

    zeile(QStringLiteral("Current date: ") + DateString(q.Jetzt));
    zeile({});
    if (q.Programm) {
        zeile(QStringLiteral("Executable Name: ") + q.Programm->Name);
        zeile(QStringLiteral("Executable Path: ") + q.Programm->Pfad);
        zahl("Executable Size: ", q.Programm->Groesse);
        zeile(QStringLiteral("Executable Modification Date: ") + DateString(q.Programm->Geaendert));
        zeile(QStringLiteral("Executable Creation Date: ") + DateString(q.Programm->Erstellt));
        zeile({});
    }
    const Versionsangaben& v = q.Version;
    zeile(QStringLiteral("Version: %1.%2.%3.%4")
              .arg(v.MajorVersion)
              .arg(v.MinorVersion)
              .arg(v.BugVersion)
              .arg(v.NonReleaseVersion));
    zeile(QStringLiteral("Long Version: ") + v.LongVersion);
    zeile(QStringLiteral("Short Version: ") + v.ShortVersion);
    zeile(QStringLiteral("Package Info: ") + v.PackageInfo);
    zeile({});
    const Systemangaben& s = q.System;
    zeile(QStringLiteral("User name: ") + s.UserName);
    zeile(QStringLiteral("Computer name: ") + s.ComputerName);
    zeile(QStringLiteral("OS Name: ") + s.OSName);
    zeile(QStringLiteral("OS Version: ") + s.OSVersion);
    zahl("ProcessorCount: ", s.ProcessorCount);
    zeile(QStringLiteral("CommandLine: ") + s.CommandLine);
    speicher("PhysicalRAM: ", s.PhysicalRAM);
    speicher("Runtime.MemoryUsed: ", s.RuntimeMemoryUsed);
    zahl("Runtime.ObjectCount: ", s.RuntimeObjectCount);
    speicher("Available Page File Memory: ", s.AvailablePageFile);
    speicher("Available Physical Memory: ", s.AvailablePhysical);
    speicher("Available Virtual Memory: ", s.AvailableVirtual);
    zeile(QStringLiteral("Memoryload: ") + QString::number(s.MemoryLoad) + QLatin1Char('%'));
    speicher("Total Page File Memory: ", s.TotalPageFile);
    speicher("Total Physical Memory: ", s.TotalPhysical);
    speicher("Total Virtual Memory: ", s.TotalVirtual);
    zahl("Page Fault Count: ", s.PageFaultCount);
    speicher("Peak Working Set Size: ", s.PeakWorkingSet);
    speicher("Working Set Size: ", s.WorkingSet);
    speicher("Quota Peak Paged Pool Usage: ", s.QuotaPeakPagedPool);
    speicher("Quota Paged Pool Usage: ", s.QuotaPagedPool);
    speicher("Quota Peak Non Paged Pool Usage: ", s.QuotaPeakNonPagedPool);
    speicher("Quota Non Paged Pool Usage: ", s.QuotaNonPagedPool);
    speicher("Pagefile Usage: ", s.PagefileUsage);
    speicher("Peak Pagefile Usage: ", s.PeakPagefileUsage);
    zeile({});
    // Written even when there are no interfaces, so a count of 0 can be told from a missing
    // section.
    zahl("Network Inteface count: ", static_cast<qint64>(s.Schnittstellen.size()));
    for (const Systemangaben::Schnittstelle& schnittstelle : s.Schnittstellen) {
        zeile(QStringLiteral("IPAddress: ") + schnittstelle.IPAddress);
        zeile(QStringLiteral("MACAddress: ") + schnittstelle.MACAddress);
        zeile(QStringLiteral("SubnetMask: ") + schnittstelle.SubnetMask);
    }
    zeile({});
    zeile(QStringLiteral("Context: ") + q.Kontext);
    zeile({});
    if (q.Fehler) {
        zeile(QStringLiteral("Exception Type: ") + q.Fehler->Typ);
        zeile(QStringLiteral("Message: ") + q.Fehler->Meldung);
        zahl("Error Number: ", q.Fehler->Fehlernummer);
        zeile({});
        for (const QString& eintrag : q.Fehler->Stapel) zeile(eintrag);
        zeile({});
    }
    // Added as a single entry; line breaks inside it stay in the text and are not split here.
    if (!q.LetzteAktion.isEmpty()) {
        zeile(q.LetzteAktion);
        zeile({});
    }
    if (!q.CustomData.isEmpty()) {
        zeile(q.CustomData);
        zeile({});
    }
    return zeilen;
}

// Pairs a translated caption with a fixed code that is the same in every language. The blank first
// pair stands for no choice. The list is built anew on each call, so the captions come from a
// fresh lookup.
std::vector<Klassifikation> KlassifikationenFehler() {
    return {{QString(), QString()},
            {kNotSet(), QStringLiteral("NotSet")},
            {kCrash(), QStringLiteral("Crash")},
            {kApplicationFreezed(), QStringLiteral("ApplicationFreezed")},
            {kDataLoss(), QStringLiteral("DataLoss")},
            {kSecurityProblem(), QStringLiteral("SecurityProblem")},
            {kPerformance(), QStringLiteral("Performance")},
            {kUserInterface(), QStringLiteral("UserInterface")},
            {kUsability(), QStringLiteral("Usability")},
            {kBug(), QStringLiteral("Bug")},
            {kImportantBug(), QStringLiteral("ImportantBug")}};
}

std::vector<Klassifikation> KlassifikationenWunsch() {
    return {{QString(), QString()},
            {kWish(), QStringLiteral("Wish")},
            {kFeatureRequestODP(), QStringLiteral("FeatureRequest")},
            {kFeatureOrder(), QStringLiteral("FeatureOrder")}};
}

// The six short fields take one line each, and the four long ones follow as sections: an empty
// line, the heading, then the text split at its breaks. A description of "a\r\nb" adds "",
// "Description:", "a" and "b".
QStringList MakeReport(const Berichtsfelder& f) {
    QStringList zeilen{QStringLiteral("Name: ") + f.Name,
                       QStringLiteral("Company: ") + f.Company,
                       QStringLiteral("Email: ") + f.Email,
                       QStringLiteral("Computer: ") + f.Computer,
                       QStringLiteral("Product: ") + f.Product,
                       QStringLiteral("Classification: ") + f.Classification};
    // Points at the caller's strings instead of copying them; f outlives the loop, so the pointers
    // stay valid.
    const std::pair<const char*, const QString*> abschnitte[] = {{"Description:", &f.Description},
                                                                 {"Steps:", &f.Steps},
                                                                 {"Comment:", &f.Comment},
                                                                 {"Details:", &f.Details}};
    for (const auto& [ueberschrift, text] : abschnitte) {
        zeilen << QString() << QString::fromLatin1(ueberschrift);
        // An empty field adds one empty line, as an empty text has one line.
        zeilen << Zeilen(*text);
    }
    zeilen << QString();
    return zeilen;
}

QList<std::pair<QString, QString>> Formularfelder(const QStringList& zeilen) {
    // Joining puts a break only between lines, so it is the empty last line from MakeReport that
    // makes the sent text end in one.
    return {{QStringLiteral("text"), zeilen.join(QStringLiteral("\r\n"))}};
}

QByteArray Dateiinhalt(const QStringList& zeilen) {
    QByteArray inhalt;
    // Here every line gets its own break, the last included, so the file ends with one more than
    // the sent text.
    for (const QString& zeile : zeilen) inhalt += zeile.toUtf8() + "\r\n";
    return inhalt;
}

bool Angenommen(const QByteArray& inhalt) {
    // Letter case and whatever follows are ignored: "ok, saved" counts as accepted, while an empty
    // reply, a lone "O" or a leading space does not.
    return inhalt.left(2).toUpper() == "OK";
}

QString Berichtshost() {
    return Hostslot();
}

void SetBerichtshost(const QString& host) {
    Hostslot() = host;
}

QUrl Berichtsadresse() {
    // The scheme and path are added here, so the host must be set without either.
    return QUrl(QStringLiteral("https://") + Berichtshost() +
                QStringLiteral("/Sombrel/bugreporter.php"));
}

QString SupportAdresse() {
    return QString::fromUtf8(BugReporterInstallation::kSupportAdresse);
}

QString GespeichertMeldung() {
    // Works on the copy kFileSaved returns and replaces every percent sign in it, not just the
    // first.
    return kFileSaved().replace(QLatin1Char('%'), SupportAdresse());
}

}  // namespace merix::Fehlerbericht
