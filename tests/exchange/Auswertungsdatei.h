#pragma once

#include <QFile>
#include <QString>
#include <map>
#include <vector>

#include "platform/Xml.h"

namespace merix::test {

// A sales report file read back: its sheets in order, each with the row count
// its table claims and its cells by row (text and formula).
struct Auswertungszelle {
    QString Text;
    QString Formel;
};
struct Auswertungsblatt {
    QString Name;
    qint64 Zeilenangabe = -1;
    std::vector<std::vector<Auswertungszelle>> Zeilen;
};

inline std::vector<Auswertungsblatt> AuswertungLesen(const QString& text) {
    std::vector<Auswertungsblatt> blaetter;
    const XmlDocument dokument(text);  // throws for a file that is not well-formed
    for (XmlNode blatt = dokument.DocumentElement().FirstChild(); !blatt.IsNull();
         blatt = blatt.NextSibling()) {
        if (blatt.Name() != QLatin1String("Worksheet")) continue;
        Auswertungsblatt b;
        b.Name = blatt.GetAttribute(QStringLiteral("ss:Name"));
        const XmlNode tabelle = blatt.FirstChildElement(QStringLiteral("Table"));
        b.Zeilenangabe = tabelle.GetAttribute(QStringLiteral("ss:ExpandedRowCount")).toLongLong();
        for (XmlNode zeile = tabelle.FirstChild(); !zeile.IsNull(); zeile = zeile.NextSibling()) {
            if (zeile.Name() != QLatin1String("Row")) continue;
            std::vector<Auswertungszelle> zellen;
            for (XmlNode zelle = zeile.FirstChild(); !zelle.IsNull(); zelle = zelle.NextSibling()) {
                const XmlNode daten = zelle.FirstChildElement(QStringLiteral("Data"));
                const XmlNode inhalt = daten.FirstChild();
                zellen.push_back({inhalt.IsNull() ? QString() : inhalt.Value(),
                                  zelle.GetAttribute(QStringLiteral("ss:Formula"))});
            }
            b.Zeilen.push_back(std::move(zellen));
        }
        blaetter.push_back(std::move(b));
    }
    return blaetter;
}

inline QString Dateitext(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(datei.readAll());
}

// The data rows of a sum sheet by their label: net, tax, gross, share.
inline std::map<QString, std::vector<double>> Summenzeilen(const Auswertungsblatt& blatt) {
    std::map<QString, std::vector<double>> zeilen;
    for (std::size_t i = 1; i + 1 < blatt.Zeilen.size(); ++i) {
        const auto& z = blatt.Zeilen[i];
        zeilen[z[0].Text] = {z[1].Text.toDouble(), z[2].Text.toDouble(), z[3].Text.toDouble(),
                             z[4].Text.toDouble()};
    }
    return zeilen;
}

}  // namespace merix::test
