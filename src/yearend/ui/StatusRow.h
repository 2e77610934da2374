#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

// A step's row on the dark status panel of the opening and closing windows: what
// names the step, its result in bold, and the tick or cross shown once it has run.
struct StatusRow {
    QLabel *label = nullptr;
    QLabel *tick = nullptr;
    QLabel *cross = nullptr;

    // The navy panel the rows stand on, its texts in white.
    static QWidget *darkPanel(const QString &objectName, QWidget *parent);
    // Adds `caption` and the step's result widgets as row `row` of `grid`.
    static StatusRow add(QGridLayout *grid, int row, QWidget *caption, const char *labelName, const char *tickName,
                         const char *crossName, int labelWidth);
};
