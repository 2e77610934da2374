#pragma once

#include "data/Money.h"
#include "yearend/ClosingScope.h"

#include <QDate>
#include <QString>

class ChartOfAccounts;
class Database;
class Interaction;
class JournalWriter;
class PostingRoutine;
class StandardHistories;
struct JournalRow;

// What the closing steps work with: the journal, the chart, the posting routine
// on the closing date, the scope and the link the rows carry when the user typed
// none. Block numbers live in the posting routine.
struct ClosingContext {
    Database &db;
    JournalWriter &writer;
    PostingRoutine &post;
    // The chart the posting routine looks accounts up in.
    ChartOfAccounts &chart;
    const StandardHistories &histories;
    Interaction &ui;
    QDate date;
    ClosingScope scope;
    // CADCLI.MEXER.
    QString fiscalYear;
    // The link of the rows the closing writes.
    QString group;
    QString code;

    // The closing date inside quotes as the statements compare it: 'MM/DD/YYYY'.
    QString dateSql() const;
    // "datae<='MM/DD/YYYY' " followed by the link filter.
    QString upToDate() const;

    // Two sums of one statement, in the order selected: (first - second).
    Money difference(const QString &sql);

    // salva_condia: a line with a standard history on the closing's link,
    // written even for a zero amount, silently without account when the chart
    // lacks it.
    void salva_condia(const QString &balco, int histo, Money amount, int ie, const QString &column);
    // salva_condia_HIST: a line with a text on the given link; a missing account
    // is told with the closing's own warning.
    void salva_condia_HIST(const QString &vingrupo, const QString &vincodigo, const QString &text, Money amount, int ie,
                           const QString &column, const QString &balco);
    // A row appended as given: account and title only when the chart holds the
    // account (`titco` replaces the chart's title when not empty), the current
    // block number, the closing date.
    JournalRow &direct(const QString &balco, const QString &column, Money amount, int ie, const QString &discri,
                       const QString &vingrupo, const QString &vincodigo, const QString &titco = {});
    // A closing header row of the system on the closing's link.
    void header(int ie, int system);
    void reloadChart();

    static QString missingAccountMessage(const QString &balco);
};
