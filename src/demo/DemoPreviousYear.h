#pragma once

#include "demo/DemoYear.h"

#include <QDate>
#include <QList>
#include <QString>

class DemoRandom;
struct DemoSizes;

// The year before the demo year: its opening entries and twelve months of
// postings in the four systems, and the payables the balance module computed at
// its end, built so that the year's closing leaves the patrimonial balances the
// demo year starts from (cash and bank balances, the payables carried over, the
// extra-budget items' balances). The closing itself is the program's.
namespace DemoPreviousYear {

struct Line { // CONDIA
    QDate date;
    int ie = 0;
    QString imp;
    QString balco; // empty for a system header row
    QString titco;
    int histo = 0; // 0: DISCRI is a text of its own
    QString discri;
    qint64 debit = 0;
    qint64 credit = 0;
    QString tipo;
    QString group;
    QString code;
};

// `current` is the demo year, already planned.
QList<Line> journal(const DemoYear &current, const DemoSizes &sizes, DemoRandom &random);

// The budget record and the payables (FRESPA) that the closing carries into the
// payables accounts: what the demo year finds registered on its first day.
DemoYear::Allocation payablesAllocation();
QList<DemoYear::Payable> payables(const DemoYear &current);

} // namespace DemoPreviousYear
