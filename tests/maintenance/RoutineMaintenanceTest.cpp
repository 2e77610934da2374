/*
 * Tests RoutineMaintenance and EntryEditor on a small journal built by journal(): two chart
 * accounts, the link 001/001 and three CONDIA rows with SEQ 1 to 3. rowWithSeq reads a row back
 * through MaintenanceFilter::gridQuery and JournalRowReader, so the assertions see rows as the
 * grid query returns them. The tests check that incluir() refuses an empty journal, that alterar()
 * and eliminar() treat the SEQ 1 row differently, that organizar() reports its progress, and that
 * an editor's save() writes derived values while cancel() drops pending store changes.
 */
#include "TestDatabase.h"
#include "data/JournalStore.h"
#include "data/ScriptedInteraction.h"
#include "data/TransactionGuard.h"
#include "maintenance/EntryEditor.h"
#include "maintenance/MaintenanceFilter.h"
#include "maintenance/RoutineMaintenance.h"
#include "data/JournalRowReader.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<Database> journal()
{
    auto db = TestDatabase::fresh(QStringLiteral("routine"));
    // All seed rows go in one transaction, committed before the database is returned.
    TransactionGuard tx(*db);
    db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO,TIP,TITCO,D_C) VALUES ('111101','1','RECEITA TRIBUTARIA','D')"));
    db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO,TIP,TITCO,D_C) VALUES ('211101','2','BANCOS','D')"));
    db->exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('001', '001')"));
    // Each tuple is account, IE, SEQ and TIPO; the first row, IE 2 with TIPO 'X', is the one the
    // tests treat as the opening entry.
    const std::vector<std::tuple<const char *, int, int, const char *>> rows{
        {"111101", 2, 1, "X"}, {"111101", 7, 2, nullptr}, {"211101", 9, 3, nullptr}};
    for (const auto &[balco, ie, seq, tipo] : rows)
        db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,BALCO,TITCO,DATAE,DEBIT,CREDI,SALDO,IE,IMP,SEQ,TIPO,VINGRUPO,VINCODIGO) "
                                "VALUES (0,?,'CONTA',?,10,0,99,?,'100',?,?,'001','001')"),
                 {QString::fromUtf8(balco), QDate(2008, 3, 31).startOfDay(), ie, seq,
                  tipo ? QVariant(QString::fromUtf8(tipo)) : QVariant(QMetaType(QMetaType::QString))});
    tx.commit();
    return db;
}

JournalRow rowWithSeq(Database &db, int seq)
{
    QSqlQuery q = db.query(MaintenanceFilter::gridQuery(QStringLiteral("SEQ=%1").arg(seq)));
    // No row with that SEQ yields a default JournalRow.
    if (!q.next())
        return {};
    return JournalRowReader::readRecord(q.record());
}

} // namespace

TEST(RoutineMaintenance, IncluirNeedsAJournalAndStartsAManualRow)
{
    auto empty = TestDatabase::fresh(QStringLiteral("empty"));
    JournalStore emptyJournal(*empty);
    emptyJournal.open();
    ScriptedInteraction ui;
    // With no rows the call fails and only the empty-journal text is shown.
    EXPECT_FALSE(RoutineMaintenance(*empty, emptyJournal, ui).incluir());
    EXPECT_EQ(ui.texts(), QStringList{RoutineMaintenance::emptyJournalText()});

    auto db = journal();
    JournalStore store(*db);
    store.open();
    const auto row = RoutineMaintenance(*db, store, ui).incluir();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->vingrupo + row->vincodigo, QStringLiteral("001001"));
    // The new row takes SEQ 4, one past the highest seeded SEQ, and nothing is queued in the store
    // yet.
    EXPECT_EQ(row->seq, 4);
    EXPECT_FALSE(store.hasPendingChanges());
}

TEST(RoutineMaintenance, OpeningEntriesCannotBeChangedHereButCanBeDeleted)
{
    auto db = journal();
    JournalStore store(*db);
    store.open();
    ScriptedInteraction ui;
    RoutineMaintenance maintenance(*db, store, ui);
    const JournalRow opening = rowWithSeq(*db, 1);
    // The opening row is refused with one warning, while the ordinary row SEQ 2 is accepted.
    EXPECT_FALSE(maintenance.alterar(opening));
    ASSERT_EQ(ui.said.size(), 1);
    EXPECT_EQ(ui.said[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(ui.said[0].text, RoutineMaintenance::openingEntryText());
    EXPECT_TRUE(maintenance.alterar(rowWithSeq(*db, 2)));

    // Only Yes deletes; the default is No.
    EXPECT_FALSE(maintenance.eliminar(opening));
    // No answer is queued, so the confirmation is refused and all three rows remain.
    EXPECT_EQ(ui.said.last().caption, QStringLiteral("Confirma a Exclusão?"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(), 3);
    ui.answers.push_back(Interaction::Button::Yes);
    EXPECT_TRUE(maintenance.eliminar(opening));
    // Only the IE 2 row is removed.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 2")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(), 2);
}

TEST(RoutineMaintenance, OrganizarTellsHowTheRenumberingEnded)
{
    auto db = journal();
    JournalStore store(*db);
    ScriptedInteraction ui;
    int lastOverall = 0;
    // The last overall progress value reported must be 100.
    EXPECT_TRUE(RoutineMaintenance(*db, store, ui).organizar([&](int, int, int overall) { lastOverall = overall; }));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Reorganização efetuada com sucesso!")});
    EXPECT_EQ(lastOverall, 100);
    // Three rows without an account exist afterwards, although every seeded row had one.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE BALCO IS NULL")).toInt(), 3);
}

TEST(EntryEditorSave, ANewEntryIsWrittenWithItsDerivedValues)
{
    auto db = journal();
    JournalStore store(*db);
    store.open();
    ScriptedInteraction ui;
    RoutineMaintenance maintenance(*db, store, ui);
    // The editor starts from the row that incluir() prepared.
    EntryEditor editor(*db, ui, EntryEditor::Mode::Inclusao, *maintenance.incluir());
    EntryEditor::Input in = editor.input();
    in.balco = QStringLiteral("211101");
    in.datae = QDate(2008, 6, 3);
    in.credit = QStringLiteral("12,34");
    ASSERT_FALSE(editor.ok(in));
    editor.save(store);
    EXPECT_TRUE(ui.said.isEmpty());
    EXPECT_FALSE(store.hasPendingChanges());
    // Expected derived values: IE 33 and IMP 401 for the manual row, the date moved to the month's
    // last day (3 June becomes 30 June), the credit parsed from '12,34' to 1234 cents with a zero
    // debit, and the title copied from the chart entry for 211101.
    QSqlQuery q = db->query(QStringLiteral("SELECT SEQUENCIA, IE, IMP, SEQ, DATAE, CREDI, DEBIT, TITCO FROM CONDIA WHERE IE = 33"));
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(0).toDouble(), 0);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("401"));
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toDate(), QDate(2008, 6, 30));
    EXPECT_EQ(Money::fromVariant(q.value(5), 2), Money::fromCents(1234));
    EXPECT_EQ(Money::fromVariant(q.value(6), 2), Money());
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("BANCOS"));
}

TEST(EntryEditorSave, AChangeWritesWhatChangedAndCancelDropsEverythingPending)
{
    auto db = journal();
    JournalStore store(*db);
    store.open();
    ScriptedInteraction ui;
    const JournalRow original = rowWithSeq(*db, 2);
    {
        EntryEditor editor(*db, ui, EntryEditor::Mode::Alteracao, original);
        EntryEditor::Input in = editor.input();
        in.discri = QStringLiteral("CORRIGIDO");
        ASSERT_FALSE(editor.ok(in));
        editor.save(store);
    }
    JournalRow after = rowWithSeq(*db, 2);
    EXPECT_EQ(after.discri, QStringLiteral("CORRIGIDO"));
    // Fields not edited keep their stored values: SALDO 99 is still 9900 cents and IE stays 7.
    EXPECT_EQ(after.saldo, Money::fromCents(9900));
    EXPECT_EQ(after.ie, 7);

    EntryEditor editor(*db, ui, EntryEditor::Mode::Alteracao, after);
    EntryEditor::Input in = editor.input();
    in.discri = QStringLiteral("DESISTIU");
    ASSERT_FALSE(editor.ok(in));
    // The change is queued in the store without save(); cancel() must discard it so the database
    // keeps the first edit.
    store.change(after, editor.row());
    EntryEditor::cancel(store);
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(rowWithSeq(*db, 2).discri, QStringLiteral("CORRIGIDO"));
}
