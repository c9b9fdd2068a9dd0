#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <memory>

#include "platform/Dateisperre.h"
#include "platform/gui/Fenster.h"

class QLabel;
class QProgressBar;

namespace merix {

class SQLiteDatabase;

// The small frameless window shown while the program opens a client: at
// start and after every switch of the client. Its Open runs the whole
// opening of the client (database, schema, base data, the windows of the last
// run) and reports each step in its status line and progress bar; then it
// closes itself.
class Startscreen : public Fenster {
    Q_OBJECT

  public:
    Startscreen();

    // The logo: a control set of one member, index 1.
    QWidget* caLogo(int index) const;
    QLabel* stAktion() const { return mAktion; }
    QProgressBar* pbStatus() const { return mStatus; }
    QLabel* StaticText3() const { return mText3; }

    // True while the opening of the client runs in the window's Open: the
    // closer timer leaves such a window alone.
    bool StartLaeuft() const { return mStartLaeuft; }

    // The steps of the opening, in the order Open runs them.
    void Programmstarten();
    void OpenSqliteDatabasePlease();
    void Grunddatenladen();

    // The status texts of the loading steps.
    static inline const QString kDatenbankOeffnen = QStringLiteral("Datenbank öffnen...");
    static inline const QString kDatenbankPruefen = QStringLiteral("Datenbank prüfen...");
    // A client file of a newer program version: the file (%1), its version
    // (%2) and the newest version this program knows (%3).
    static inline const QString kNeuereVersion = QStringLiteral(
        "Die Datei „%1“ wurde von einer neueren MERIX Version angelegt oder geändert "
        "(Datenbankversion %2; diese Version kennt bis %3) und wird nicht geöffnet.\n"
        "Bitte verwenden Sie die neuere MERIX Version oder wählen Sie eine andere Datei aus.");
    // A client file whose version rows name no single version: the file (%1)
    // and why (%2).
    static inline const QString kUnklareVersion = QStringLiteral(
        "Die Datei „%1“ wird nicht geöffnet: %2\n"
        "Bitte stellen Sie die letzte Datensicherung in einem neuen Mandanten wieder her.");
    // A client file whose rollback journal (%2) could not be rolled back
    // under this account, with the folder (%3) that needs the right.
    static inline const QString kJournalNichtRueckgaengig = QStringLiteral(
        "Die Datenbank „%1“ kann nicht geöffnet werden: Ein Schreibvorgang in ihr wurde "
        "unterbrochen, und sein Journal „%2“ lässt sich unter Ihrem Benutzerkonto nicht "
        "rückgängig machen, weil Ihnen das Recht fehlt, das Journal zu schreiben.\n"
        "Bitte öffnen Sie die Datenbank einmal unter dem Benutzerkonto, mit dem zuletzt darin "
        "gearbeitet wurde; MERIX macht den Schreibvorgang dann rückgängig. Oder lassen Sie sich "
        "das Recht geben, im Ordner „%3“ und im Journal zu schreiben.");
    // A folder at the name of the file's journal (%2).
    static inline const QString kJournalOrdner = QStringLiteral(
        "Die Datenbank „%1“ kann nicht geöffnet werden: An der Stelle ihres Journals „%2“ liegt "
        "ein Ordner, und ohne Journal lässt sich nichts sicher in ihr speichern.\n"
        "Bitte verschieben oder entfernen Sie den Ordner „%2“ und öffnen Sie die Datenbank dann "
        "noch einmal.");
    // Any other failure of the opening: the cause in the database's words
    // (%2).
    static inline const QString kNichtGeoeffnet =
        QStringLiteral("Die Datenbank „%1“ kann nicht geöffnet werden: %2");
    // A hot journal rolled back at the opening, with the copies of the file
    // (%2) and of its journal (%3) as they were before.
    static inline const QString kUnterbrochenRueckgaengig = QStringLiteral(
        "In der Datenbank „%1“ wurde ein Schreibvorgang unterbrochen (etwa durch einen Absturz "
        "oder einen Stromausfall). MERIX hat ihn beim Öffnen rückgängig gemacht.\n"
        "Die Datei und ihr Journal, wie sie vorher waren, liegen als Kopie unter\n„%2“\nund\n"
        "„%3“.\nFehlt Ihnen etwas in der Datenbank (etwa weil sie von Hand durch eine andere "
        "Fassung ersetzt wurde), finden Sie es in diesen Kopien.");
    // A hot journal (%2) that is not rolled back because its copy could
    // not be made (%3).
    static inline const QString kKeineKopie = QStringLiteral(
        "Die Datenbank „%1“ wird nicht geöffnet: Neben ihr liegt das Journal „%2“ eines "
        "unterbrochenen Schreibvorgangs, das MERIX beim Öffnen rückgängig machen würde. Vorher "
        "legt MERIX eine Kopie der Datei und des Journals an, und das ist nicht gelungen: %3\n"
        "Bitte schaffen Sie Platz im Ordner der Datenbank und öffnen Sie sie dann noch einmal.");
    // Once per file: the indexes the lists sort and join by.
    static inline const QString kListenVorbereiten =
        QStringLiteral("Datenbank für die Listen vorbereiten...");
    static inline const QString kFensterkonstellation =
        QStringLiteral("Letzte Fensterkonstellation wieder herstellen...");

  protected:
    void Event_Open() override;

  private:
    void CreateControls();
    // Shows the step and lets the event loop paint it.
    void Statusschritt(const QString& text, int wert);
    void ListenfensterWiederherstellen();
    void ListenindizesAnlegen();
    std::unique_ptr<SQLiteDatabase> Verbinden(const QString& datei);

    QPointer<QWidget> mLogo;
    QLabel* mAktion = nullptr;
    QProgressBar* mStatus = nullptr;
    QElapsedTimer mGemalt;  // since the steps were last painted
    QLabel* mText3 = nullptr;
    bool mStartLaeuft = false;
    // The file opened without the check, because this program closed it
    // cleanly and it has not changed since: checked once the window is usable.
    QString mSpaeterPruefen;
    // The lock of the file Verbinden opened, handed on with the connection.
    std::unique_ptr<Dateisperre> mSperre;
};

}  // namespace merix
