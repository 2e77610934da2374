#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Database;
class Interaction;
class PathResolver;

// The demo town through the year's automatic postings: the opening, the
// monthly run of every month, the year-end closing on 31 December and the
// journal checks that follow it, as a user would start them, and afterwards what
// went wrong on the way. A finding is a status row, opening, closing or check
// step in error, a
// message the runs had to show (a missing account, a refused row, a problem of
// the opening), an entry kind of the opening or of the monthly categories with
// no row in the journal, or a posted amount on an account the chart lacks.
class DemoPostingCheck {
public:
    struct Report {
        double openingSeconds = 0;
        double postingSeconds = 0;
        double closingSeconds = 0;
        double checkSeconds = 0;
        int months = 0;
        QList<QPair<int, qint64>> rowsPerKind; // every kind of kinds(), in order
        QStringList findings;
        // What the journal checks that follow the closing found: their own
        // findings, which the rules of some postings produce (shown, not failures).
        QStringList checks;
    };

    // The kinds the opening (1-3), the fifteen monthly categories and the closing (35, 36) write.
    static const QList<int> &kinds();

    // `db` is the fiscal year's connection, `paths` finds the previous year;
    // `progress` is told how the runs go, nothing else.
    DemoPostingCheck(Database &db, const PathResolver &paths, Interaction &progress);

    Report run();

    // What the journal shows, whatever made it: kinds without rows and amounts
    // posted without an account of the chart. Fills rowsPerKind.
    static QStringList journal(Database &db, Report &report);

private:
    void close(Interaction &ui, QStringList &steps);
    QStringList check(Interaction &ui, QStringList &steps);

    Database &m_db;
    const PathResolver &m_paths;
    Interaction &m_progress;
};
