#pragma once

#include <QPointer>
#include <optional>
#include <vector>

#include "platform/Xml.h"
#include "platform/gui/Listenfeld.h"

namespace merix::Merixmodul {

// The tree of document variables and text formatting codes from which the
// user drags a placeholder ("<otl>") or a code ("\ce#") into a text. It shows
// the built-in catalogue, never the client's: only formats and samples differ
// there, and the codes a form may hold are the same for every client. Rows
// exist only while their folder is open; each row's cell tag says what it is,
// a folder kind or the text a drag carries.
class VariablenFormatierung : public Listenfeld {
    Q_OBJECT

  public:
    explicit VariablenFormatierung(QWidget* parent = nullptr);

  protected:
    bool Event_DragRow(int zeile, Ziehobjekt& objekt) override;
    // A double click on a leaf puts its code where a drop would: into the
    // text field the user was typing in last, at its cursor.
    void Event_DoubleClick() override;
    void Event_ExpandRow(int zeile) override;
    void Event_Open() override;

  private:
    // The code of a row that drags one; empty for a folder.
    QString Code(int zeile) const;
    void Zeile(const QString& text, const QString& tag, bool ordner);
    void GruppenZeigen();
    void VariablenZeigen(int zeile);
    void FormateZeigen(const QString& ordner);
    void SchriftenZeigen();
    void SchnitteZeigen(const QString& familie);

    // The parsed built-in catalogue; the groups' rows carry positions in
    // mGruppen.
    std::optional<XmlDocument> xd;
    std::vector<XmlNode> mGruppen;
    // The text input that last had the keyboard, outside this list.
    QPointer<QWidget> mZiel;
};

}  // namespace merix::Merixmodul
