#pragma once

class QAbstractItemModel;
class QTableView;
class QWidget;

// The program's grids over query rows ("DBGrid1"): whole rows selected one at a
// time, nothing edited in place, no row header, compact rows.
namespace RecordGrid {

QTableView *make(QAbstractItemModel *model, QWidget *parent);

} // namespace RecordGrid
