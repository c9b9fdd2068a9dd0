#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace merix {

// What a fault report tells about the machine and the running process. The
// figures are those of the moment they were asked for; one the system does
// not give stays 0.
struct Systemangaben {
    QString UserName;
    QString ComputerName;
    QString OSName;
    QString OSVersion;
    qint64 ProcessorCount = 0;
    QString CommandLine;
    double PhysicalRAM = 0;
    // The heap the process holds, and its count of live blocks.
    double RuntimeMemoryUsed = 0;
    qint64 RuntimeObjectCount = 0;

    double AvailablePageFile = 0;
    double AvailablePhysical = 0;
    double AvailableVirtual = 0;
    qint64 MemoryLoad = 0;  // percent of physical memory in use
    double TotalPageFile = 0;
    double TotalPhysical = 0;
    double TotalVirtual = 0;

    qint64 PageFaultCount = 0;
    double PeakWorkingSet = 0;
    double WorkingSet = 0;
    double QuotaPeakPagedPool = 0;
    double QuotaPagedPool = 0;
    double QuotaPeakNonPagedPool = 0;
    double QuotaNonPagedPool = 0;
    double PagefileUsage = 0;
    double PeakPagefileUsage = 0;

    struct Schnittstelle {
        QString IPAddress;
        QString MACAddress;
        QString SubnetMask;
    };
    std::vector<Schnittstelle> Schnittstellen;
};

Systemangaben SystemangabenErmitteln();

}  // namespace merix
