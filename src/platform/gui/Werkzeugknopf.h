#pragma once

#include <QString>
#include <QToolButton>
#include <QVariant>
#include <memory>

namespace merix {

class Menueeintrag;

// An item of a toolbar: a button with a name that code finds it by, a
// caption, an icon and a tag; a toggle item stays pushed; a drop-down item
// shows its menu rows, each with a tag of its own. A separator item draws a
// divider and a flexible space takes the toolbar's free width; both keep
// their name and caption but show no caption and take no clicks.
class Werkzeugknopf : public QToolButton {
    Q_OBJECT
  public:
    enum class Art { Knopf, Umschalter, Ausklappmenue, Trenner, Freiraum };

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
    // A menu tree of its own (entries with submenus) in place of the rows.
    void SetMenu(std::unique_ptr<Menueeintrag> menu);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Art mArt;
    QVariant mTag;
    std::unique_ptr<Menueeintrag> mMenu;
};

}  // namespace merix
