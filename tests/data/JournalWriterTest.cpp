#include "data/ScriptedInteraction.h"
#include "TestDatabase.h"
#include "data/JournalWriter.h"
#include "data/Schema.h"
#include "data/TransactionGuard.h"

#include <gtest/gtest.h>

namespace {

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

// Rows of every shape the journal takes: NULLs, texts with apostrophes and
// accents, amounts beyond the column's two decimals, negative amounts, headers
// and rows with AUTOMA between rows without.
JournalRow varied(int i)
{
    JournalRow r = line(i % 7 == 0 ? QString() : QStringLiteral("1%1").arg(11100 + i), i % 2 ? "12.3456" : "-0.005");
    if (i % 3 == 0)
        r.credi = Money::fromDecimalText(QStringLiteral("%1.125").arg(i)), r.debit.reset();
    r.saldo = i % 5 == 0 ? std::optional<Money>() : Money::fromDecimalText(QStringLiteral("7.775"));
    r.titco = QStringLiteral("Título d'água nº %1").arg(i);
    r.discri = i % 4 == 0 ? QString() : QStringLiteral("Empenho 'ação' çã %1").arg(i);
    r.histo = i % 6 == 0 ? std::optional<int>() : 200 + i;
    r.datae = i % 9 == 0 ? QDate() : QDate(2026, 1 + i % 12, 1 + i % 28);
    r.tipo = i % 2 ? QStringLiteral("S") : QString();
    r.vingrupo = QStringLiteral("%1").arg(i % 100, 3, 10, QChar(u'0'));
    r.vincodigo = QStringLiteral(" 0%1").arg(i % 10);
    if (i % 11 > 7)
        r.automa = i;
    return r;
}

// Every column but the key, in SEQ order, one line a row.
QStringList dump(Database &db, qint64 fromSeq, qint64 toSeq)
{
    QStringList lines;
    QSqlQuery q = db.query(QStringLiteral("SELECT BALCO,TITCO,DATAE,HISTO,DEBIT,CREDI,SALDO,IE,DISCRI,IMP,TIPO,VINGRUPO,VINCODIGO,AUTOMA "
                                          "FROM CONDIA WHERE SEQ BETWEEN %1 AND %2 ORDER BY SEQ")
                               .arg(fromSeq)
                               .arg(toSeq));
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < 14; ++c)
            cells << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
        lines << cells.join(u'|');
    }
    return lines;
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
    EXPECT_EQ(writer.flush(ui), 2);
    ASSERT_EQ(ui.said.size(), 1);
    EXPECT_TRUE(ui.said[0].text.startsWith(QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r")));
    EXPECT_TRUE(ui.said[0].text.endsWith(QStringLiteral("\r\rOperação Cancelada !!!")));
    EXPECT_TRUE(writer.pending().empty());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(), 2);

    // The next write sends only what was appended since: the refused row is not told again.
    writer.append(line(QStringLiteral("111103"), "4.00"));
    EXPECT_EQ(writer.flush(ui), 1);
    EXPECT_EQ(ui.said.size(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(), 3);
}

TEST(JournalWriter, RowsWrittenTogetherEqualTheSameRowsWrittenOneByOne)
{
    auto db = TestDatabase::fresh();
    Schema::upgrade(*db); // AUTOMA
    JournalWriter writer(*db);
    writer.resetCounter();
    ScriptedInteraction ui;
    const int n = 77; // blocks of 32, 32, 8, 4 and a single row, split where AUTOMA comes and goes
    for (int i = 0; i < n; ++i) {
        writer.append(varied(i));
        ASSERT_EQ(writer.flush(ui), 1) << (ui.said.isEmpty() ? QString() : ui.said.back().text).toStdString();
    }
    for (int i = 0; i < n; ++i)
        writer.append(varied(i));
    EXPECT_EQ(writer.flush(ui), n);
    EXPECT_TRUE(ui.said.isEmpty());
    const QStringList alone = dump(*db, 1, n);
    ASSERT_EQ(alone.size(), n);
    EXPECT_EQ(dump(*db, n + 1, 2 * n), alone);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT SEQ) FROM CONDIA")).toInt(), 2 * n);
}

TEST(JournalWriter, ARefusedRowInsideABlockIsTheOnlyRowLeftOut)
{
    for (int refused : {0, 17, 31, 40, 69}) {
        SCOPED_TRACE(refused);
        auto db = TestDatabase::fresh();
        JournalWriter writer(*db);
        writer.resetCounter();
        for (int i = 0; i < 70; ++i)
            writer.append(line(i == refused ? QStringLiteral("1111019") : QStringLiteral("111101"), "1.00"));
        ScriptedInteraction ui;
        EXPECT_EQ(writer.flush(ui), 69);
        EXPECT_EQ(ui.said.size(), 1);
        QSqlQuery q = db->query(QStringLiteral("SELECT SEQ FROM CONDIA ORDER BY SEQUENCIA"));
        QList<int> seqs;
        while (q.next())
            seqs << q.value(0).toInt();
        QList<int> expected;
        for (int i = 0; i < 70; ++i) {
            if (i != refused)
                expected << i + 1;
        }
        EXPECT_EQ(seqs, expected);
    }
}
