#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <QString>
#include <functional>
#include <optional>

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
    // count - 1. Returns how many months were posted, or Busy when another
    // journal job holds the database (the user was told).
    static constexpr int Busy = -1;
    int run(const std::function<void(int index)> &postMonth);

    // What one month hands on to the next while an all-months run is in course.
    // The run holds the journal's job lock from its first month to its last, so
    // no other journal job changes the journal between two months.
    struct Carried {
        // The link pairs the months' categories listed, by the listing's text.
        // The run writes none of the tables listed, and each listing reads a
        // whole year's table: the months list them once, in the first month that
        // needs them.
        QHash<QString, QList<QPair<QString, QString>>> pairListings;
        // The number of rows the journal holds after the last month posted: what
        // counting the whole journal again would give.
        std::optional<qint64> journalLines;
        // True once a month has removed the zero lines of the whole journal: the
        // later months look for them among their own new rows only.
        bool zeroLinesCleared = false;
    };
    // The run in course on `db`, null when there is none.
    static Carried *carried(const Database &db);

private:
    Database &m_db;
    Interaction &m_ui;
    Carried m_carried;
};
