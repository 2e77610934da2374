#pragma once

#include "SuiteRows.h"
#include "data/ChartOfAccounts.h"
#include "data/Database.h"
#include "data/JournalWriter.h"
#include "data/ScriptedInteraction.h"
#include "data/StandardHistories.h"
#include "routine/MonthlyContext.h"
#include "routine/PostingRoutine.h"
#include "routine/RunState.h"

#include <QDate>
#include <QStringList>
#include <memory>

// One category run alone on a month, as the monthly run sets it up but without
// the other categories and without the zero-line cleanup, so that zero lines
// can be seen. The posting routine lives as long as the harness, so that a
// second run goes on with the block numbers of the first; each run reads the
// chart as the test left it, accounts added after the harness was made included.
class CategoryHarness {
    // First, so that `db` can refer to it and it outlives everything that uses it.
    std::unique_ptr<Database> m_own;

public:
    // On the test's database, at the end of `month` of `year`.
    CategoryHarness(Database &db, int month, const QString &year = QStringLiteral("2008"));
    // On a fresh database of its own, at the end of March 2024: an entity that is
    // not a town hall, a chart holding every account the categories' rules name,
    // and the standard histories they use with text "H<code>".
    CategoryHarness();

    template <typename C>
    bool run()
    {
        ctx.reloadChart();
        C category(ctx);
        m_kind = category.entryKind();
        const bool ok = category.run();
        writer.flush(ui);
        return ok;
    }

    // The rows of entry kind `ie` in SEQ order, one compact text each, without link:
    //   "101 SISTEMA ORCAMENTARIO"                       a header row
    //   "101 D 131101 100.00 h201"                       a line with a standard history
    //   "102 C 251102 100.00 'Retiradas ...'"            a line with a text
    //   "102 C - 40.00 h0"                               a line without account
    QStringList journalLines(int ie) const;

    // Every row of the journal in SEQ order, one text a row, with its link:
    //   header  "101 SISTEMA FINANCEIRO"
    //   line    "101 G01/C01 D 251101 50.00 #312"          (standard history 312)
    //           "101 - C 121101 0.00 |Valor Transferido ..." (text; no link)
    // IMP "-" when empty, account "-" when the line has none.
    // Also checks what every row must carry: the entry kind of the category run
    // last and the run date, on header rows no account, amount or link, and on
    // lines with a standard history the text "H<code>".
    QStringList journal() const;
    QString titleOf(const QString &balco) const;

    static QDate march(int day = 10) { return QDate(2024, 3, day); }
    static QDate april(int day = 10) { return QDate(2024, 4, day); }

    // A database with the entity (fiscal year 2008 unless given), one opening row,
    // the accounts and the standard histories (text "Histórico <code>") the
    // categories post to. 332103 is left out: the active debt category creates it.
    static std::unique_ptr<Database> seededDatabase(const QString &year = QStringLiteral("2008"));

    Database &db;
    SuiteRows suite;
    ScriptedInteraction ui;
    RunState state;
    JournalWriter writer;
    ChartOfAccounts chart;
    StandardHistories histories;
    PostingRoutine routine;
    MonthlyContext ctx;

private:
    CategoryHarness(std::unique_ptr<Database> own, Database *given, int month, const QString &year);

    int m_kind = 0;
};
