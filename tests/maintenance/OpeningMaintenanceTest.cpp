/*
 * Tests OpeningMaintenance and EntryEditor over the opening journal that OpeningJournal's make()
 * builds, where kinds 1, 2 and 3 are opening entries and kind 7 holds the routine entries.
 * OpeningMaintenance renumbers the opening rows, refuses to change headers, deletes rows after
 * confirmation and gives presets for new entries. EntryEditor validates one entry and works out
 * its kind, block, number and date, plus any header it needs. save() then writes the edited row
 * and renumbers the journal. rowWhere and typed supply a grid row and a typed input for these
 * calls.
 */
#include "OpeningJournal.h"
#include "TestDatabase.h"
#include "data/JournalRowReader.h"
#include "data/JournalStore.h"
#include "data/ScriptedInteraction.h"
#include "data/TransactionGuard.h"
#include "maintenance/EntryEditor.h"
#include "maintenance/MaintenanceFilter.h"
#include "maintenance/OpeningMaintenance.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

using Mode = EntryEditor::Mode;
using namespace OpeningJournal;

JournalRow rowWhere(Database &db, const QString &condition)
{
    // Runs the grid's query limited to opening entries and returns an empty JournalRow when
    // nothing matches.
    QSqlQuery q = db.query(MaintenanceFilter::gridQuery(condition, JournalScope::openingEntries()));
    return q.next() ? JournalRowReader::readRecord(q.record()) : JournalRow{};
}

EntryEditor::Input typed(const char *balco, const char *debit, const char *credit, const char *seq = "")
{
    EntryEditor::Input in;
    in.vingrupo = QStringLiteral("001");
    in.vincodigo = QStringLiteral("001");
    in.balco = QString::fromUtf8(balco);
    // A March date, which the tests expect the editor to replace with the opening date.
    in.datae = QDate(2008, 3, 15);
    in.debit = QString::fromUtf8(debit);
    in.credit = QString::fromUtf8(credit);
    in.seq = QString::fromUtf8(seq);
    in.discri = QStringLiteral("Saldo de Balanço");
    return in;
}

} // namespace

TEST(OpeningMaintenance, OrganizarNumbersTheOpeningEntriesFromOneAndLeavesTheOthers)
{
    auto db = make();
    JournalStore journal(*db);
    ScriptedInteraction ui;
    // The expected listing restarts at 1 for the opening rows, while routine rows are left alone.
    ASSERT_TRUE(OpeningMaintenance(*db, journal, ui).organizar());
    // No progress and no message when it went well.
    EXPECT_TRUE(ui.said.isEmpty());
    // One header per block, naming the link columns even when the block has none.
    EXPECT_EQ(listing(*db, QStringLiteral("1,2,3")),
              QStringList({"1 SISTEMA PATRIMONIAL 1 402 001/001", "2 311101 1 402 001/001", "3 322101 1 402 001/001",
                           "4 SISTEMA FINANCEIRO 2 401 /", "5 211101 2 401 -/-", "6 212101 2 401 -/-"}));
    // The routine entries keep their numbers, their header and their empty line.
    EXPECT_EQ(listing(*db, QStringLiteral("7")), routineBefore);
}

TEST(OpeningMaintenance, FailuresOfItsRenumbering)
{
    // A refused header stops with the database's own error, not the routine window's text.
    auto db = make();
    // The trigger refuses every insert with no BALCO, which means every header. organizar() must
    // throw a DbError that carries the driver's text.
    db->exec(QStringLiteral("CREATE EXCEPTION NO_HEADER 'cabecalho recusado'"));
    db->exec(QStringLiteral("CREATE TRIGGER CONDIA_NO_HEADER FOR CONDIA BEFORE INSERT AS BEGIN "
                            "IF (NEW.BALCO IS NULL) THEN EXCEPTION NO_HEADER; END"));
    JournalStore journal(*db);
    ScriptedInteraction ui;
    try {
        OpeningMaintenance(*db, journal, ui).organizar();
        FAIL() << "the refused header must stop the run";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("cabecalho recusado")));
    }

    // Refused numbers: "Reorganização Cancelada!" and none written.
    auto other = make();
    other->exec(QStringLiteral("CREATE EXCEPTION SEQ_LOCKED 'linha bloqueada'"));
    // Here only the renumbering of 322101's row is refused. organizar() returns false after two
    // messages: the database error, then "Reorganização Cancelada!". 311101 keeps SEQ 9, the
    // number it had before, where a successful run gives it 2.
    other->exec(QStringLiteral("CREATE TRIGGER CONDIA_LOCK FOR CONDIA BEFORE UPDATE AS BEGIN "
                               "IF (OLD.BALCO = '322101' AND NEW.SEQ <> OLD.SEQ) THEN EXCEPTION SEQ_LOCKED; END"));
    JournalStore otherJournal(*other);
    ScriptedInteraction told;
    EXPECT_FALSE(OpeningMaintenance(*other, otherJournal, told).organizar());
    ASSERT_EQ(told.said.size(), 2);
    EXPECT_TRUE(told.said[0].text.contains(QStringLiteral("linha bloqueada")));
    EXPECT_EQ(told.said[1].text, QStringLiteral("Reorganização Cancelada!"));
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT SEQ FROM CONDIA WHERE BALCO = '311101'")).toInt(), 9);
}

TEST(OpeningMaintenance, TheTitleFilterIgnoresCaseAndTheTotalsCountOnlyOpeningEntries)
{
    auto db = make();
    MaintenanceFilter::Fields f;
    // The title filter is lower-case and is expected to match regardless of case. Only account
    // 211101 of kind 2 comes back, on two rows.
    f.titulo = QStringLiteral("banc");
    QStringList accounts;
    QSqlQuery q = db->query(MaintenanceFilter::gridQuery(MaintenanceFilter::gridCondition(f), JournalScope::openingEntries()));
    while (q.next())
        accounts << q.value(QStringLiteral("BALCO")).toString() + u'/' + q.value(QStringLiteral("IE")).toString();
    EXPECT_EQ(accounts, QStringList({"211101/2", "211101/2"}));

    using Rule = MaintenanceFilter::TotalsRule;
    const QString condition = MaintenanceFilter::totalsCondition(f, Rule::LikeTheGrid);
    // Limited to opening entries, 211101's balance is 100,00. The same condition over the whole
    // journal gives 110,00.
    const auto totals = MaintenanceFilter::firstTotals(*db, condition, JournalScope::openingEntries());
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->balco, QStringLiteral("211101"));
    EXPECT_EQ(totals->saldo(), Money::fromCents(10000));
    // Over the whole journal the routine line of March would count too.
    EXPECT_EQ(MaintenanceFilter::firstTotals(*db, condition)->saldo(), Money::fromCents(11000));

    // The totals take the account as a prefix and the amount too; the routine window's do neither.
    MaintenanceFilter::Fields prefix;
    prefix.conta = QStringLiteral("3");
    prefix.valor = QStringLiteral("40");
    // AccountExact compares the account for equality, so "3" matches only an account coded exactly
    // '3'. LikeTheGrid treats it as a prefix and finds 311101 first.
    EXPECT_TRUE(MaintenanceFilter::totalsCondition(prefix, Rule::AccountExact).contains(QStringLiteral("CONPLA.BALCO = '3'")));
    const auto patrimonial =
        MaintenanceFilter::firstTotals(*db, MaintenanceFilter::totalsCondition(prefix, Rule::LikeTheGrid), JournalScope::openingEntries());
    ASSERT_TRUE(patrimonial);
    EXPECT_EQ(patrimonial->balco, QStringLiteral("311101"));
}

TEST(OpeningMaintenance, HeadersAreDeletedButNotChangedAndANewEntryStartsFromTheCurrentRow)
{
    auto db = make();
    JournalStore journal(*db);
    journal.open();
    ScriptedInteraction ui;
    OpeningMaintenance maintenance(*db, journal, ui);
    const JournalRow header = rowWhere(*db, QStringLiteral("J.BALCO IS NULL"));
    // Header rows cannot be changed and get the message below, while an ordinary entry can be.
    EXPECT_FALSE(maintenance.alterar(header));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Título não pode ser alterado! Escolha um lançamento!")});
    EXPECT_TRUE(maintenance.alterar(rowWhere(*db, QStringLiteral("J.BALCO = '311101'"))));

    ui.answers.push_back(Interaction::Button::Yes);
    // With Yes queued, the header is deleted, leaving no kind-1 header behind.
    EXPECT_TRUE(maintenance.eliminar(header));
    EXPECT_EQ(ui.said.last().caption, QStringLiteral("Confirma a Exclusão?"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE BALCO IS NULL AND IE = 1")).toInt(), 0);

    const JournalRow current = rowWhere(*db, QStringLiteral("J.BALCO = '211101'"));
    // The preset copies the link, history, description and SEQ from the current row. Without a
    // current row, SEQ stays unset.
    const JournalRow preset = OpeningMaintenance::incluir(&current);
    EXPECT_EQ(preset.vingrupo + preset.vincodigo, QStringLiteral("001001"));
    EXPECT_EQ(preset.histo, 101);
    EXPECT_EQ(preset.discri, QStringLiteral("Saldo de Balanço"));
    EXPECT_EQ(preset.seq, 3);
    EXPECT_FALSE(OpeningMaintenance::incluir(nullptr).seq);
}

TEST(OpeningEntryEditor, ANewEntryTakesTheKindAndBlockOfItsSystemOnTheFirstOfJanuary)
{
    auto db = make();
    ScriptedInteraction quiet;
    // The rules are read once and shared by every editor below.
    const EntryEditor::Rules rules = OpeningMaintenance::editorRules(*db);
    JournalRow preset;
    preset.seq = 9; // the row the list stood on
    // Each case uses a new editor with the same preset, and ok() alone writes nothing, so every
    // case sees the same database.
    struct Case {
        const char *balco;
        const char *debit;
        const char *seq;
        int ie;
        const char *imp;
        qint64 rowSeq;
        std::optional<qint64> headerSeq; // the header row added before the entry
    };
    // Entry numbers come from the current row, 9 + 1 = 10, unless an existing header decides or
    // "Nº Registro" is above zero: 77 gives 77 and 0 falls back to 10. A missing header is
    // numbered 10 as well.
    const std::vector<Case> cases{
        // The patrimonial header of the day exists (SEQ 50, IMP 402): the entry follows it.
        {"311101", "50,00", "", 1, "402", 51, std::nullopt},
        // No financial header: one is added, numbered after the current row.
        {"212101", "-100,00", "", 2, "401", 10, 10},
        // "Nº Registro" above zero numbers the entry.
        {"211101", "5", "77", 2, "401", 77, 10},
        {"211101", "5", "0", 2, "401", 10, 10},
    };
    for (const Case &c : cases) {
        ScriptedInteraction ui;
        EntryEditor editor(*db, ui, Mode::Inclusao, preset, rules);
        EXPECT_FALSE(editor.ok(typed(c.balco, c.debit, "", c.seq))) << c.balco;
        EXPECT_TRUE(ui.said.isEmpty());
        const JournalRow &r = editor.row();
        EXPECT_EQ(r.datae, opening) << c.balco;
        EXPECT_EQ(r.ie, c.ie) << c.balco;
        EXPECT_EQ(r.imp, QString::fromUtf8(c.imp)) << c.balco;
        EXPECT_EQ(r.seq, c.rowSeq) << c.balco << ' ' << c.seq;
        ASSERT_EQ(editor.newHeader().has_value(), c.headerSeq.has_value()) << c.balco;
        if (c.headerSeq) {
            EXPECT_EQ(editor.newHeader()->seq, *c.headerSeq);
            EXPECT_EQ(editor.newHeader()->titco, QStringLiteral("SISTEMA FINANCEIRO"));
            EXPECT_EQ(editor.newHeader()->ie, 2);
            EXPECT_EQ(editor.newHeader()->imp, QStringLiteral("401"));
            EXPECT_EQ(editor.newHeader()->datae, opening);
        }
    }
    // A negative amount is written as typed.
    EntryEditor negative(*db, quiet, Mode::Inclusao, preset, rules);
    // The credit of -100,00 is kept in credi as -10000 cents, and debit stays an empty Money.
    ASSERT_FALSE(negative.ok(typed("212101", "", "-100,00")));
    EXPECT_EQ(negative.row().credi, Money::fromCents(-10000));
    EXPECT_EQ(negative.row().debit, Money());
}

TEST(OpeningEntryEditor, OkRefusesInOrderAndOnlyPatrimonialOrFinancialAccountsAreAdded)
{
    auto db = make();
    const EntryEditor::Rules rules = OpeningMaintenance::editorRules(*db);
    const QString onlyTwo = QStringLiteral("Somente lançamentos Patrimoniais ou Financeiros poderão ser Inclusos ou Alterados! "
                                           "O Código da Conta Escolhido não corresponde a nenhum dos dois! Verifique!");
    EntryEditor::Input badLink = typed("111101", "1", "");
    badLink.vincodigo = QStringLiteral("009");
    // Each input passes the checks before its own. Accounts 111101 and 411101 fail only at the
    // end, because they are neither patrimonial nor financial.
    const std::vector<std::pair<EntryEditor::Input, QString>> cases{
        {typed("", "1", ""), QStringLiteral("Entre com o número da Conta!!!")},
        {typed("111101", "", ""), QStringLiteral("Entre com o valor!!!")},
        {typed("111101", "1", "2"), QStringLiteral("Erro em um dos valores!!! Ou é Débito ou Crédito!!!")},
        {badLink, QStringLiteral("Vinculo não encontrado no cadastro de vínculo! Verifique")},
        {typed("111101", "1", ""), onlyTwo},
        {typed("411101", "", "1"), onlyTwo},
    };
    for (const auto &[input, message] : cases) {
        ScriptedInteraction ui;
        EntryEditor editor(*db, ui, Mode::Inclusao, JournalRow{}, rules);
        const auto refusal = editor.ok(input);
        ASSERT_TRUE(refusal) << message.toStdString();
        EXPECT_EQ(ui.texts(), QStringList{message});
        // A refused entry must not leave a new header behind.
        EXPECT_FALSE(editor.newHeader());
    }

    // A change keeps kind and block, takes any account and still falls on 01/01.
    ScriptedInteraction ui;
    EntryEditor change(*db, ui, Mode::Alteracao, rowWhere(*db, QStringLiteral("J.BALCO = '311101'")), rules);
    // The input starts from the row being changed. In change mode account 111101 is accepted,
    // while the date is still forced back to the opening date.
    EntryEditor::Input in = change.input();
    in.balco = QStringLiteral("111101");
    in.datae = march;
    in.seq = QStringLiteral("4");
    ASSERT_FALSE(change.ok(in));
    EXPECT_EQ(change.row().ie, 1);
    EXPECT_EQ(change.row().imp, QStringLiteral("402"));
    EXPECT_EQ(change.row().datae, opening);
    EXPECT_EQ(change.row().seq, 4);
    // The title is taken from the new account.
    EXPECT_EQ(change.row().titco, QStringLiteral("RECEITA TRIBUTARIA"));
    // "Nº Registro" 0 leaves the number as it was.
    EntryEditor unnumbered(*db, ui, Mode::Alteracao, rowWhere(*db, QStringLiteral("J.BALCO = '311101'")), rules);
    in.seq = QStringLiteral("0");
    ASSERT_FALSE(unnumbered.ok(in));
    // With "Nº Registro" 0, 311101 keeps its current SEQ 9.
    EXPECT_EQ(unnumbered.row().seq, 9);
}

TEST(OpeningEntryEditor, OkWritesTheEntryThenRenumbersAndRegeneratesTheHeaders)
{
    auto db = make();
    JournalStore journal(*db);
    journal.open();
    ScriptedInteraction ui;
    OpeningMaintenance maintenance(*db, journal, ui);
    JournalRow preset = OpeningMaintenance::incluir(nullptr);
    EntryEditor editor(*db, ui, Mode::Inclusao, preset, OpeningMaintenance::editorRules(*db));
    // The -25,00 is typed in the debit field. No financial header suits the new entry, so the
    // editor creates one.
    ASSERT_FALSE(editor.ok(typed("211101", "-25,00", "")));
    ASSERT_TRUE(editor.newHeader());
    // save() writes the entry and its header, then renumbers: they land at SEQ 7 and 8, after the
    // existing opening rows.
    maintenance.save(editor);
    EXPECT_TRUE(ui.said.isEmpty());
    EXPECT_EQ(listing(*db, QStringLiteral("1,2,3")),
              QStringList({"1 SISTEMA PATRIMONIAL 1 402 001/001", "2 311101 1 402 001/001", "3 322101 1 402 001/001",
                           "4 SISTEMA FINANCEIRO 2 401 /", "5 211101 2 401 -/-", "6 212101 2 401 -/-",
                           "7 SISTEMA FINANCEIRO 2 401 001/001", "8 211101 2 401 001/001"}));
    EXPECT_EQ(Money::fromVariant(db->scalar(QStringLiteral("SELECT DEBIT FROM CONDIA WHERE SEQ = 8 AND IE = 2")), 2),
              Money::fromCents(-2500));
    // Every opening row must be dated 01/01/2008, and the routine rows must stay unchanged.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE IN (1,2,3) AND DATAE <> '01/01/2008'")).toInt(), 0);
    EXPECT_EQ(listing(*db, QStringLiteral("7")), routineBefore);
}
