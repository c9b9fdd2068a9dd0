#pragma once

#include <QString>
#include <QToolButton>
#include <QVariant>
#include <memory>

namespace merix {

class Menueeintrag;

// An item of a toolbar: a button with a name that code finds it by, a
// caption, an icon and a tag; a toggle item stays pushed; a drop-down item
// shows its menu rows, each with a tag of its own.
class Werkzeugknopf : public QToolButton {
    Q_OBJECT
  public:
    enum class Art { Knopf, Umschalter, Ausklappmenue };

    explicit Werkzeugknopf(const QString& name, const QString& caption = {}, Art art = Art::Knopf);
    ~Werkzeugknopf() override;

    QString Name() const { return objectName(); }
    Art Stil() const { return mArt; }
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    void SetIcon(const QString& bildname);
    QVariant Tag() const { return mTag; }
    void SetTag(const QVariant& tag) { mTag = tag; }
    bool Pushed() const { return isChecked(); }
    void SetPushed(bool gedrueckt) { setChecked(gedrueckt); }

    void AddMenuRow(const QString& text, const QVariant& tag = {});
    void DeleteAllMenuRows();
    Menueeintrag& Menu() const { return *mMenu; }

  private:
    Art mArt;
    QVariant mTag;
    std::unique_ptr<Menueeintrag> mMenu;
};

}  // namespace merix
