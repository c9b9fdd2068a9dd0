#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Systemangaben.h"
#include "platform/Versionsangaben.h"

// The bug reporter's report, without any window: the application details,
// the classification rows, the report text and what is sent of it.
namespace merix::Fehlerbericht {

// "1499 Bytes", "1464 KB", "16384 MB": the next unit from 1500 of the last.
QString FormatMemory(double bytes);
// "2022-10-09 14:05:09" in local time; "n/a" without a date.
QString DateString(const std::optional<QDateTime>& zeitpunkt);

// The program's own executable, as the details name it.
struct Programmdatei {
    QString Name;
    QString Pfad;
    qint64 Groesse = 0;
    std::optional<QDateTime> Geaendert;
    std::optional<QDateTime> Erstellt;
};
std::optional<Programmdatei> EigeneProgrammdatei();

// A fault the report is about.
struct Fehlerangaben {
    QString Typ;
    QString Meldung;
    qint64 Fehlernummer = 0;
    QStringList Stapel;
};

// Everything the details are made from, so that they can be made anywhere.
struct Detailquellen {
    QDateTime Jetzt;
    std::optional<Programmdatei> Programm;
    Versionsangaben Version;
    Systemangaben System;
    QString Kontext;
    std::optional<Fehlerangaben> Fehler;
    QString LetzteAktion;
    QString CustomData;
};
// The lines of the details; the last line is empty. Nothing of them is
// logged.
QStringList DetailZeilen(const Detailquellen& quellen);

// One row of the classification choice: what the user reads and what the
// report records.
struct Klassifikation {
    QString Text;
    QString Tag;
};
// Both begin with the empty row.
std::vector<Klassifikation> KlassifikationenFehler();
std::vector<Klassifikation> KlassifikationenWunsch();

// The fields of the form as they stand when the report is made.
struct Berichtsfelder {
    QString Name, Company, Email, Computer, Product, Classification;
    QString Description, Steps, Comment, Details;
};
// The report's lines, none holding a line break; it begins with "Name: "
// and ends with an empty line.
QStringList MakeReport(const Berichtsfelder& felder);

// What is posted: the one field "text", the lines joined by CR LF.
QList<std::pair<QString, QString>> Formularfelder(const QStringList& zeilen);
// The saved file: UTF-8 without byte-order mark, CR LF after every line.
QByteArray Dateiinhalt(const QStringList& zeilen);
// The server took the report: its body begins with "OK", letter case aside.
bool Angenommen(const QByteArray& inhalt);

// "https://<report server>/Sombrel/bugreporter.php".
QUrl Berichtsadresse();
// The host of the report server; tests point it at their own server.
QString Berichtshost();
void SetBerichtshost(const QString& host);
QString SupportAdresse();
// kFileSaved with the support address for every "%".
QString GespeichertMeldung();

}  // namespace merix::Fehlerbericht
