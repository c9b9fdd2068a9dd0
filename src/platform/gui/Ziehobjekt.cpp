/*
 * Converts a drag's contents to MIME data and back. Typed texts travel as UTF-8 under the names
 * Ziehtypen gives them; picture, grip point and position are not part of the MIME data. AusAblage
 * wraps AusMimeDaten and shows its error text.
 */
#include "platform/gui/Ziehobjekt.h"

#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

#include "platform/Dialogs.h"
#include "platform/gui/Ziehtypen.h"

namespace merix {

namespace {

// Far above the largest costing's XML; a larger payload is no drag of ours.
constexpr qsizetype kHoechstgroesse = 16 * 1024 * 1024;

// Gives nothing for more than 16 MiB, a zero byte or invalid UTF-8; empty bytes give an empty
// text.
std::optional<QString> SaubererText(const QByteArray& bytes) {
    if (bytes.size() > kHoechstgroesse || bytes.contains('\0')) return std::nullopt;
    // Stateless makes a multi-byte character cut off at the end count as an error instead of
    // waiting for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

std::unique_ptr<QMimeData> Ziehobjekt::AlsMimeDaten() const {
    auto daten = std::make_unique<QMimeData>();
    for (auto it = mRohdaten.cbegin(); it != mRohdaten.cend(); ++it)
        daten->setData(Ziehtypen::MimeTyp(it.key()), it.value().toUtf8());
    if (mText) daten->setText(*mText);
    if (!mDateien.isEmpty()) {
        QList<QUrl> urls;
        for (const QString& datei : mDateien) urls << QUrl::fromLocalFile(datei);
        daten->setUrls(urls);
    }
    return daten;
}

std::optional<Ziehobjekt> Ziehobjekt::AusMimeDaten(const QMimeData& daten, QString* fehler) {
    Ziehobjekt objekt;
    const auto misslungen = [fehler] {
        if (fehler)
            *fehler = QStringLiteral(
                "Die abgelegten Daten sind unvollständig oder beschädigt und werden nicht "
                "übernommen.");
        return std::nullopt;
    };
    for (const QString& format : daten.formats()) {
        const QString typ = Ziehtypen::Typ(format);
        // Formats without our prefix are skipped and cannot fail the drop.
        if (typ.isEmpty()) continue;
        const auto text = SaubererText(daten.data(format));
        // One bad payload discards the whole object, including entries already read.
        if (!text) return misslungen();
        objekt.mRohdaten.insert(typ, *text);
    }
    if (daten.hasText()) objekt.mText = daten.text();
    for (const QUrl& url : daten.urls())
        if (url.isLocalFile()) objekt.mDateien << url.toLocalFile();
    return objekt;
}

std::optional<Ziehobjekt> Ziehobjekt::AusAblage(const QMimeData& daten) {
    QString fehler;
    auto objekt = AusMimeDaten(daten, &fehler);
    if (!objekt) Dialogs::Current().MsgBox(fehler);
    return objekt;
}

}  // namespace merix
