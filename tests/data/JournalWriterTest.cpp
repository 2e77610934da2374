/*
 * Tests JournalWriter, which queues appended rows and gives them SEQ numbers continuing from the
 * journal's row count. flush writes the queue, lets the database give each row its SEQUENCIA key,
 * tells each refused row once, and returns the number of rows written. resetCounter must run
 * before append so the numbering starts from the current count.
 */
#include "data/ScriptedInteraction.h"
#include "TestDatabase.h"
#include "data/JournalWriter.h"
#include "data/TransactionGuard.h"

#include <gtest/gtest.h>

namespace {

// A debit-only row of kind 7 in block 100 on a fixed date. The debit text is read with Money's
// default decimals.
JournalRow line(const QString &balco, const char *debit)
{
    JournalRow r;
    r.balco = balco;
    r.datae = QDate(2008, 3, 31);
    r.debit = Money::fromDecimalText(QString::fromLatin1(debit));
    r.ie = 7;
    r.imp = QStringLiteral("100");
    return r;
}

} // namespace

TEST(JournalWriter, NewRowsContinueTheCountAndGetTheirKeyFromTheDatabase)
{
    auto db = TestDatabase::fresh();
    {
        TransactionGuard tx(*db);
        for (int i = 0; i < 120; ++i)
            db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, SEQ) VALUES (0, ?)"), {i + 1});
        tx.commit();
    }
    JournalWriter writer(*db);
    writer.resetCounter();
    for (const char *a : {"1.00", "2.00", "3.00"})
        writer.append(line(QStringLiteral("111101"), a));
    // With 120 rows already in CONDIA, the three appended rows get SEQ 121 to 123 at once. Their
    // key stays 0 until flush.
    EXPECT_EQ(writer.pending()[0].seq, 121);
    EXPECT_EQ(writer.pending()[2].seq, 123);
    EXPECT_EQ(writer.pending()[1].sequencia, 0);

    ScriptedInteraction ui;
    EXPECT_EQ(writer.flush(ui), 3);
    EXPECT_TRUE(ui.said.isEmpty());
    QSqlQuery q = db->query(QStringLiteral("SELECT SEQ, SEQUENCIA, DEBIT, CREDI, SALDO FROM CONDIA WHERE SEQ > 120 ORDER BY SEQ"));
    QSet<double> keys;
    for (int expected : {121, 122, 123}) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), expected);
        // CREDI and SALDO are left null because the row sets only the debit.
        EXPECT_GT(q.value(1).toDouble(), 120);
        keys.insert(q.value(1).toDouble());
        EXPECT_TRUE(q.value(3).isNull());
        EXPECT_TRUE(q.value(4).isNull());
    }
    EXPECT_EQ(keys.size(), 3);
}

TEST(JournalWriter, ARefusedRowIsToldOnceAndSkippedWhileTheOthersAreWritten)
{
    auto db = TestDatabase::fresh();
    JournalWriter writer(*db);
    writer.resetCounter();
    writer.append(line(QStringLiteral("111101"), "1.00"));
    writer.append(line(QStringLiteral("1111019"), "2.00")); // longer than the column
    writer.append(line(QStringLiteral("111102"), "3.00"));
    ScriptedInteraction ui;
    // The middle row's account is too long for the column: two rows are written and one message is
    // shown.
    EXPECT_EQ(writer.flush(ui), 2);
    ASSERT_EQ(ui.said.size(), 1);
    EXPECT_TRUE(ui.said[0].text.startsWith(QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r")));
    EXPECT_TRUE(ui.said[0].text.endsWith(QStringLiteral("\r\rOperação Cancelada !!!")));
    // The queue is emptied even of the refused row.
    EXPECT_TRUE(writer.pending().empty());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(), 2);

    // The next write sends only what was appended since: the refused row is not told again.
    writer.append(line(QStringLiteral("111103"), "4.00"));
    // The message count stays at 1 because the refused row is not sent again.
    EXPECT_EQ(writer.flush(ui), 1);
    EXPECT_EQ(ui.said.size(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(), 3);
}
