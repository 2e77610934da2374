#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <QString>
#include <functional>

class Database;
class Interaction;

// The monthly run over the months of the fiscal year, one after the other, up to
// the last month that has cash orders or commitments. The user may stop it
// between months; one end message closes it.
class AllMonthsRun {
public:
    AllMonthsRun(Database &db, Interaction &ui);

    // The last month with cash orders, or with commitments of the fiscal year,
    // whichever is later; 0 when there are none.
    int monthCount();
    // Calls `postMonth` with the index of each month's item (0 is January) until
    // the month count is reached or the user interrupts; progress goes from 0 to
    // count - 1. Returns how many months were posted.
    int run(const std::function<void(int index)> &postMonth);

    // The link pairs the months' categories listed, by the listing's text, while
    // an all-months run is in course on `db` (null otherwise). The run writes
    // none of the tables listed, and each listing reads a whole year's table:
    // the months list them once, in the first month that needs them.
    using PairListings = QHash<QString, QList<QPair<QString, QString>>>;
    static PairListings *pairListings(const Database &db);

private:
    Database &m_db;
    Interaction &m_ui;
    PairListings m_pairListings;
};
