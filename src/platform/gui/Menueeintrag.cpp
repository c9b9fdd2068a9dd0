#include "platform/gui/Menueeintrag.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/gui/Menueleiste.h"

namespace merix {

Menueeintrag::Menueeintrag(const QString& name, const QString& text)
    : mName(name), mText(text), mAktion(new QAction(this)) {
    mAktion->setMenuRole(QAction::NoRole);
    // The bar's shortcuts work wherever the user is in the program, except
    // where a modal window blocks the frame.
    mAktion->setShortcutContext(Qt::ApplicationShortcut);
    connect(mAktion, &QAction::triggered, this, &Menueeintrag::Gewaehlt);
    Darstellen();
}

Menueeintrag::~Menueeintrag() {
    if (mMenu) mMenu->deleteLater();
}

void Menueeintrag::SetText(const QString& text) {
    mText = text;
    Darstellen();
}

bool Menueeintrag::IstSeparator() const {
    return mText == QLatin1String("-");
}

void Menueeintrag::SetKeyboardShortcut(const QString& shortcut) {
    mShortcut = shortcut;
    Darstellen();
}

void Menueeintrag::SetChecked(bool checked) {
    mChecked = checked;
    Darstellen();
}

void Menueeintrag::SetEnabled(bool enabled) {
    mEnabled = enabled;
    Darstellen();
}

void Menueeintrag::SetVisible(bool visible) {
    mVisible = visible;
    Darstellen();
}

void Menueeintrag::Darstellen() {
    mAktion->setSeparator(IstSeparator());
    // A caption is shown as it stands: an ampersand in a client's name is no
    // mnemonic. A separator with a text would be drawn as a section heading.
    QString angezeigt = IstSeparator() ? QString() : mText;
    mAktion->setText(angezeigt.replace(QLatin1Char('&'), QLatin1String("&&")));
    mAktion->setShortcut(QKeySequence::fromString(mShortcut, QKeySequence::PortableText));
    // Only a checked item shows the check column's mark; Qt would draw an
    // empty box for every checkable item.
    mAktion->setCheckable(mChecked);
    mAktion->setChecked(mChecked);
    mAktion->setEnabled(mEnabled);
    // An item without caption holds a place in the menu but shows nothing.
    mAktion->setVisible(mVisible && !mText.isEmpty());
}

Menueeintrag* Menueeintrag::Item(int position) const {
    if (position < 0 || position >= Count()) return nullptr;
    return mKinder[std::size_t(position)];
}

void Menueeintrag::Append(Menueeintrag* item) {
    Insert(Count(), item);
}

Menueeintrag* Menueeintrag::AddRow(const QString& text, const QVariant& tag) {
    auto* zeile = new Menueeintrag({}, text);
    zeile->SetTag(tag);
    Append(zeile);
    return zeile;
}

void Menueeintrag::Insert(int position, Menueeintrag* item) {
    if (!item) return;
    position = std::clamp(position, 0, Count());
    item->setParent(this);
    mKinder.insert(mKinder.begin() + position, item);
    Einhaengen(item);
}

void Menueeintrag::Einhaengen(Menueeintrag* kind) {
    QWidget* anzeige = Kinderanzeige();
    if (!anzeige) return;
    QAction* vor = nullptr;
    const auto it = std::find(mKinder.begin(), mKinder.end(), kind);
    if (it != mKinder.end() && it + 1 != mKinder.end()) vor = (*(it + 1))->mAktion;
    anzeige->insertAction(vor, kind->mAktion);
    kind->KinderEinhaengen();
}

void Menueeintrag::Remove(int position) {
    Menueeintrag* kind = Item(position);
    if (!kind) return;
    mKinder.erase(mKinder.begin() + position);
    for (QObject* anzeige : kind->mAktion->associatedObjects())
        if (auto* widget = qobject_cast<QWidget*>(anzeige)) widget->removeAction(kind->mAktion);
    kind->setParent(nullptr);
    kind->deleteLater();
}

Menueeintrag* Menueeintrag::Child(const QString& name) const {
    for (auto* kind : mKinder)
        if (kind->mName.compare(name, Qt::CaseInsensitive) == 0) return kind;
    return nullptr;
}

Menueeintrag* Menueeintrag::Finden(const QString& name) const {
    for (auto* kind : mKinder) {
        if (kind->mName.compare(name, Qt::CaseInsensitive) == 0) return kind;
        if (auto* tiefer = kind->Finden(name)) return tiefer;
    }
    return nullptr;
}

Menueeintrag* Menueeintrag::Elternteil() const {
    return qobject_cast<Menueeintrag*>(parent());
}

Menueleiste* Menueeintrag::Leiste() const {
    for (QObject* o = const_cast<Menueeintrag*>(this); o; o = o->parent())
        if (auto* leiste = qobject_cast<Menueleiste*>(o)) return leiste;
    return nullptr;
}

QWidget* Menueeintrag::Kinderanzeige() {
    if (mMenu) return mMenu;
    if (mKinder.empty()) return nullptr;
    Menueleiste* leiste = Leiste();
    if (!leiste || !leiste->Anzeige()) return nullptr;
    // The popup belongs to the bar's display widget, so that it goes when the
    // frame goes; the item keeps living in the bar.
    mMenu = new QMenu(leiste->Anzeige());
    mAktion->setMenu(mMenu.data());
    if (Elternteil() == leiste)
        connect(mMenu.data(), &QMenu::aboutToShow, leiste, &Menueleiste::Vorbereiten);
    return mMenu;
}

void Menueeintrag::KinderEinhaengen() {
    if (!Kinderanzeige()) return;
    for (auto* kind : mKinder) Einhaengen(kind);
}

void Menueeintrag::Gewaehlt() {
    // Qt toggles a checkable action by itself; the mark is the item's to set.
    mAktion->setChecked(mChecked);
    if (Menueleiste* leiste = Leiste()) leiste->Ausfuehren(this);
}

}  // namespace merix
