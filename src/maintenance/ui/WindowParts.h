#pragma once

#include <QString>

class Database;
class Interaction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The small pieces the maintenance windows build their forms from, and the link
// look-up they all open the same way.
namespace WindowParts {

// A push button that Enter in a field does not press.
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent);
// The "..." button beside a field that opens its look-up.
QToolButton *lookUpButton(const QString &objectName, const QString &hint, QWidget *parent);
// A bold caption.
QLabel *caption(const QString &text, QWidget *parent);

// The link look-up: a chosen link fills the group and code fields and their names;
// the focus returns to the group field either way.
struct LinkFields {
    QLineEdit *group;
    QLineEdit *code;
    QLabel *groupName;
    QLabel *codeName;
};
void pickLink(Database &db, Interaction &ui, QWidget *parent, const LinkFields &fields);

} // namespace WindowParts
