#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <QtMath>
#include <memory>
#include <optional>
#include <utility>

#include "Shopdaten.h"
#include "app/App.h"
#include "app/Austauschregistrierung.h"
#include "app/Einstellungsregistrierung.h"
#include "app/MenuBar1.h"
#include "controls/CoCoKundeAP.h"
#include "controls/Helpbutton.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "controls/Struktureditoren.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "database/Listenindizes.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "documents/gui/Gruppendarstellungseditor.h"
#include "documents/gui/PDFXMLEditor.h"
#include "documents/gui/Variablenfenster.h"
#include "editors/Editoren.h"
#include "exchange/gui/AuswertungsController.h"
#include "exchange/gui/KundenImportFenster.h"
#include "lists/gui/Listenfenster.h"
#include "lists/gui/ccFilterzeile.h"
#include "masterdata_editors/ArtikeleditorNeu.h"
#include "masterdata_editors/Stammdateneditor.h"
#include "masterdata_editors/Stammdateneditoren.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Listenzeichner.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Steuerelement.h"
#include "platform/gui/WidgetDialogs.h"
#include "records/Kundenvorgaenge.h"
#include "records/LFPklasse.h"
#include "support/gui/UpdateWindow.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Every window of the registry with its design size. Windows that later
// subsystems register join the table; those opened through an opener of
// their own rather than the registry give it as Oeffner.
const struct Registriert {
    const char* Klasse;
    const char* Argument;
    QSize Groesse;
    Fenster* (*Oeffner)(const QString& argument) = nullptr;
} kFenster[] = {
    {Fensterregister::kKundenlistenfenster, "KundenlistenfensterVorgaben", {600, 400}},
    {Fensterregister::kAngebotslistenfenster, "AngebotslistenfensterVorgaben", {600, 400}},
    {Fensterregister::kAktAuftragslistenfenster, "AktAuftragslistenfensterVorgaben", {600, 400}},
    {Fensterregister::kRechnungslistenfenster, "RechnungslistenfensterVorgaben", {600, 400}},
    {Fensterregister::kVariablenFormatEditor, "", {800, 600}},
    {Fensterregister::kVariablenPalette, "", {300, 300}},
    {Fensterregister::kAuswahleneditor, "Versandarten", {300, 300}},
    {Fensterregister::kFormatEditor, "", {500, 300}},
    {Fensterregister::kPapierEditor, "", {600, 400}},
    {Fensterregister::kAuswertungsController, "", {688, 117}},
    {Fensterregister::kEinheiteneditor, "", {500, 300}},
    {Fensterregister::kWarengruppeneditor, "", {300, 300}},
    {Fensterregister::kArtikelListenfenster, "", {300, 300}},
    {Fensterregister::kMaschinenlistenfenster, "", {500, 300}},
    {Fensterregister::kIndigoFarbenliste, "", {500, 300}},
    {Fensterregister::kIndigoFarbenEditor, "0", {600, 170}},
    {Fensterregister::kOffsetFarbenliste, "", {500, 300}},
    {Fensterregister::kTextbausteineditor, "", {600, 400}},
    {Fensterregister::kLieferanschrifteneditor, "K1001", {440, 192}},
    {Fensterregister::kBackupRestoreDialog, "", {400, 242}},
    {Fensterregister::kEinstellungseditor, "", {540, 400}},
    {"PDFXMLEditor",
     "AG",
     {900, 440},
     [](const QString& code) -> Fenster* { return FormulareditorOeffnen(code); }},
    {"UpdateWindow",
     "",
     {600, 400},
     [](const QString&) -> Fenster* {
         UpdateWindow* fenster = UpdateWindow::Holen();
         fenster->Init(QStringLiteral("1.11.0.200"), {}, {}, 0, {}, QStringLiteral("Merix"));
         return fenster;
     }},
    // Its factory asks for the file; the layout is the same without one.
    {Fensterregister::kKundenImportFenster,
     "",
     {600, 400},
     [](const QString&) -> Fenster* { return new KundenImportFenster(QString()); }},
    {"Gruppendarstellungseditor",
     "Block",
     {850, 500},
     [](const QString& name) -> Fenster* { return Fenster::Neu<Gruppendarstellungseditor>(name); }},
};

// The costing windows by machine kind, opened for a machine the client file
// lacks (as after its deletion), with their design size.
const struct Kalkulationsfenster {
    const char* Art;
    QSize Groesse;
} kKalkulationsfenster[] = {
    {"Toner", {400, 430}},
    {"Indigo", {400, 408}},
    {"Offset", {400, 562}},
    {"LFP", {400, 428}},
};

// The registered windows in the frame of a large screen, on a fresh client
// file, with the scripted user.
class Fensteroeffnung : public ::testing::Test {
  protected:
    void SetUp() override {
        BildschirmquelleSetzen([] { return QList<QRect>{QRect(0, 0, 1920, 1200)}; });
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1600, 1100);
        mRahmen->show();
        QApplication::setActiveWindow(mRahmen.get());
        mApp = std::make_unique<App>();
        MenuBar1::Instanz().Anbringen(mRahmen->menuBar());
        Merixmodul::ListenfensterRegistrieren();
        Merixmodul::VariablenfensterRegistrieren();
        KalkulationsfensterRegistrieren();
        Merixmodul::StammdateneditorenRegistrieren();
        Merixmodul::AuswertungenRegistrieren();
        Merixmodul::AustauschRegistrieren();
        EinstellungenRegistrieren();
        Abarbeiten();
    }
    void TearDown() override {
        Fensterliste::AlleSchliessen(false);
        Abarbeiten();
        Modalanzeige::Installieren(nullptr);
        Kontextmenue::Installieren(nullptr);
        UrlOeffner::Install(nullptr);
        mApp.reset();
        mRahmen.reset();
        Abarbeiten();
        for (const Registriert& f : kFenster)
            if (!f.Oeffner) Fensterregister::Registrieren(QString::fromUtf8(f.Klasse), {});
        for (const Kalkulationsfenster& f : kKalkulationsfenster)
            Kalkulationsmenuepunkt::FensterartRegistrieren(QString::fromUtf8(f.Art), {});
        // A test that registered the record editors leaves none behind, even
        // when it stopped halfway.
        using Merixmodul::Editorart;
        for (const Editorart art : {Editorart::Angebot, Editorart::AktAuftrag, Editorart::Kunde,
                                    Editorart::Rechnung, Editorart::Artikel, Editorart::Maschine,
                                    Editorart::Indigo, Editorart::Offsetmaschine, Editorart::Lfp}) {
            Merixmodul::Editorregister::Registrieren(art, {});
            Merixmodul::OffeneEditoren::Registrieren(art, {});
        }
        BildschirmquelleSetzen({});
    }

    static Fenster* Gezeigt(const char* klasse, const char* argument,
                            Fenster* (*oeffner)(const QString&) = nullptr) {
        return Zeigen(oeffner ? oeffner(QString::fromUtf8(argument))
                              : Fensterregister::Erzeugen(QString::fromUtf8(klasse),
                                                          QString::fromUtf8(argument)));
    }

    static Fenster* Zeigen(Fenster* fenster) {
        if (!fenster) return nullptr;
        fenster->Show();
        QApplication::setActiveWindow(fenster->window());
        Abarbeiten();
        return fenster;
    }

    test::Testdatenbank mDb;
    std::unique_ptr<Rahmenfenster> mRahmen;
    std::unique_ptr<App> mApp;
    test::ScriptedDialogsInstaller mDialoge;
};

// Whether the user sees the control some time: neither it nor a container
// of it is hidden, the pages of a panel aside (each page is shown some time).
bool Sichtbar(const QWidget* w, const QWidget* fenster) {
    for (const QWidget* p = w; p && p != fenster; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return false;
    return true;
}

// The text a control shows in one line, without the mark of its shortcut
// key.
QString Zeilentext(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")))
        .replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Where a button, check box or popup draws its text, and the text; nothing
// for other controls. Measured by the style, as the control draws itself.
std::optional<std::pair<QRect, QString>> Textplatz(QWidget* w) {
    QStyle* stil = w->style();
    if (auto* knopf = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(knopf);
        opt.text = knopf->text();
        if (knopf->isFlat()) opt.features |= QStyleOptionButton::Flat;
        QRect platz = stil->subElementRect(QStyle::SE_PushButtonContents, &opt, knopf);
        if (!knopf->icon().isNull()) platz.setLeft(platz.left() + knopf->iconSize().width() + 4);
        return std::pair{platz, knopf->text()};
    }
    if (auto* kasten = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(kasten);
        opt.text = kasten->text();
        return std::pair{stil->subElementRect(QStyle::SE_CheckBoxContents, &opt, kasten),
                         kasten->text()};
    }
    if (auto* option = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(option);
        opt.text = option->text();
        return std::pair{stil->subElementRect(QStyle::SE_RadioButtonContents, &opt, option),
                         option->text()};
    }
    if (auto* werkzeug = qobject_cast<QToolButton*>(w)) {
        if (werkzeug->toolButtonStyle() == Qt::ToolButtonIconOnly) return std::nullopt;
        const int rahmen = stil->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, werkzeug);
        QRect platz = werkzeug->contentsRect().adjusted(rahmen, rahmen, -rahmen, -rahmen);
        if (werkzeug->menu() || werkzeug->popupMode() == QToolButton::MenuButtonPopup)
            platz.setRight(platz.right() -
                           stil->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, werkzeug));
        if (!werkzeug->icon().isNull() &&
            werkzeug->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            platz.setLeft(platz.left() + werkzeug->iconSize().width() + 4);
        return std::pair{platz, werkzeug->text()};
    }
    if (auto* popup = qobject_cast<QComboBox*>(w); popup && !popup->isEditable()) {
        QStyleOptionComboBox opt;
        opt.initFrom(popup);
        opt.frame = popup->hasFrame();
        opt.currentText = popup->currentText();
        // Any of its rows shows there some time: the widest counts.
        QString breiteste = popup->currentText();
        for (int i = 0; i < popup->count(); ++i)
            if (w->fontMetrics().horizontalAdvance(popup->itemText(i)) >
                w->fontMetrics().horizontalAdvance(breiteste))
                breiteste = popup->itemText(i);
        return std::pair{
            stil->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, popup),
            breiteste};
    }
    return std::nullopt;
}

// The character an editable combo box shows first: a text longer than its
// field scrolls, and a field showing the end of its text ("… --> 10063")
// hides the name it begins with. 0 when it shows its start.
int ErstesZeichen(QComboBox& kombi) {
    QLineEdit* feld = kombi.lineEdit();
    const QMargins rand = feld->textMargins();
    return feld->cursorPositionAt(
        QPoint(feld->contentsRect().left() + 2 + rand.left() + 1, feld->height() / 2));
}

// The room a list box's cell keeps around its text.
int Zellrand(const QTreeView& liste) {
    return 2 * (liste.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &liste) + 1);
}

// What a list box shows cut in its first rows: a heading or a number cell
// narrower than its column, a
// column past the edge of a list that cannot scroll sideways, a column
// holding room it does not need while a text elsewhere ends in "…" or a
// column lies past the edge, and in a list of one column any row cut.
QStringList Spaltenmaengel(const Listenfeld& liste) {
    QStringList maengel;
    const QHeaderView* kopf = liste.header();
    // Exact widths: the style cuts a text whose fraction of a pixel is over.
    const QFontMetricsF metrik(liste.font());
    const int rand = Zellrand(liste);
    // The rows the list lays its columns out by: those a source shows at
    // once, the first hundred of rows it keeps itself.
    int zeilen = std::min(liste.ListCount(), 100);
    if (liste.Zeilenobjekte() == 0 && zeilen > 0)
        zeilen = std::min(zeilen, liste.viewport()->height() / liste.sizeHintForRow(0) + 1);
    const int sichtbar = liste.viewport()->width();
    const bool seitwaerts = liste.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    QList<int> noetig;
    bool eng = false;
    for (int i = 0; i < liste.ColumnCount(); ++i) {
        const QString titel = liste.Heading(i).trimmed();
        const int breite = liste.ColumnWidth(i);
        int spalte = liste.isHeaderHidden() || titel.isEmpty() ? 0 : liste.Kopfbreite(i);
        for (int z = 0; z < zeilen; ++z) {
            const QString text = liste.Cell(z, i);
            if (text.isEmpty()) continue;
            int zelle = qCeil(metrik.horizontalAdvance(text)) + rand;
            if (i == 0 && (liste.Tiefe(z) > 0 || liste.RowIsFolder(z)))
                zelle += (liste.Tiefe(z) + 1) * Listenzeichner::kEinzug;
            if (liste.Modell()->Art(i) == Listenfeld::Spaltenart::Kontrollkaestchen)
                zelle +=
                    liste.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &liste) + rand;
            spalte = std::max(spalte, zelle);
            if (zelle <= breite) continue;
            // A list of one column that wraps its texts shows them whole.
            if (liste.ColumnCount() == 1 && liste.wordWrap()) continue;
            if (liste.Zahlenspalte(i) || liste.ColumnCount() == 1)
                maengel << QStringLiteral("Zeile %1 „%2“ braucht %3 und hat %4")
                               .arg(z)
                               .arg(text)
                               .arg(zelle)
                               .arg(breite);
            else
                eng = breite > 0;
        }
        noetig << spalte;
        if (breite > 0 && !seitwaerts && kopf->sectionViewportPosition(i) + breite > sichtbar) {
            maengel << QStringLiteral("Spalte „%1“ endet bei %2, die Liste bei %3")
                           .arg(titel)
                           .arg(kopf->sectionViewportPosition(i) + breite)
                           .arg(sichtbar);
            eng = true;
        }
    }
    if (eng)
        for (int i = 0; i < liste.ColumnCount(); ++i)
            if (liste.ColumnWidth(i) > noetig[i] + 1)
                maengel << QStringLiteral("Spalte „%1“ hält %2, braucht %3, anderswo fehlt Platz")
                               .arg(liste.Heading(i))
                               .arg(liste.ColumnWidth(i))
                               .arg(noetig[i]);
    return maengel;
}

// What of the window's controls lies outside its content area, has no room
// (no width or height, a field lower than a line of its text) or shows less
// than its text (labels, buttons, popups, list headings): one line per fault.
// Controls on pages not shown count as well: every page is seen some time.
QStringList Maengel(const Fenster& fenster) {
    QStringList maengel;
    const QRect innen = fenster.rect();
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        if (!dynamic_cast<Steuerelement*>(w) || !Sichtbar(w, &fenster)) continue;
        const auto* label = qobject_cast<QLabel*>(w);
        const QString name = QStringLiteral("%1 %2 „%3“")
                                 .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                                      label ? label->text().left(20) : QString());
        const QRect lage(w->mapTo(&fenster, QPoint(0, 0)), w->size());
        const auto mangel = [&](const QString& was) {
            maengel << QStringLiteral("%1 bei %2,%3 %4×%5: %6")
                           .arg(name)
                           .arg(lage.x())
                           .arg(lage.y())
                           .arg(lage.width())
                           .arg(lage.height())
                           .arg(was);
        };
        if (!innen.contains(lage)) mangel(QStringLiteral("außerhalb des Fensters"));
        if (w->width() <= 0 || w->height() <= 0) {
            mangel(QStringLiteral("ohne Fläche"));
            continue;
        }
        const QFontMetrics metrik = w->fontMetrics();
        // A field or list too low for one line of its text.
        QWidget* zeile = nullptr;
        if (auto* bereich = qobject_cast<QAbstractScrollArea*>(w))
            zeile = bereich->viewport();
        else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            zeile = w;
        if (zeile && zeile->height() < metrik.height() - 2)
            mangel(QStringLiteral("%1 hoch, eine Zeile braucht %2")
                       .arg(zeile->height())
                       .arg(metrik.height()));

        if (label && !label->text().isEmpty() && label->textFormat() != Qt::RichText &&
            label->pixmap().isNull()) {
            const QRect platz = label->contentsRect();
            const int umbruch = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
            const QRect noetig =
                metrik.boundingRect(QRect(0, 0, platz.width(), 100000),
                                    int(label->alignment()) | umbruch, label->text());
            if (noetig.width() > platz.width() || noetig.height() > platz.height())
                mangel(QStringLiteral("braucht %1×%2 und hat %3×%4")
                           .arg(noetig.width())
                           .arg(noetig.height())
                           .arg(platz.width())
                           .arg(platz.height()));
        }
        if (const auto platz = Textplatz(w); platz && !platz->second.isEmpty()) {
            const QString text = Zeilentext(platz->second);
            const int breite = metrik.horizontalAdvance(text);
            if (breite > platz->first.width() || metrik.height() > platz->first.height() + 2)
                mangel(QStringLiteral("„%1“ braucht %2×%3 und hat %4×%5")
                           .arg(text.left(24))
                           .arg(breite)
                           .arg(metrik.height())
                           .arg(platz->first.width())
                           .arg(platz->first.height()));
        }
        if (auto* kombi = qobject_cast<QComboBox*>(w); kombi && kombi->lineEdit())
            if (const int erstes = ErstesZeichen(*kombi); erstes > 0)
                mangel(QStringLiteral("zeigt „%1“ erst ab Zeichen %2")
                           .arg(kombi->lineEdit()->text().left(24))
                           .arg(erstes));
        // A list that cannot scroll shows all its rows.
        if (auto* liste = qobject_cast<QTreeView*>(w);
            liste && liste->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
            liste->model()->rowCount() > 0) {
            const int letzte = liste->model()->rowCount() - 1;
            const QRect zeile = liste->visualRect(liste->model()->index(letzte, 0));
            if (zeile.bottom() >= liste->viewport()->height())
                mangel(QStringLiteral("zeigt Zeile %1 bis %2 von %3")
                           .arg(letzte + 1)
                           .arg(liste->viewport()->height() - zeile.top())
                           .arg(zeile.height()));
        }
        if (auto* liste = qobject_cast<Listenfeld*>(w))
            for (const QString& spalte : Spaltenmaengel(*liste)) mangel(spalte);
        if (auto* liste = qobject_cast<QTreeView*>(w); liste && !liste->isHeaderHidden()) {
            QHeaderView* kopf = liste->header();
            const QFontMetricsF kopfmetrik(kopf->font());
            for (int i = 0; i < kopf->count(); ++i) {
                const QString text =
                    liste->model()->headerData(i, Qt::Horizontal).toString().trimmed();
                if (text.isEmpty() || kopf->isSectionHidden(i)) continue;
                QStyleOptionHeader opt;
                opt.initFrom(kopf);
                opt.rect = QRect(0, 0, kopf->sectionSize(i), kopf->height());
                opt.text = text;
                const QRect platz =
                    kopf->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, kopf);
                if (kopfmetrik.horizontalAdvance(text) > platz.width())
                    mangel(QStringLiteral("Spalte „%1“ braucht %2 und hat %3")
                               .arg(text)
                               .arg(qCeil(kopfmetrik.horizontalAdvance(text)))
                               .arg(platz.width()));
            }
        }
    }
    return maengel;
}

// The lists shown now whose heading row on the screen is not what the
// header paints: a header that no longer paints leaves blank or old pixels
// there. The screen's pixels, not the widget rendered anew, which paints
// whatever the screen holds.
QStringList Kopfzeilenmaengel(const Fenster& fenster, const QString& wann) {
    QStringList maengel;
    for (Listenfeld* liste : fenster.findChildren<Listenfeld*>()) {
        QHeaderView* kopf = liste->header();
        if (liste->isHeaderHidden() || !kopf->isVisible() || kopf->width() <= 0) continue;
        QWidget* oben = kopf->window();
        const QPoint lage = kopf->mapTo(oben, QPoint(0, 0));
        const QImage bildschirm =
            oben->windowHandle()
                ->screen()
                ->grabWindow(oben->winId(), lage.x(), lage.y(), kopf->width(), kopf->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage gemalt = kopf->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (bildschirm != gemalt)
            maengel << QStringLiteral(
                           "%1 „%2“ %3: die Kopfzeile auf dem Bildschirm ist nicht "
                           "die gemalte")
                           .arg(liste->objectName(), liste->Heading(0), wann);
    }
    return maengel;
}

// Shows every page of the window's panels once and then the first again, as
// the user sees them: a control lays out its parts when first shown. What
// lists show no heading row as painted, at first and on each page.
QStringList AlleSeitenZeigen(Fenster& fenster) {
    QStringList maengel = Kopfzeilenmaengel(fenster, QStringLiteral("beim Öffnen"));
    for (QStackedWidget* panel : fenster.findChildren<QStackedWidget*>()) {
        const int vorher = panel->currentIndex();
        for (int i = 0; i < panel->count(); ++i) {
            panel->setCurrentIndex(i);
            Abarbeiten();
            maengel << Kopfzeilenmaengel(fenster, QStringLiteral("auf Seite %1").arg(i + 1));
        }
        panel->setCurrentIndex(vorher);
        Abarbeiten();
        maengel << Kopfzeilenmaengel(fenster,
                                     QStringLiteral("zurück auf Seite %1").arg(vorher + 1));
    }
    return maengel;
}

// Discards the edits of the open record editors, so that closing them asks
// and the scripted user answers.
void AenderungenVerwerfen(test::ScriptedDialogs& dialoge) {
    for (Fenster* f : Fensterliste::Alle())
        if (auto* editor = qobject_cast<Struktureditoren*>(f);
            editor && editor->ObjectToEdit && editor->ObjectToEdit->Changed())
            dialoge.QueueAnswer(QuestionAnswer::Alternate);
}

// The window at its design size, its frame around the whole content, with
// nothing outside it and no text cut; then closed.
void GanzGeoeffnet(Fenster* fenster, QSize groesse, test::ScriptedDialogs& dialoge) {
    QPointer<Fenster> offen = fenster;
    ASSERT_TRUE(offen);
    EXPECT_EQ(offen->Grenzen().size(), groesse) << "the content area as designed";
    EXPECT_EQ(offen->size(), groesse);
    if (QMdiSubWindow* rahmen = offen->Rahmen()) {
        EXPECT_EQ(rahmen->contentsRect().size(), groesse) << "the frame holds it whole";
    }
    EXPECT_EQ(AlleSeitenZeigen(*offen), QStringList());
    EXPECT_EQ(Maengel(*offen), QStringList());
    AenderungenVerwerfen(dialoge);
    offen->Schliessen();
    Abarbeiten();
}

// Every registered window, costing windows included, opens whole.
TEST_F(Fensteroeffnung, EveryRegisteredWindowOpensWhole) {
    QStringList imRegister = Fensterregister::Klassen();
    for (const Registriert& f : kFenster) imRegister.removeAll(QString::fromUtf8(f.Klasse));
    EXPECT_EQ(imRegister, QStringList()) << "registered windows this test does not open";
    for (const Registriert& f : kFenster) {
        SCOPED_TRACE(f.Klasse);
        GanzGeoeffnet(Gezeigt(f.Klasse, f.Argument, f.Oeffner), f.Groesse, *mDialoge);
    }
    for (const Kalkulationsfenster& f : kKalkulationsfenster) {
        SCOPED_TRACE(f.Art);
        const auto* art = Kalkulationsmenuepunkt::FensterartVon(QString::fromUtf8(f.Art));
        ASSERT_NE(art, nullptr);
        GanzGeoeffnet(Zeigen(art->Erzeugen(99)), f.Groesse, *mDialoge);
    }
}

// The record editors that the openers make join here: the article editor at
// its fixed size under its toolbar.
TEST_F(Fensteroeffnung, TheArticleEditorOpensWhole) {
    Merixmodul::EditorenRegistrieren();
    Merixmodul::ArtikelBearbeiten(1);
    Abarbeiten();
    QPointer<Fenster> offen = Fensterliste::An(0);
    ASSERT_TRUE(qobject_cast<ArtikeleditorNeu*>(offen.data()));
    QApplication::setActiveWindow(offen->window());
    Abarbeiten();
    const int leiste = static_cast<ArtikeleditorNeu*>(offen.data())->Leistenhoehe();
    EXPECT_EQ(offen->size(), QSize(600, 500 + leiste));
    if (QMdiSubWindow* rahmen = offen->Rahmen()) {
        EXPECT_EQ(rahmen->contentsRect().size(), offen->size());
    }
    EXPECT_EQ(Maengel(*offen), QStringList());
    offen->Schliessen();
    Abarbeiten();
}

// Every record editor of the register, on a new record, at its design size
// (its minimum, the toolbar's height included), with nothing outside it and
// nothing cut.
TEST_F(Fensteroeffnung, EveryRecordEditorOpensWhole) {
    using Merixmodul::Editorart;
    using Merixmodul::Editorregister;
    const struct Editor {
        Editorart Art;
        const char* Name;
        Editorregister::Schluessel Schluessel;
        int Breite;
    } editoren[] = {
        {Editorart::Angebot, "Angebot", qint64(0), 700},
        {Editorart::AktAuftrag, "Auftrag", QString(), 700},
        {Editorart::Rechnung, "Rechnung", QStringLiteral("R1"), 700},
        {Editorart::Kunde, "Kunde", QString(), 600},
        {Editorart::Artikel, "Artikel", qint64(1), 600},
        {Editorart::Maschine, "Maschine", qint64(0), 600},
        {Editorart::Indigo, "Indigo", qint64(0), 600},
        {Editorart::Offsetmaschine, "Offset", qint64(0), 600},
        {Editorart::Lfp, "LFP", qint64(0), 600},
    };
    Merixmodul::EditorenRegistrieren();
    for (const Editor& e : editoren) {
        SCOPED_TRACE(e.Name);
        const Editorregister::Editorklasse* klasse = Editorregister::Klasse(e.Art);
        ASSERT_TRUE(klasse);
        QPointer<Fenster> offen = Zeigen(klasse->Erzeugen(e.Schluessel, false));
        ASSERT_TRUE(offen);
        EXPECT_EQ(offen->width(), e.Breite);
        EXPECT_EQ(offen->size(), offen->minimumSize());
        if (QMdiSubWindow* rahmen = offen->Rahmen()) {
            EXPECT_EQ(rahmen->contentsRect().size(), offen->size());
        }
        EXPECT_EQ(AlleSeitenZeigen(*offen), QStringList());
        EXPECT_EQ(Maengel(*offen), QStringList());
        AenderungenVerwerfen(*mDialoge);
        offen->Schliessen();
        Abarbeiten();
    }
}

// The press editors at their fixed size, every page's controls inside them
// and no caption cut; the strip's help button names itself and opens the
// manual's page of the press (the toner and offset editors once handed the
// browser a bare relative address).
TEST_F(Fensteroeffnung, ThePressEditorsOpenWholeWithTheirManualPage) {
    struct Presse {
        Merixmodul::Editorart art;
        void (*oeffnen)(qint64);
        const char* thema;
    };
    const Presse pressen[] = {
        {Merixmodul::Editorart::Maschine, Merixmodul::MaschineBearbeiten, "digital-tonerbasierend"},
        {Merixmodul::Editorart::Offsetmaschine, Merixmodul::OffsetmaschineBearbeiten,
         "offset-druckmaschine"},
        {Merixmodul::Editorart::Indigo, Merixmodul::IndigoBearbeiten, ""},
        {Merixmodul::Editorart::Lfp, Merixmodul::LfpBearbeiten, "large-format-printing"},
    };
    Merixmodul::EditorenRegistrieren();
    for (const Presse& presse : pressen) {
        SCOPED_TRACE(presse.thema);
        presse.oeffnen(0);
        Abarbeiten();
        QPointer<Fenster> offen = Fensterliste::An(0);
        auto* editor = qobject_cast<Stammdateneditor*>(offen.data());
        ASSERT_TRUE(editor);
        QApplication::setActiveWindow(offen->window());
        Abarbeiten();
        EXPECT_EQ(offen->size(), QSize(600, 424));
        EXPECT_EQ(AlleSeitenZeigen(*offen), QStringList());
        EXPECT_EQ(Maengel(*offen), QStringList());
        EXPECT_EQ(editor->HilfeButton->Caption(), QStringLiteral("Hilfe"));
        EXPECT_FALSE(editor->HilfeButton->icon().isNull());
        EXPECT_FALSE(editor->bbSichern1->icon().isNull());
        const QString thema = QString::fromLatin1(presse.thema);
        EXPECT_EQ(editor->HilfeButton->URL,
                  thema.isEmpty() ? QString() : Hilfeseite(thema).toString());
        mDialoge->QueueAnswer(QuestionAnswer::Alternate);
        offen->Schliessen();
        Abarbeiten();
    }
}

// On twenty years of a shop's documents and its master data, the lists and
// fields show their headings, amounts and numbers whole at their design
// sizes, and a text ends in "…" only where no other column could give room.
TEST_F(Fensteroeffnung, ListsOfAShopShowTheirHeadingsAndNumbersWhole) {
    QString fehlt;
    const QString shop = test::Shopdatei(&fehlt);
    if (shop.isEmpty()) GTEST_SKIP() << fehlt.toStdString();
    const QString datei = mDb.Ordner() + QStringLiteral("/Shop.mxb");
    ASSERT_TRUE(QFile::copy(shop, datei));
    auto db = std::make_unique<SQLiteDatabase>(datei);
    ASSERT_TRUE(db->Connect());
    // As the start leaves the file.
    if (Merixmodul::ListenindizesFehlen(*db)) {
        ASSERT_TRUE(Merixmodul::ListenindizesAnlegen(*db, [](int, int) {}));
    }
    mDb.Installieren(std::move(db));

    const QStringList listen = {
        Fensterregister::kKundenlistenfenster,
        Fensterregister::kAngebotslistenfenster,
        Fensterregister::kAktAuftragslistenfenster,
        Fensterregister::kRechnungslistenfenster,
        Fensterregister::kPapierEditor,
        Fensterregister::kFormatEditor,
        Fensterregister::kEinheiteneditor,
        Fensterregister::kMaschinenlistenfenster,
        Fensterregister::kIndigoFarbenliste,
        Fensterregister::kOffsetFarbenliste,
    };
    for (const Registriert& f : kFenster) {
        if (!listen.contains(QString::fromUtf8(f.Klasse))) continue;
        SCOPED_TRACE(f.Klasse);
        QPointer<Fenster> offen = Gezeigt(f.Klasse, f.Argument, f.Oeffner);
        ASSERT_TRUE(offen);
        // The rows a list reads after its first screen.
        Abarbeiten();
        EXPECT_EQ(offen->size(), f.Groesse);
        EXPECT_EQ(Maengel(*offen), QStringList());
        offen->Schliessen();
        Abarbeiten();
    }
}

// The entries of a filter menu that filter by one field, submenus included.
QList<Menueeintrag*> Feldwahlen(Menueeintrag& menue) {
    QList<Menueeintrag*> wahlen;
    for (int i = 0; i < menue.Count(); ++i) {
        Menueeintrag* eintrag = menue.Item(i);
        if (eintrag->Name() == QLatin1String("DiFi")) wahlen << eintrag;
        wahlen << Feldwahlen(*eintrag);
    }
    return wahlen;
}

// The texts a shop puts into the windows fit at the design sizes, where a
// fresh client file shows none of them: every product group in the invoice's
// popup, the print qualities in the large-format costing, every field a list
// filters by on its filter button, and the customer box shows the name its
// text begins with.
TEST_F(Fensteroeffnung, AShopsTextsFitAtTheDesignSizes) {
    for (const char* gruppe :
         {"Geschäftsausstattung", "Werbedrucksachen", "Broschüren und Kataloge",
          "Plakate und Großformat", "Weiterverarbeitung", "Gestaltung und Satz",
          "Versand und Logistik", "Kopien und Digitaldruck", "Stempel und Schilder"})
        ASSERT_TRUE(mDb.Db().SQLExecute(QStringLiteral("insert into Statistikgruppen (stgName) "
                                                       "values (?)"),
                                        {QString::fromUtf8(gruppe)}));
    ASSERT_TRUE(mDb.Db().SQLExecute(
        QStringLiteral("insert into Kunden (KnNummer, KnFirma, KnAnzeige) values (?,?,?)"),
        {QStringLiteral("10063"), QStringLiteral("Katholische Kirchengemeinde St. Martin"),
         QStringLiteral("Katholische Kirchengemeinde St. Martin Freiburg im Breisgau")}));
    ASSERT_TRUE(mDb.Db().SQLExecute(QStringLiteral(
        "insert into LFPmachine (LfpID, LfpName, LfpStundenpreis) values (1, 'LFP 1', 9)")));
    ASSERT_TRUE(mDb.Db().Commit());
    {
        LFPklasse drucker(1, nullptr);
        // A shop's longest quality name comes first, so the costing shows it.
        for (const char* stufe : {"Standardqualität hoch", "Standard", "Entwurf", "Fein"})
            drucker.Qualitaetsstufen.SetValue(QString::fromUtf8(stufe), 12);
        ASSERT_TRUE(drucker.SaveToDatabase());
    }
    Merixmodul::EditorenRegistrieren();

    {
        SCOPED_TRACE("invoice editor");
        QPointer<Fenster> offen =
            Zeigen(Merixmodul::Editorregister::Klasse(Merixmodul::Editorart::Rechnung)
                       ->Erzeugen(QStringLiteral("R1"), false));
        ASSERT_TRUE(offen);
        auto* kunde = offen->findChild<CoCoKundeAP*>();
        ASSERT_TRUE(kunde);
        kunde->SetKundennummer(QStringLiteral("10063"));
        Abarbeiten();
        EXPECT_EQ(Maengel(*offen), QStringList());
        AenderungenVerwerfen(*mDialoge);
        offen->Schliessen();
        Abarbeiten();
    }
    {
        SCOPED_TRACE("customer editor, documents page");
        QPointer<Fenster> offen =
            Zeigen(Merixmodul::Editorregister::Klasse(Merixmodul::Editorart::Kunde)
                       ->Erzeugen(QStringLiteral("10063"), false));
        ASSERT_TRUE(offen);
        auto* seiten = offen->findChild<Registerfeld*>(QStringLiteral("TabPanel1"));
        ASSERT_TRUE(seiten);
        seiten->SetValue(4);  // "Vorgänge"
        Abarbeiten();
        auto* fazit = offen->findChild<Beschriftung*>(QStringLiteral("stFazit"));
        ASSERT_TRUE(fazit);
        // A customer of twenty years: four-digit counts, a total in millions.
        std::vector<Merixmodul::Vorgangszeile> zeilen(1234);
        for (auto& zeile : zeilen) zeile.Wert = 1000.5;
        fazit->SetText(Merixmodul::Vorgangsfazit(Merixmodul::kVorgangRechnungen, zeilen));
        EXPECT_EQ(Maengel(*offen), QStringList());
        AenderungenVerwerfen(*mDialoge);
        offen->Schliessen();
        Abarbeiten();
    }
    {
        SCOPED_TRACE("article palette");
        ASSERT_TRUE(mDb.Db().SQLExecute(QStringLiteral(
            "insert into Artikel (ArtID, ArtBezeichnung, ArtGruppenname) values "
            "(901, 'Briefumschlag DIN lang ohne Fenster, haftklebend', 'Umschläge'), "
            "(902, 'Briefumschlag DIN lang mit Fenster, haftklebend', 'Umschläge')")));
        ASSERT_TRUE(mDb.Db().Commit());
        QPointer<Fenster> offen = Gezeigt(Fensterregister::kArtikelListenfenster, "");
        ASSERT_TRUE(offen);
        auto* liste = offen->findChild<Listenfeld*>(QStringLiteral("lbArtikel"));
        ASSERT_TRUE(liste);
        for (int z = 0; z < liste->ListCount(); ++z)
            if (liste->RowIsFolder(z)) liste->SetExpanded(z, true);
        Abarbeiten();
        EXPECT_EQ(Maengel(*offen), QStringList());
        offen->Schliessen();
        Abarbeiten();
    }
    {
        SCOPED_TRACE("offset costing");
        ASSERT_TRUE(mDb.Db().SQLExecute(
            QStringLiteral("insert into OffsetMaschine (ODID, ODName) values (1, 'Offset 1')")));
        ASSERT_TRUE(mDb.Db().SQLExecute(
            QStringLiteral("insert into OffsetFarben (OFID, OFName, OFGrundfarbe) values "
                           "(1, 'Euroskala Cyan', 'C'), (2, 'Euroskala Magenta', 'M'), "
                           "(3, 'Euroskala Yellow', 'Y'), (4, 'Euroskala Schwarz', 'K')")));
        ASSERT_TRUE(mDb.Db().Commit());
        const auto* art = Kalkulationsmenuepunkt::FensterartVon(QStringLiteral("Offset"));
        ASSERT_NE(art, nullptr);
        QPointer<Fenster> offen = Zeigen(art->Erzeugen(1));
        ASSERT_TRUE(offen);
        int gewaehlt = 0;
        for (Popupmenue* popup : offen->findChildren<Popupmenue*>())
            for (int zeile = 0; zeile < popup->ListCount(); ++zeile)
                if (popup->List(zeile) == QStringLiteral("Euroskala Magenta")) {
                    popup->SetListIndex(zeile);
                    ++gewaehlt;
                }
        Abarbeiten();
        EXPECT_GE(gewaehlt, 2);
        EXPECT_EQ(Maengel(*offen), QStringList());
        offen->Schliessen();
        Abarbeiten();
    }
    {
        SCOPED_TRACE("large-format costing");
        const auto* art = Kalkulationsmenuepunkt::FensterartVon(QStringLiteral("LFP"));
        ASSERT_NE(art, nullptr);
        QPointer<Fenster> offen = Zeigen(art->Erzeugen(1));
        ASSERT_TRUE(offen);
        EXPECT_EQ(Maengel(*offen), QStringList());
        offen->Schliessen();
        Abarbeiten();
    }
    for (const Registriert& f : kFenster) {
        const QString klasse = QString::fromUtf8(f.Klasse);
        if (klasse != Fensterregister::kKundenlistenfenster &&
            klasse != Fensterregister::kAngebotslistenfenster &&
            klasse != Fensterregister::kAktAuftragslistenfenster &&
            klasse != Fensterregister::kRechnungslistenfenster)
            continue;
        SCOPED_TRACE(f.Klasse);
        QPointer<Fenster> offen = Gezeigt(f.Klasse, f.Argument, f.Oeffner);
        ASSERT_TRUE(offen);
        auto* zeile = offen->findChild<ccFilterzeile*>();
        ASSERT_TRUE(zeile);
        // Every field the filter menu offers, chosen as the user does.
        QStringList felder;
        Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
            for (const Menueeintrag* wahl : Feldwahlen(wurzel)) felder << wahl->Tag().toString();
            return nullptr;
        });
        QTest::mouseClick(zeile->bbFiltersteuerung, Qt::LeftButton);
        EXPECT_FALSE(felder.isEmpty());
        for (const QString& feld : std::as_const(felder)) {
            Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
                for (Menueeintrag* wahl : Feldwahlen(wurzel))
                    if (wahl->Tag().toString() == feld) return wahl;
                return nullptr;
            });
            QTest::mouseClick(zeile->bbFiltersteuerung, Qt::LeftButton);
            Abarbeiten();
            EXPECT_EQ(Maengel(*offen), QStringList()) << feld.toStdString();
        }
        Kontextmenue::Installieren(nullptr);
        offen->Schliessen();
        Abarbeiten();
    }
}

// Ctrl+W closes the front window and leaves the one behind it.
TEST_F(Fensteroeffnung, CtrlWClosesTheFrontWindow) {
    QPointer<Fenster> hinten =
        Gezeigt(Fensterregister::kKundenlistenfenster, "KundenlistenfensterVorgaben");
    QPointer<Fenster> vorne =
        Gezeigt(Fensterregister::kAngebotslistenfenster, "AngebotslistenfensterVorgaben");
    ASSERT_TRUE(hinten && vorne);
    ASSERT_EQ(Fensterliste::An(0), vorne.data());
    // As the keyboard does: to the focus of the frame the windows live in.
    QWidget* rahmen = vorne->window();
    QWidget* ziel = rahmen->focusWidget() ? rahmen->focusWidget() : rahmen;
    QTest::keyClick(ziel, Qt::Key_W, Qt::ControlModifier);
    Abarbeiten();
    EXPECT_TRUE(!vorne || vorne->IstGeschlossen());
    ASSERT_TRUE(hinten);
    EXPECT_FALSE(hinten->IstGeschlossen());
}

// The master-data windows have no close command of their own: Ctrl+W closes
// them as it closes an editor or a list, and only the front one.
TEST_F(Fensteroeffnung, CtrlWClosesTheMasterDataWindows) {
    const std::pair<const char*, const char*> fenster[] = {
        {Fensterregister::kEinheiteneditor, ""},   {Fensterregister::kPapierEditor, ""},
        {Fensterregister::kFormatEditor, ""},      {Fensterregister::kIndigoFarbenliste, ""},
        {Fensterregister::kOffsetFarbenliste, ""}, {Fensterregister::kIndigoFarbenEditor, "0"},
    };
    QPointer<Fenster> hinten =
        Gezeigt(Fensterregister::kKundenlistenfenster, "KundenlistenfensterVorgaben");
    ASSERT_TRUE(hinten);
    for (const auto& [klasse, argument] : fenster) {
        SCOPED_TRACE(klasse);
        QPointer<Fenster> vorne = Gezeigt(klasse, argument);
        ASSERT_TRUE(vorne);
        ASSERT_EQ(Fensterliste::An(0), vorne.data());
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : QApplication::activeWindow();
        ASSERT_TRUE(ziel);
        QTest::keyClick(ziel, Qt::Key_W, Qt::ControlModifier);
        Abarbeiten();
        EXPECT_TRUE(!vorne || vorne->IstGeschlossen());
        if (vorne && !vorne->IstGeschlossen()) {
            AenderungenVerwerfen(*mDialoge);
            vorne->Schliessen();
            Abarbeiten();
        }
        ASSERT_TRUE(hinten);
        EXPECT_FALSE(hinten->IstGeschlossen());
        QApplication::setActiveWindow(hinten->window());
        Abarbeiten();
    }
}

// Ctrl+N in a document list makes a new record of the list's kind, as the
// list's "Neu" does; the invoice list, whose invoices are made from orders,
// makes none.
TEST_F(Fensteroeffnung, CtrlNInADocumentListMakesANewRecordOfItsKind) {
    Merixmodul::EditorenRegistrieren();
    const struct Liste {
        const char* Klasse;
        const char* Argument;
        const char* Editor;
    } listen[] = {
        {Fensterregister::kAngebotslistenfenster, "AngebotslistenfensterVorgaben",
         "merix::Angebotseditor"},
        {Fensterregister::kAktAuftragslistenfenster, "AktAuftragslistenfensterVorgaben",
         "merix::AktAuftragseditor"},
        {Fensterregister::kKundenlistenfenster, "KundenlistenfensterVorgaben",
         "merix::Kundeneditor"},
        {Fensterregister::kRechnungslistenfenster, "RechnungslistenfensterVorgaben", nullptr},
    };
    for (const Liste& l : listen) {
        SCOPED_TRACE(l.Klasse);
        QPointer<Fenster> liste = Gezeigt(l.Klasse, l.Argument);
        ASSERT_TRUE(liste);
        QWidget* rahmen = liste->window();
        QTest::keyClick(rahmen->focusWidget() ? rahmen->focusWidget() : rahmen, Qt::Key_N,
                        Qt::ControlModifier);
        Abarbeiten();
        Fenster* vorne = Fensterliste::An(0);
        ASSERT_TRUE(vorne);
        if (!l.Editor) {
            EXPECT_EQ(vorne, liste.data()) << "no window came";
        } else {
            EXPECT_STREQ(vorne->metaObject()->className(), l.Editor);
            EXPECT_NE(vorne, liste.data());
        }
        AenderungenVerwerfen(*mDialoge);
        Fensterliste::AlleSchliessen(false);
        Abarbeiten();
    }
}

// Once a message box or question is answered, the keys reach the window the
// user was in: Ctrl+W closes it at once, also after two boxes in a row. They
// reached no window until the user clicked one.
TEST_F(Fensteroeffnung, AfterAMessageBoxTheKeysReachTheFrontWindow) {
    QPointer<Fenster> hinten =
        Gezeigt(Fensterregister::kKundenlistenfenster, "KundenlistenfensterVorgaben");
    QPointer<Fenster> vorne =
        Gezeigt(Fensterregister::kAngebotslistenfenster, "AngebotslistenfensterVorgaben");
    ASSERT_TRUE(hinten && vorne);
    Dialogs::Install(std::make_shared<WidgetDialogs>());
    // The user answers each box with the Return key.
    const auto mitReturnBeantworten = [] {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
    };
    mitReturnBeantworten();
    Dialogs::Current().MsgBox(QStringLiteral("Gespeichert."));
    // The next box comes before the window system has made the frame active
    // again, as on a real desktop when one message follows another at once.
    QApplication::setActiveWindow(nullptr);
    mitReturnBeantworten();
    Dialogs::Current().MsgBox(QStringLiteral("Gedruckt."));
    // The scripted user again, not owned here.
    Dialogs::Install(std::shared_ptr<Dialogs>(std::shared_ptr<Dialogs>(), &*mDialoge));
    Abarbeiten();
    ASSERT_EQ(Fensterliste::An(0), vorne.data());
    // As the keyboard does: to the focus, else to the active window.
    QWidget* ziel =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_TRUE(ziel) << "no window takes the keys";
    EXPECT_TRUE(ziel == vorne.data() || vorne->isAncestorOf(ziel))
        << "the keys go to " << ziel->metaObject()->className();
    QTest::keyClick(ziel, Qt::Key_W, Qt::ControlModifier);
    Abarbeiten();
    EXPECT_TRUE(!vorne || vorne->IstGeschlossen());
    ASSERT_TRUE(hinten);
    EXPECT_FALSE(hinten->IstGeschlossen());
}

}  // namespace
}  // namespace merix
