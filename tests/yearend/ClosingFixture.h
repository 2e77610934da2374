/*
 * Builds a database for a fiscal year ready to close and wraps ClosingRun so tests can run it and
 * read back what it wrote. The constructor seeds the entity, two links, the accounts and the
 * histories. row() and opening() add CONDIA journal lines. close() runs ClosingRun with a
 * ScriptedInteraction and collects each step's (step, outcome) pair in marks, which is reset on
 * every run. rows() renders the CONDIA rows of one IE as short strings that tests compare as
 * lists.
 */
#pragma once

#include "SuiteRows.h"
#include "TestDatabase.h"
#include "data/Money.h"
#include "data/ScriptedInteraction.h"
#include "yearend/ClosingRun.h"

#include <QSqlQuery>
#include <QStringList>
#include <memory>

// A fiscal year ready to be closed: the entity of 2024, two links (002/001 of the
// indirect administration), the accounts and histories the closing names, and a
// way to put balances in the journal.
struct ClosingFixture {
    // Declared before suite because members are initialised in declaration order and suite binds
    // to *db.
    std::unique_ptr<Database> db = TestDatabase::fresh(QStringLiteral("closing"));
    SuiteRows suite{*db};
    // The interaction handed to each ClosingRun; tests read ui.texts() to see the messages the
    // closing showed.
    ScriptedInteraction ui;
    QList<QPair<ClosingRun::Step, int>> marks;

    ClosingFixture()
    {
        suite.entity(QStringLiteral("2024"));
        // Two links: 001/001 with class 'D' and 002/001 with class 'A'.
        db->exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, CLASSE) VALUES ('001', '001', 'D')"));
        db->exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, CLASSE) VALUES ('002', '001', 'A')"));
        suite.accounts({QStringLiteral("351101"), QStringLiteral("361101"), QStringLiteral("391101"),
                        QStringLiteral("491101"), QStringLiteral("451101"), QStringLiteral("461101"),
                        QStringLiteral("151101"), QStringLiteral("152101"), QStringLiteral("161101"),
                        QStringLiteral("162101"), QStringLiteral("163101"), QStringLiteral("153101"),
                        QStringLiteral("142101"), QStringLiteral("132101"), QStringLiteral("112101"),
                        QStringLiteral("122101"), QStringLiteral("325101"), QStringLiteral("242101"),
                        QStringLiteral("241101")});
        suite.histories({462, 465, 466, 467, 468, 469, 470, 471, 472, 473, 476, 477, 482, 484, 491, 492, 493, 494, 495, 496});
    }

    // A journal line of another process, dated `day` of 2024.
    void row(const char *balco, const char *debit, const char *credit, QDate date = {2024, 6, 30},
             const char *group = "001", const char *code = "001")
    {
        // Every such row has IE 10, IMP '100' and SEQUENCIA 0. The date is stored as the start of
        // that day, and the defaults put the row on 30 June 2024 under link 001/001.
        db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, DEBIT, CREDI, DATAE, IE, IMP, VINGRUPO, VINCODIGO) "
                                "VALUES (0, ?, ?, ?, ?, 10, '100', ?, ?)"),
                 {QString::fromLatin1(balco), QString::fromLatin1(debit), QString::fromLatin1(credit),
                  date.startOfDay(), QString::fromLatin1(group), QString::fromLatin1(code)});
    }
    void opening(const char *balco, const char *debit, const char *credit)
    {
        // Dated 1 January, which the result tests use to give 351101 and 361101 their opening
        // balances.
        row(balco, debit, credit, {2024, 1, 1});
    }

    // Builds a new ClosingRun for each call, closing on 31/12/2024 with the default scope unless
    // told otherwise.
    ClosingRun::Outcome close(const QString &date = QStringLiteral("31/12/2024"), const ClosingScope &scope = {})
    {
        ClosingRun run(*db, ui);
        return close(run, date, scope);
    }
    ClosingRun::Outcome close(ClosingRun &run, const QString &date, const ClosingScope &scope = {})
    {
        // Cleared first, so outcomes() reflects only the latest run.
        marks.clear();
        return run.run(date, scope, [this](ClosingRun::Step s, int outcome) { marks.append({s, outcome}); });
    }
    QList<int> outcomes() const
    {
        // Keeps just the integer outcomes, in the order the steps reported them; tests expect 1
        // for a step that succeeded.
        QList<int> r;
        for (const auto &m : marks)
            r << m.second;
        return r;
    }

    // The rows of a kind in the order written, one text each: a header as its
    // title, a line as account, side, amount and history; then the block and link.
    QStringList rows(int ie, bool withText = false)
    {
        QStringList r;
        QSqlQuery q = db->query(QStringLiteral("SELECT BALCO, TITCO, DEBIT, CREDI, HISTO, IMP, VINGRUPO, VINCODIGO, DISCRI "
                                               "FROM CONDIA WHERE IE=? ORDER BY SEQ"),
                                {ie});
        while (q.next()) {
            QString text;
            // A row with no account, debit or credit is a header and is rendered by its title, for
            // example "SISTEMA PATRIMONIAL 700 001/001".
            if (q.value(0).isNull() && q.value(2).isNull() && q.value(3).isNull()) {
                text = q.value(1).toString();
            } else {
                // The side comes from whichever of DEBIT or CREDI is not null, with DEBIT checked
                // first. The amount is printed with two decimals, so a credit of "1000" renders as
                // "C 1000.00".
                const bool debit = !q.value(2).isNull();
                text = q.value(0).toString() + (debit ? QStringLiteral(" D ") : QStringLiteral(" C ")) +
                       Money::fromVariant(q.value(debit ? 2 : 3), 2).toSql(2);
                if (!q.value(4).isNull())
                    text += QStringLiteral(" h") + q.value(4).toString();
            }
            // Ends with IMP and the link, giving for example "391101 D 2500.00 h466 700 001/001".
            text += u' ' + q.value(5).toString() + u' ' + q.value(6).toString() + u'/' + q.value(7).toString();
            if (withText)
                text += QStringLiteral(" | ") + q.value(8).toString();
            r << text;
        }
        return r;
    }
};
