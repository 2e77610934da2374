/*
 * Builds the pieces of a step's status row: a panel filled with a fixed dark background and white
 * text, and a row that puts a caption, a bold white result label and hidden tick and cross marks
 * into columns 0 to 3 of a grid. Every widget is parented to the grid's parent widget, so `add`
 * needs a grid that is already set on its panel.
 */
#include "yearend/ui/StatusRow.h"

#include "routine/ui/ResultMark.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace {

QLabel *mark(QWidget *panel, const char *name, bool ok)
{
    auto *m = new QLabel(panel);
    m->setObjectName(QLatin1String(name));
    m->setPixmap(ResultMark::pixmap(ok));
    // Hidden until the step's outcome decides which of the pair to show.
    m->hide();
    return m;
}

} // namespace

QWidget *StatusRow::darkPanel(const QString &objectName, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(objectName);
    panel->setAutoFillBackground(true);
    QPalette dark = panel->palette();
    dark.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x68));
    dark.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(dark);
    return panel;
}

StatusRow StatusRow::add(QGridLayout *grid, int row, QWidget *caption, const char *labelName, const char *tickName,
                         const char *crossName, int labelWidth)
{
    QWidget *panel = grid->parentWidget();
    StatusRow r;
    r.label = new QLabel(panel);
    r.label->setObjectName(QLatin1String(labelName));
    QFont bold = r.label->font();
    bold.setBold(true);
    r.label->setFont(bold);
    r.label->setStyleSheet(QStringLiteral("color: white;"));
    r.label->setMinimumWidth(labelWidth);
    r.tick = mark(panel, tickName, true);
    r.cross = mark(panel, crossName, false);
    grid->addWidget(caption, row, 0);
    grid->addWidget(r.label, row, 1);
    grid->addWidget(r.tick, row, 2);
    grid->addWidget(r.cross, row, 3);
    return r;
}
