/*
 * Tests JournalStore, which reads CONDIA joined with the chart of accounts in journal order. It
 * stages inserts, changes and removals, and writes them with applyUpdates, which reports refused
 * rows through a ScriptedInteraction. The fixture upgrades a fresh database and adds one
 * debit-nature account (111101) and one credit-nature account (212101). post writes CONDIA rows
 * directly, as another workstation would. store() is opened once and kept, so the changes staged
 * by one call stay pending for the next. The kind labels from EntryKind are checked at the end.
 */
#include "TestDatabase.h"
#include "data/EntryKind.h"
#include "data/JournalStore.h"
#include "data/JournalWriter.h"
#include "data/Schema.h"
#include "data/ScriptedInteraction.h"
#include "data/TransactionGuard.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// One CONDIA row to post. ie is the kind, imp the block (compared as a number), vingrupo the link,
// and seq the SEQ column.
struct Line {
    const char *balco; // nullptr: a system header row
    const char *date;
    int ie;
    const char *imp;
    const char *vingrupo;
    int seq;
};

class JournalStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::fresh();
        Schema::upgrade(*db);
        db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, D_C, TITCO) VALUES ('111101', '1', 'D', 'CAIXA')"));
        db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, D_C, TITCO) VALUES ('212101', '2', 'C', 'CREDORES')"));
    }

    // SEQUENCIA 0, VINCODIGO, HISTO 7 and AUTOMA 3 are the same for every row. A null balco is
    // bound as a typed null string, so the column gets NULL.
    void post(const Line &l, const QString &discri = QStringLiteral("texto"))
    {
        db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, IE, IMP, VINGRUPO, VINCODIGO, SEQ, DISCRI, HISTO, AUTOMA) "
                                "VALUES (0, ?, ?, ?, ?, ?, '001', ?, ?, 7, 3)"),
                 {l.balco ? QVariant(QString::fromLatin1(l.balco)) : QVariant(QMetaType(QMetaType::QString)),
                  QDate::fromString(QString::fromLatin1(l.date), QStringLiteral("dd/MM/yyyy")).startOfDay(), l.ie,
                  QString::fromLatin1(l.imp), QString::fromLatin1(l.vingrupo), l.seq, discri});
    }

    // Reads every row again on each call, so it sees what applyUpdates or other statements wrote
    // since. A missing SEQ records a failure and returns a default row.
    JournalRow bySeq(qint64 seq)
    {
        for (const JournalRow &r : store().readAll())
            if (r.seq == seq)
                return r;
        ADD_FAILURE() << "no row with SEQ " << seq;
        return {};
    }

    // Opens lazily so that each test can post rows first. Later calls reuse the same store and its
    // pending changes.
    JournalStore &store()
    {
        if (!m_store) {
            m_store = std::make_unique<JournalStore>(*db);
            m_store->open();
        }
        return *m_store;
    }

    std::unique_ptr<Database> db;
    ScriptedInteraction ui;

private:
    std::unique_ptr<JournalStore> m_store;
};

} // namespace

// The query ends with a line break pair, so splitting leaves two empty lines. The second SELECT
// gives rows with no BALCO (headers) the nature 'T'.
TEST(JournalQuery, IsTheSuiteTextWithItsLineBreaks)
{
    const QStringList lines = JournalStore::Query.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("SELECT CONDIA.*,CAST(CONPLA.D_C AS VARCHAR(1) ) AS D_C  FROM CONDIA"));
    EXPECT_EQ(lines[4], QStringLiteral("SELECT CONDIA.*,CAST('T' AS VARCHAR(1))  FROM CONDIA"));
    EXPECT_EQ(lines[5], QStringLiteral("WHERE CONDIA.BALCO IS NULL"));
    EXPECT_TRUE(lines[6].isEmpty() && lines[7].isEmpty());
}

// Rows are inserted out of order, their SEQ in reverse of the journal order, and
// must come back sorted by date, kind, block as a number, link, header before
// debit before credit, account. Each row's DISCRI holds its expected position.
TEST_F(JournalStoreTest, ReadsTheJournalInJournalOrderWithNatureAndLabel)
{
    // Each row's seq holds its expected position until the loop below moves it: position 6 is
    // stored as SEQ 94, position 0 as SEQ 100. Sorting by SEQ would therefore reverse the expected
    // order.
    const Line lines[] = {
        {"212101", "31/03/2008", 7, "100", "001", 6},
        {"111101", "31/03/2008", 7, "100", "001", 5},
        {nullptr, "31/03/2008", 7, "100", "001", 3},
        {"999999", "31/03/2008", 7, "100", "001", 4}, // not in the chart: nature "T", before the debits
        {"111101", "31/03/2008", 7, "99", "001", 2},   // block 99 before block 100 although "99" > "100" as text
        {"111101", "31/03/2008", 7, "100", "002", 7},
        {"111101", "31/03/2008", 33, "1", "001", 8},
        {"212101", "31/03/2008", 4, "100", "001", 1}, // kind 4 before kind 7
        {"111101", "01/04/2008", 1, "1", "001", 9},
        {"111101", "28/02/2008", 9, "100", "001", 0},
    };
    // l is a copy, so the table itself stays unchanged.
    for (Line l : lines) {
        const int position = l.seq;
        l.seq = 100 - position;
        post(l, QString::number(position));
    }

    const std::vector<JournalRow> rows = store().readAll();
    ASSERT_EQ(rows.size(), std::size(lines));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].discri, QString::number(i)) << "position " << i;

    // Position 3 is the header, position 4 is the account missing from the chart (both 'T'), then
    // the debit account, then the credit account.
    EXPECT_TRUE(rows[3].isHeader());
    EXPECT_EQ(rows[3].d_c, QStringLiteral("T"));
    EXPECT_EQ(rows[4].d_c, QStringLiteral("T"));
    EXPECT_EQ(rows[5].d_c, QStringLiteral("D"));
    EXPECT_EQ(rows[6].d_c, QStringLiteral("C"));
    // Kind 33 has a label, kind 4 (position 1) has none, and kind 7 has its own label.
    EXPECT_EQ(JournalStore::label(rows[8]), QStringLiteral("Lançamento Manual pelo usuário"));
    EXPECT_EQ(JournalStore::label(rows[1]), QString());
    EXPECT_EQ(JournalStore::label(rows[5]), QStringLiteral("Lançamento de Despesa Empenhada"));
    // These come from the fixed values that post writes.
    EXPECT_EQ(rows[5].automa, 3);
    EXPECT_EQ(rows[5].histo, 7);

    // The database orders the same way, a range at a time.
    std::vector<JournalRow> paged;
    // Pages of 3 over 10 rows start at 0, 3, 6 and 9; the last page holds one row.
    for (qint64 first = 0; first < store().rowCount(); first += 3)
        for (JournalRow &r : store().readRange(first, 3))
            paged.push_back(r);
    ASSERT_EQ(paged.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(paged[i].discri, QString::number(i)) << "position " << i;
        EXPECT_EQ(paged[i].d_c, rows[i].d_c) << "position " << i;
    }
}

// 120 rows are written first, in one transaction, so the staged rows must number on from 120.
TEST_F(JournalStoreTest, NewRowsContinueTheLineCounterAndGetTheirKeyWhenWritten)
{
    {
        TransactionGuard tx(*db);
        for (int i = 0; i < 120; ++i)
            post({"111101", "31/03/2008", 7, "100", "001", i + 1});
        tx.commit();
    }
    std::vector<JournalRow> added;
    for (int i = 0; i < 3; ++i) {
        JournalRow r;
        r.balco = QStringLiteral("212101");
        r.datae = QDate(2008, 3, 31);
        r.ie = 33;
        // A staged row's SEQUENCIA is reset to 0 whatever it held. The real key is given by the
        // database when the row is written.
        r.sequencia = 99; // whatever the window had, the database decides
        added.push_back(store().insert(r));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(added[size_t(i)].seq, 121 + i);
        EXPECT_EQ(added[size_t(i)].sequencia, 0);
    }
    // applyUpdates returns the number of rows written; here it reports no message.
    EXPECT_EQ(store().applyUpdates(ui), 3);
    EXPECT_TRUE(ui.said.isEmpty());
    EXPECT_FALSE(store().hasPendingChanges());

    QSet<double> keys;
    for (const JournalRow &r : store().readAll()) {
        EXPECT_GT(r.sequencia, 0);
        keys.insert(r.sequencia);
    }
    // All 123 rows have distinct positive keys, the three new ones included.
    EXPECT_EQ(keys.size(), 123);
    // SEQ 122 is the second staged row. Its nature C comes from joining its account 212101 with
    // the chart.
    EXPECT_EQ(bySeq(122).d_c, QStringLiteral("C"));
    // Reopening recounts the rows, so the counter becomes 123.
    store().open();
    EXPECT_EQ(store().lineCounter(), 123);
}

// Only DISCRI differs in a written column. D_C comes from the join, and AUTOMA is not written by
// the store.
TEST_F(JournalStoreTest, AChangeFindsItsRowByKeyAloneAndWritesOnlyTheChangedColumns)
{
    post({"111101", "31/03/2008", 7, "100", "001", 1});
    post({"111101", "31/03/2008", 7, "100", "001", 2});
    const JournalRow original = bySeq(1);
    JournalRow changed = original;
    changed.discri = QStringLiteral("PAGAMENTO D'ÁGUA");
    changed.d_c = QStringLiteral("X");  // joined, never written
    changed.automa = 99;                // not part of the dataset
    store().change(original, changed);

    // Meanwhile another workstation changes other columns of the same row.
    db->exec(QStringLiteral("UPDATE CONDIA SET HISTO = 8, TITCO = 'OUTRO' WHERE SEQ = 1"));

    // The row is found by its key alone and only DISCRI is written, so the other workstation's
    // HISTO and TITCO survive.
    EXPECT_EQ(store().applyUpdates(ui), 1);
    EXPECT_TRUE(ui.said.isEmpty());
    const JournalRow after = bySeq(1);
    EXPECT_EQ(after.discri, QStringLiteral("PAGAMENTO D'ÁGUA"));
    EXPECT_EQ(after.histo, 8);
    EXPECT_EQ(after.titco, QStringLiteral("OUTRO"));
    EXPECT_EQ(after.automa, 3);
    EXPECT_EQ(after.d_c, QStringLiteral("D"));
    EXPECT_EQ(bySeq(2).discri, QStringLiteral("texto"));
}

// Two rows fail to write: SEQ 2's account is too long for the column, and SEQ 4 was deleted by
// another workstation before the write.
TEST_F(JournalStoreTest, ARefusedRowIsToldOnceAndSkippedWhileTheOthersAreWritten)
{
    for (int seq : {1, 2, 3, 4})
        post({"111101", "31/03/2008", 7, "100", "001", seq});
    JournalRow r1 = bySeq(1), r2 = bySeq(2), r3 = bySeq(3), r4 = bySeq(4);
    JournalRow c1 = r1, c2 = r2;
    c1.discri = QStringLiteral("novo");
    c2.balco = QStringLiteral("1111019"); // longer than the column
    store().change(r1, c1);
    store().change(r2, c2);
    store().remove(r3);
    store().remove(r4);
    JournalRow added;
    added.balco = QStringLiteral("212101");
    store().insert(added);
    db->exec(QStringLiteral("DELETE FROM CONDIA WHERE SEQ = 4")); // another workstation was faster

    // Three writes succeed (change SEQ 1, remove SEQ 3, insert the new row). Each failure gives
    // one message, in the order the changes were staged.
    EXPECT_EQ(store().applyUpdates(ui), 3);
    ASSERT_EQ(ui.said.size(), 2);
    const QString refused = ui.said[0].text;
    EXPECT_EQ(ui.said[0].caption, QStringLiteral("Atenção"));
    const QString prefix = QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r");
    const QString suffix = QStringLiteral("\r\rOperação Cancelada !!!");
    ASSERT_TRUE(refused.startsWith(prefix) && refused.endsWith(suffix)) << refused.toStdString();
    // The database's own error text lies between the fixed prefix and suffix.
    const QString driverText = refused.mid(prefix.size(), refused.size() - prefix.size() - suffix.size());
    EXPECT_TRUE(driverText.contains(QStringLiteral("truncation"))) << driverText.toStdString();
    EXPECT_EQ(refused, JournalWriter::refusalMessage(driverText));
    EXPECT_EQ(ui.said[1].text, JournalWriter::refusalMessage(KeyedUpdates::rowGoneText()));

    EXPECT_EQ(bySeq(1).discri, QStringLiteral("novo"));
    EXPECT_EQ(bySeq(2).balco, QStringLiteral("111101"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE SEQ = 3")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE BALCO = '212101'")).toInt(), 1);
    // The refused rows are skipped: the next write neither sends nor tells them again.
    EXPECT_FALSE(store().hasPendingChanges());
    // The change is staged again from the row as it is now in the database.
    JournalRow c3 = bySeq(1);
    c3.discri = QStringLiteral("outro");
    store().change(bySeq(1), c3);
    ui.said.clear();
    EXPECT_EQ(store().applyUpdates(ui), 1);
    EXPECT_TRUE(ui.said.isEmpty());
    EXPECT_EQ(bySeq(2).balco, QStringLiteral("111101"));
}

// An insert that is still pending can be edited or dropped before it reaches the database.
TEST_F(JournalStoreTest, EditingANewRowBeforeItIsWrittenChangesWhatIsInserted)
{
    JournalRow r;
    r.balco = QStringLiteral("111101");
    r.discri = QStringLiteral("primeiro");
    const JournalRow kept = store().insert(r);
    const JournalRow dropped = store().insert(r);
    JournalRow edited = kept;
    edited.discri = QStringLiteral("corrigido");
    store().change(kept, edited);
    store().remove(dropped);
    // Only the edited copy is written. The dropped insert never reaches the database, and the kept
    // row keeps SEQ 1, which it got when staged.
    EXPECT_EQ(store().applyUpdates(ui), 1);
    const std::vector<JournalRow> rows = store().readAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].discri, QStringLiteral("corrigido"));
    EXPECT_EQ(rows[0].seq, 1);
}

// Some kinds share one label (1 to 3, and 35 with 36).
TEST(EntryKind, LabelsAreTheTextsOfTheKindTable)
{
    const std::map<int, QString> labels = {
        {1, QStringLiteral("Lançamento inicial")},
        {2, QStringLiteral("Lançamento inicial")},
        {3, QStringLiteral("Lançamento inicial")},
        {6, QStringLiteral("Lançamento de Créditos Suplementares")},
        {7, QStringLiteral("Lançamento de Despesa Empenhada")},
        {8, QStringLiteral("Lançamento de Despesa Anulada")},
        {9, QStringLiteral("Lançamento de Receita Realizada")},
        {11, QStringLiteral("Lançamento Extra-Orçamentário")},
        {12, QStringLiteral("Lançamento de Contas Correntes e Caixa")},
        {13, QStringLiteral("Lançamento de Pagamento Orçamentário")},
        {16, QStringLiteral("Lançamento de Dívida Ativa")},
        {18, QStringLiteral("Lançamento de Causões")},
        {21, QStringLiteral("Lançamento de Transferências Financeiras")},
        {22, QStringLiteral("Lançamento de Valores em Guarda")},
        {24, QStringLiteral("Lançamento de Adiantamento")},
        {26, QStringLiteral("Lançamento de Restos a Pagar")},
        {27, QStringLiteral("Lançamento de Amortizações")},
        {30, QStringLiteral("Lançamento Manual automático")},
        {33, QStringLiteral("Lançamento Manual pelo usuário")},
        {35, QStringLiteral("Lançamentos Finais")},
        {36, QStringLiteral("Lançamentos Finais")},
        {37, QStringLiteral("Incorporação dos Bens Patrimoniais")},
    };
    // Every other kind (19, 38, 10, 34 among them) has no label.
    for (int ie = -1; ie <= 40; ++ie) {
        // Every kind from -1 to 40 that is missing from the map must give an empty label.
        const auto it = labels.find(ie);
        EXPECT_EQ(EntryKind::label(ie), it == labels.end() ? QString() : it->second) << ie;
    }
}
