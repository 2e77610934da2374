/*
 * Google Test cases for chart-of-accounts and history maintenance. Each case opens a fresh test
 * database and builds a ChartStore or HistoryStore on it, then wraps that store in
 * ChartMaintenance or HistoryMaintenance with a ScriptedInteraction. It then checks the
 * EditOutcome each call returns, the messages the interaction recorded while answering questions
 * from its queued buttons, and the rows left in CONPLA, CONHIS or CONDIA. The first case reopens
 * the database file to see what was really committed after a refused write.
 */
#include "SuiteRows.h"
#include "TestDatabase.h"
#include "data/ChartStore.h"
#include "data/HistoryStore.h"
#include "data/JournalStore.h"
#include "data/ScriptedInteraction.h"
#include "master/ChartMaintenance.h"
#include "master/HistoryMaintenance.h"

#include <functional>
#include <gtest/gtest.h>

// Lets Google Test print QString values in failure messages as quoted text rather than as raw
// object bytes.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using Outcome = EditOutcome;
using Button = Interaction::Button;

// Start of each database-refusal message. The error text after it varies, so the tests compare
// only this prefix.
const QString Refusal = QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r");

// Reads one CONPLA column of the account with this code as text, so totals compare as strings such
// as "0" or "150.25". The column name is pasted into the SQL because a placeholder can bind a
// value but not a column name.
QString account(Database &db, const QString &code, const char *column)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM CONPLA WHERE BALCO = ?").arg(QLatin1String(column)), {code}).toString();
}

int count(Database &db, const QString &sql)
{
    return db.scalar(sql).toInt();
}

} // namespace

// A write the database refuses in these windows must not leave the shared
// transaction open: the journal written next would report its rows as written
// and lose them.
TEST(MasterDataTransactions, ARefusedWriteDoesNotSwallowTheNextJournalWrite)
{
    const QString tooLong(200, u'X'); // beyond TITCO and DISCRI
    // Each entry names a case and performs an add whose text is too long, so that the database
    // refuses the write.
    const std::vector<std::pair<const char *, std::function<Outcome(Database &, Interaction &)>>> refusals{
        {"chart", [&](Database &db, Interaction &ui) {
             ChartStore store(db);
             return ChartMaintenance(db, store, ui).add(QStringLiteral("111101"), tooLong);
         }},
        {"history", [&](Database &db, Interaction &ui) {
             HistoryStore store(db);
             return HistoryMaintenance(db, store, ui).add(tooLong);
         }},
    };
    for (const auto &[name, refuse] : refusals) {
        SCOPED_TRACE(name);
        // A new file for each case, reopened below, keeps one case's rows out of the next.
        const QString file = TestDatabase::freshFile(QStringLiteral("tx"));
        {
            // The inner block closes this connection before `again` opens the same file, so the
            // counts below see only what was committed.
            Database db(file);
            db.open();
            ScriptedInteraction ui;
            EXPECT_EQ(refuse(db, ui), Outcome::Refused);
            ASSERT_EQ(ui.said.size(), 1);
            EXPECT_TRUE(ui.said[0].text.startsWith(Refusal));

            JournalStore journal(db);
            journal.open();
            JournalRow row;
            row.balco = QStringLiteral("111101");
            row.histo = 1;
            journal.insert(row);
            // One row is reported written, and the reopened file must then hold it.
            EXPECT_EQ(journal.applyUpdates(ui), 1);
        }
        Database again(file);
        again.open();
        EXPECT_EQ(count(again, QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE BALCO = '111101'")), 1);
        // Neither refused record reached the file: there are zero rows in CONPLA and CONHIS
        // together.
        EXPECT_EQ(count(again, QStringLiteral("SELECT COUNT(*) FROM CONPLA")) + count(again, QStringLiteral("SELECT COUNT(*) FROM CONHIS")), 0);
    }
}

TEST(ChartMaintenance, ANewAccountTakesItsSystemFromTheFirstDigitAndItsNatureFromTheSecond)
{
    auto db = TestDatabase::fresh();
    ChartStore store(*db);
    ScriptedInteraction ui;
    ChartMaintenance chart(*db, store, ui);
    // The second digit decides, whatever the system: 211101 is a debit account
    // like 111101.
    const std::vector<std::array<const char *, 3>> cases{
        {"211101", "2", "D"}, {"221101", "2", "C"}, {"111101", "1", "D"}, {"151101", "1", "D"}, {"121101", "1", "C"}, {"391101", "3", "C"},
        {"171101", "1", "D"}, {"131101", "1", "D"}, {"401101", "4", "C"},
    };
    // From the cases: a second digit of 1, 3, 5 or 7 gives D, and 0, 2 or 9 gives C. For example,
    // 391101 gets TIP 3 and D_C C.
    for (const auto &[code, tip, dc] : cases) {
        const QString c = QString::fromLatin1(code);
        SCOPED_TRACE(code);
        ASSERT_EQ(chart.add(c, QStringLiteral("CONTA ") + c), Outcome::Saved);
        EXPECT_EQ(account(*db, c, "TIP"), QLatin1String(tip));
        EXPECT_EQ(account(*db, c, "D_C"), QLatin1String(dc));
        // A new account starts with all three totals at "0", not empty.
        for (const char *total : {"DEBIT", "CREDIT", "SALDO"})
            EXPECT_EQ(account(*db, c, total), QStringLiteral("0"));
    }
    EXPECT_TRUE(ui.said.isEmpty());
    EXPECT_FALSE(db->inTransaction());
}

TEST(ChartMaintenance, AMissingFieldOrADuplicateCodeIsRefusedAndNothingIsWritten)
{
    auto db = TestDatabase::fresh();
    SuiteRows(*db).account(QStringLiteral("111101"), QStringLiteral("CAIXA"));
    ChartStore store(*db);
    ScriptedInteraction ui;
    ChartMaintenance chart(*db, store, ui);
    // An empty code and an empty title get the same message; an existing code gets its own.
    EXPECT_EQ(chart.add(QString(), QStringLiteral("TITULO")), Outcome::Invalid);
    EXPECT_EQ(chart.add(QStringLiteral("111102"), QString()), Outcome::Invalid);
    EXPECT_EQ(chart.add(QStringLiteral("111101"), QStringLiteral("OUTRA")), Outcome::Invalid);
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Codigo e Descrição devem ser preenchidos! Verifique!"),
                                       QStringLiteral("Codigo e Descrição devem ser preenchidos! Verifique!"),
                                       QStringLiteral("Codigo já existe! Verifique!")}));
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONPLA")), 1);
    EXPECT_EQ(account(*db, QStringLiteral("111101"), "TITCO"), QStringLiteral("CAIXA"));
    // The existing CAIXA account is untouched, and the refused adds leave nothing pending in the
    // store.
    EXPECT_FALSE(store.hasPendingChanges());
}

TEST(ChartMaintenance, ChangingATitleStoresEmptyTotalsAsZeroAndKeepsTheOthers)
{
    auto db = TestDatabase::fresh();
    db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, D_C, TITCO, DEBIT, CREDIT, SALDO) VALUES "
                            "('221101', '9', 'D', 'VELHO', 150.25, NULL, NULL)"));
    ChartStore store(*db);
    ScriptedInteraction ui;
    ChartMaintenance chart(*db, store, ui);
    // The fixture row has DEBIT 150.25 and NULL CREDIT and SALDO. After the title change the NULLs
    // read "0" and the debit stays 150.25.
    EXPECT_EQ(chart.retitle(chart.find(QStringLiteral("221101")), QStringLiteral("NOVO TITULO")), Outcome::Saved);
    EXPECT_EQ(account(*db, QStringLiteral("221101"), "TITCO"), QStringLiteral("NOVO TITULO"));
    EXPECT_EQ(account(*db, QStringLiteral("221101"), "SALDO"), QStringLiteral("0"));
    EXPECT_EQ(account(*db, QStringLiteral("221101"), "CREDIT"), QStringLiteral("0"));
    EXPECT_EQ(account(*db, QStringLiteral("221101"), "DEBIT"), QStringLiteral("150.25"));
    // Saving a change classifies the code again.
    EXPECT_EQ(account(*db, QStringLiteral("221101"), "TIP"), QStringLiteral("2"));
    // TIP was 9 and D_C was D; recomputed from 221101 they become 2 and C.
    EXPECT_EQ(account(*db, QStringLiteral("221101"), "D_C"), QStringLiteral("C"));
}

TEST(ChartMaintenance, DeletionAsksAndIsRefusedWhileABudgetRecordUsesTheCode)
{
    auto db = TestDatabase::fresh();
    SuiteRows rows(*db);
    // 111101 appears in a revenue allocation, 111102 in an allocation and 111103 in DESCON; only
    // 111104 is free.
    rows.accounts({QStringLiteral("111101"), QStringLiteral("111102"), QStringLiteral("111103"), QStringLiteral("111104")});
    rows.revenueAllocation(1, QStringLiteral("001"), QStringLiteral("001"), {QStringLiteral("1112"), QStringLiteral("111101")});
    rows.allocation(2, QStringLiteral("001"), QStringLiteral("001"), {QStringLiteral("111101"), QStringLiteral("04")});
    rows.allocation(3, QStringLiteral("001"), QStringLiteral("001"), {QStringLiteral("111102"), QStringLiteral("04")});
    db->exec(QStringLiteral("INSERT INTO DESCON (CONTA, BALCO) VALUES (1, '111103')"));
    // One store serves every case, while a new ScriptedInteraction and ChartMaintenance are made
    // for each case. Each case's messages therefore start empty, and its single queued answer is
    // the one used.
    ChartStore store(*db);
    // One deletion attempt: the code, the answer to the confirmation, the expected outcome, and
    // the refusal text or null when none follows.
    const struct {
        const char *code;
        Button answer;
        Outcome outcome;
        const char *text;
    } cases[] = {
        {"111101", Button::Ok, Outcome::Invalid, "Não pode ser eliminada! Esse Codigo Patrimonial possui receitas"},
        {"111102", Button::Ok, Outcome::Invalid, "Não pode ser eliminada! Esse Codigo Patrimonial possui despesas"},
        {"111103", Button::Ok, Outcome::Invalid, "Não pode ser eliminada! Esse Codigo Patrimonial possui contas"},
        {"111104", Button::Cancel, Outcome::Declined, nullptr},
        {"111104", Button::Ok, Outcome::Saved, nullptr},
    };
    // Order matters: the Cancel case for 111104 must come before the Ok case, which deletes the
    // row for good.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        ScriptedInteraction ui;
        ui.answers.push_back(c.answer);
        ChartMaintenance chart(*db, store, ui);
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(chart.remove(chart.find(code)), c.outcome);
        ASSERT_GE(ui.said.size(), 1);
        // The confirmation comes first in every case, even for codes that are then refused.
        EXPECT_EQ(ui.said[0].text, QStringLiteral("Excluir Codigo Patrimonial?"));
        EXPECT_EQ(ui.said[0].caption, QStringLiteral("Confirma"));
        // A refusal adds a second message; a declined or saved deletion shows only the question.
        EXPECT_EQ(ui.said.size(), c.text ? 2 : 1);
        if (c.text)
            EXPECT_EQ(ui.said[1].text, QString::fromUtf8(c.text));
        EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONPLA WHERE BALCO = '%1'").arg(code)),
                  c.outcome == Outcome::Saved ? 0 : 1);
    }
}

TEST(HistoryMaintenance, ANewHistoryIsNumberedWhenWrittenAndOnlyAnEmptyTextIsRefused)
{
    auto db = TestDatabase::fresh();
    SuiteRows(*db).histories({1, 12});
    HistoryStore store(*db);
    ScriptedInteraction ui;
    HistoryMaintenance histories(*db, store, ui);
    EXPECT_EQ(histories.add(QString()), Outcome::Invalid);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Especifique a discriminação do histórico!")});
    // Only an empty text is refused: three spaces are saved unchanged. They go under number 13,
    // one above the highest existing 12, rather than the count of 2 plus one.
    EXPECT_EQ(histories.add(QStringLiteral("   ")), Outcome::Saved);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT DISCRI FROM CONHIS WHERE HISTO = 13")).toString(), QStringLiteral("   "));

    EXPECT_EQ(histories.change(*histories.find(12), QStringLiteral("PAGAMENTO DE FOLHA")), Outcome::Saved);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT DISCRI FROM CONHIS WHERE HISTO = 12")).toString(), QStringLiteral("PAGAMENTO DE FOLHA"));
    EXPECT_EQ(histories.change(*histories.find(12), QString()), Outcome::Invalid);
    EXPECT_EQ(ui.said.size(), 2);
}

TEST(HistoryMaintenance, AHistoryTheJournalUsesCannotBeDeleted)
{
    auto db = TestDatabase::fresh();
    SuiteRows(*db).histories({1, 2});
    db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, HISTO) VALUES (0, '111101', 1)"));
    HistoryStore store(*db);
    ScriptedInteraction ui;
    HistoryMaintenance histories(*db, store, ui);
    // The three confirmations use the answers in order: Yes for history 1, which is then refused
    // because CONDIA uses it, No for history 2, then Yes again. The refusal message takes no
    // answer, or the No would be spent there.
    ui.answers = {Button::Yes, Button::No, Button::Yes};
    EXPECT_EQ(histories.remove(*histories.find(1)), Outcome::Invalid);
    EXPECT_EQ(histories.remove(*histories.find(2)), Outcome::Declined);
    EXPECT_EQ(histories.remove(*histories.find(2)), Outcome::Saved);
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Excluir Histórico?"),
                                       QStringLiteral("Não pode ser eliminado! Esse Historico esta sendo utilizado nos lançamentos do diário."),
                                       QStringLiteral("Excluir Histórico?"), QStringLiteral("Excluir Histórico?")}));
    EXPECT_EQ(ui.said[0].caption, QStringLiteral("Confirma"));
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONHIS")), 1);
}

TEST(HistoryMaintenance, CancelAfterARefusedWriteLeavesNothingWrittenOrPending)
{
    auto db = TestDatabase::fresh();
    SuiteRows(*db).histories({1, 12});
    HistoryStore store(*db);
    ScriptedInteraction ui;
    HistoryMaintenance histories(*db, store, ui);
    // The too-long text is refused, but the change stays pending in the store while no transaction
    // is left open.
    EXPECT_EQ(histories.change(*histories.find(1), QString(200, u'X')), Outcome::Refused);
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_FALSE(db->inTransaction());
    // cancel drops the pending change, and the stored text is still the original.
    histories.cancel();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT DISCRI FROM CONHIS WHERE HISTO = 1")).toString(), QStringLiteral("Histórico 1"));
    // Saving again after the refusal writes the corrected text, once.
    EXPECT_EQ(histories.add(QString(200, u'Y')), Outcome::Refused);
    EXPECT_EQ(histories.add(QStringLiteral("CORRIGIDO")), Outcome::Saved);
    EXPECT_FALSE(store.hasPendingChanges());
    // Three rows remain: 1, 12 and the corrected one, numbered 13. The refused Y text was not
    // written along with it.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONHIS")), 3);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT DISCRI FROM CONHIS WHERE HISTO = 13")).toString(), QStringLiteral("CORRIGIDO"));
}
