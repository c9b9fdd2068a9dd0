#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>

class QThread;

namespace merix {

// The check of a client file that was closed cleanly and has not changed
// since: it runs on a thread of its own with a connection of its own, after
// the main window is usable, so that the start does not wait for a read of
// the whole file. It reads the file in short read transactions, so that a
// save made meanwhile never waits for it. When it finds damage, the file is
// noted as damaged (the tidy-up writes nothing more to it) and the user is
// told to restore a backup.
class Hintergrundpruefung : public QObject {
    Q_OBJECT

  public:
    static Hintergrundpruefung* Starten(const QString& datei);
    // True while a check of the file runs.
    static bool Laeuft(const QString& datei);

    ~Hintergrundpruefung() override;

    // Runs on the check's thread between two of its reads of the file, while
    // it holds no lock on the file; tests hold the check there. Empty runs
    // nothing.
    static void ZwischenschrittSetzen(std::function<void()> haken);

  private:
    explicit Hintergrundpruefung(const QString& datei);
    void Fertig(bool unbeschaedigt);

    QString mDatei;
    QThread* mThread = nullptr;
    // Set when the program quits meanwhile: the check stops at once.
    std::atomic<bool> mAbbrechen{false};
};

}  // namespace merix
