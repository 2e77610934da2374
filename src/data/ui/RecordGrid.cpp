/*
 * Builds the program's record grids: a QTableView on the given model, owned by the parent widget
 * through Qt's parenting, selecting whole rows one at a time.
 */
#include "data/ui/RecordGrid.h"

#include <QHeaderView>
#include <QTableView>

namespace RecordGrid {

QTableView *make(QAbstractItemModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Rows stay 20 pixels high even though this header is hidden.
    grid->verticalHeader()->setDefaultSectionSize(20);
    return grid;
}

} // namespace RecordGrid
