/*
 * Builds the small widgets the maintenance forms share and runs their common link look-up. Each
 * factory sets the object name and gives the widget a parent, so the parent deletes it.
 */
#include "maintenance/ui/WindowParts.h"

#include "master/ui/TFrmPesquisaVinculo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace WindowParts {

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

QToolButton *lookUpButton(const QString &objectName, const QString &hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(QStringLiteral("..."));
    // autoRaise keeps the "..." button flat until the mouse is over it.
    b->setAutoRaise(true);
    b->setToolTip(hint);
    return b;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void pickLink(Database &db, Interaction &ui, QWidget *parent, const LinkFields &fields)
{
    const auto link = TFrmPesquisaVinculo::pick(db, ui, parent);
    // Only a chosen link changes the four widgets; a cancelled look-up leaves them as they were.
    if (link) {
        fields.group->setText(link->vingrupo);
        fields.code->setText(link->vincodigo);
        fields.groupName->setText(link->vingruponome);
        fields.codeName->setText(link->vincodigonome);
    }
    fields.group->setFocus();
}

} // namespace WindowParts
