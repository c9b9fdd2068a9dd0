/*
 * Takes a snapshot of the machine and the running process from Qt, the environment, the C
 * library's heap figures and the Linux /proc files. SystemangabenErmitteln fills one structure and
 * returns it by value; the helpers keep no state, so another call measures again. A /proc file
 * that cannot be opened yields an empty table or a 0 instead of an error, so the other figures are
 * still gathered.
 */
#include "platform/Systemangaben.h"

#include <malloc.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QThread>

namespace merix {

namespace {

// "Name:   1234 kB" lines of a /proc file, in bytes (a bare number as is).
QHash<QByteArray, double> ProcWerte(const char* pfad) {
    QHash<QByteArray, double> werte;
    QFile datei(QString::fromLatin1(pfad));
    if (!datei.open(QIODevice::ReadOnly)) return werte;
    const QList<QByteArray> zeilen = datei.readAll().split('\n');
    for (const QByteArray& zeile : zeilen) {
        const qsizetype doppelpunkt = zeile.indexOf(':');
        if (doppelpunkt <= 0) continue;
        // "VmRSS:   5120 kB" becomes 5120 * 1024 = 5242880, "Threads: 4" stays 4, and "Name: bash"
        // is dropped because its value is no number.
        const QList<QByteArray> teile = zeile.mid(doppelpunkt + 1).simplified().split(' ');
        bool ok = false;
        const double zahl = teile.value(0).toDouble(&ok);
        if (!ok) continue;
        werte.insert(zeile.left(doppelpunkt), teile.value(1) == "kB" ? zahl * 1024.0 : zahl);
    }
    return werte;
}

// Sums the minor and major faults. Cutting at the last ")" also copes with a name that holds one
// itself; the first piece is then field 3 of the line, so field 10 sits at index 10 - 3 = 7.
qint64 Seitenfehler() {
    QFile datei(QStringLiteral("/proc/self/stat"));
    if (!datei.open(QIODevice::ReadOnly)) return 0;
    const QByteArray inhalt = datei.readAll();
    // The name in parentheses may hold blanks: count the fields after it.
    const QList<QByteArray> felder = inhalt.mid(inhalt.lastIndexOf(')') + 2).split(' ');
    // minflt and majflt are fields 10 and 12 of the line, 8 and 10 after the name.
    return felder.value(7).toLongLong() + felder.value(9).toLongLong();
}

QString Benutzername() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) name = qEnvironmentVariable("USERNAME");
    return name;
}

}  // namespace

Systemangaben SystemangabenErmitteln() {
    Systemangaben angaben;
    angaben.UserName = Benutzername();
    angaben.ComputerName = QSysInfo::machineHostName();
    angaben.OSName = QSysInfo::prettyProductName();
    angaben.OSVersion = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
    angaben.ProcessorCount = QThread::idealThreadCount();
    // The arguments belong to the application object; before it exists the command line stays
    // empty.
    if (QCoreApplication::instance())
        angaben.CommandLine = QCoreApplication::arguments().join(QLatin1Char(' '));
    const struct mallinfo2 heap = mallinfo2();
    // The allocator maps large blocks outside its arenas and counts them apart, so the bytes in
    // use are the sum of both.
    angaben.RuntimeMemoryUsed = static_cast<double>(heap.uordblks + heap.hblkhd);
    angaben.RuntimeObjectCount = static_cast<qint64>(heap.hblks);

    const QHash<QByteArray, double> speicher = ProcWerte("/proc/meminfo");
    angaben.TotalPhysical = speicher.value("MemTotal");
    angaben.PhysicalRAM = angaben.TotalPhysical;
    angaben.AvailablePhysical = speicher.value("MemAvailable");
    angaben.TotalPageFile = speicher.value("SwapTotal");
    angaben.AvailablePageFile = speicher.value("SwapFree");
    angaben.TotalVirtual = angaben.TotalPhysical + angaben.TotalPageFile;
    angaben.AvailableVirtual = angaben.AvailablePhysical + angaben.AvailablePageFile;
    // 16 GB in all with 4 GB available gives 75. A missing MemTotal reads as 0, which must not
    // become the divisor.
    if (angaben.TotalPhysical > 0)
        angaben.MemoryLoad = qRound64(100.0 * (angaben.TotalPhysical - angaben.AvailablePhysical) /
                                      angaben.TotalPhysical);

    const QHash<QByteArray, double> prozess = ProcWerte("/proc/self/status");
    angaben.PageFaultCount = Seitenfehler();
    angaben.PeakWorkingSet = prozess.value("VmHWM");
    angaben.WorkingSet = prozess.value("VmRSS");
    angaben.PagefileUsage = prozess.value("VmSwap");
    angaben.PeakPagefileUsage = prozess.value("VmSwap");

    const QList<QNetworkInterface> schnittstellen = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& schnittstelle : schnittstellen) {
        const QList<QNetworkAddressEntry> eintraege = schnittstelle.addressEntries();
        Systemangaben::Schnittstelle angabe;
        angabe.MACAddress = schnittstelle.hardwareAddress();
        // An interface without an address is still listed, with its hardware address alone;
        // first() needs a list that is not empty.
        if (!eintraege.isEmpty()) {
            angabe.IPAddress = eintraege.first().ip().toString();
            angabe.SubnetMask = eintraege.first().netmask().toString();
        }
        angaben.Schnittstellen.push_back(angabe);
    }
    return angaben;
}

}  // namespace merix
