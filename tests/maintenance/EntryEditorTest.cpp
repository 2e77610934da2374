/*
 * Exercises EntryEditor against a fresh test database seeded with a small chart of accounts
 * (CONPLA), link groups and codes (VINGRUPO, VINCODIGO) and one history (CONHIS). Each test builds
 * an editor over a ScriptedInteraction, which records every message in said and hands back queued
 * answers, then calls ok() with typed Input or one of the field-leaving handlers. ok() returns a
 * refusal carrying text and a focus field, or nothing when the entry is accepted, and the values
 * it derived are then read back through row(). The static helpers debitLeft, creditLeft,
 * amountFilled and dateLeft are checked without any database.
 */
#include "TestDatabase.h"
#include "data/ScriptedInteraction.h"
#include "data/TransactionGuard.h"
#include "maintenance/EntryEditor.h"

#include <gtest/gtest.h>

namespace {

using Mode = EntryEditor::Mode;
using Next = EntryEditor::Next;
using Field = EntryEditor::Field;

// Seeds the master tables in one transaction and commits before returning, so every editor built
// on the result sees them. TIP is always the first character of BALCO. The 211101 title is longer
// than 30 characters so that truncation into the journal can be checked.
std::unique_ptr<Database> masterData()
{
    auto db = TestDatabase::fresh(QStringLiteral("editor"));
    TransactionGuard tx(*db);
    // Each tuple is account, title and nature (D or C). 211100 is the code the look-up test treats
    // as a title rather than an entry account.
    for (const auto &[balco, title, dc] : std::vector<std::tuple<const char *, const char *, const char *>>{
             {"111101", "RECEITA TRIBUTARIA", "D"},
             {"211101", "BANCOS CONTA MOVIMENTO DA PREFEITURA MUNICIPAL", "D"},
             {"211100", "BANCOS", "D"},
             {"511101", "CONTA DE OUTRO SISTEMA", "C"}})
        db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO,TIP,TITCO,D_C) VALUES (?,?,?,?)"),
                 {QString::fromUtf8(balco), QString::fromUtf8(balco).left(1), QString::fromUtf8(title), QString::fromUtf8(dc)});
    // One link group with two codes: 001/001 is the default link and 001/002 lets codeLeft find a
    // second name.
    db->exec(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'PROPRIOS')"));
    db->exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'GERAL')"));
    db->exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '002', 'SAUDE')"));
    // History 12 is the only one, so historyLeft("13") exercises the not-found path.
    db->exec(QStringLiteral("INSERT INTO CONHIS (HISTO, DISCRI) VALUES (12, 'PAGAMENTO DE PESSOAL')"));
    tx.commit();
    return db;
}

// An incoming row for inclusion with link 001/001 and a provisional seq of 121, which the refusal
// test relies on to prove that nothing was derived.
JournalRow newRow()
{
    JournalRow r;
    r.vingrupo = QStringLiteral("001");
    r.vincodigo = QStringLiteral("001");
    r.seq = 121;
    return r;
}

// Input as the user types it: amounts are text in comma-decimal form, an empty string means no
// amount, and the description is fixed.
EntryEditor::Input typed(const char *balco, QDate date, const char *debit, const char *credit)
{
    EntryEditor::Input in;
    in.vingrupo = QStringLiteral("001");
    in.vincodigo = QStringLiteral("001");
    in.balco = QString::fromUtf8(balco);
    in.datae = date;
    in.debit = QString::fromUtf8(debit);
    in.credit = QString::fromUtf8(credit);
    in.discri = QStringLiteral("AJUSTE");
    return in;
}

// Inserts a manual header row: no account, kind 33, with the given title, date, system block (IMP)
// and SEQ. The editor reads these to number new entries.
void header(Database &db, const char *title, QDate date, int seq, const char *imp)
{
    db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,TITCO,DATAE,IE,IMP,SEQ) VALUES (0,?,?,33,?,?)"),
            {QString::fromUtf8(title), date.startOfDay(), QString::fromUtf8(imp), seq});
}

} // namespace

// With no header present, a March 15 entry is moved to March 31, gets kind 33, seq 1 and the block
// of its account. "10,50" becomes 1050 cents, the empty credit becomes zero, and account 511101
// gets block "0".
TEST(EntryEditor, ANewEntryFallsOnTheLastDayWithKind33AndTheSystemsBlock)
{
    auto db = masterData();
    ScriptedInteraction ui;
    EntryEditor editor(*db, ui, Mode::Inclusao, newRow());
    // A false result means no refusal: the entry was accepted and row() now holds the derived
    // values.
    EXPECT_FALSE(editor.ok(typed("211101", QDate(2008, 3, 15), "10,50", "")));
    const JournalRow &r = editor.row();
    EXPECT_EQ(r.datae, QDate(2008, 3, 31));
    EXPECT_EQ(r.ie, 33);
    EXPECT_EQ(r.imp, QStringLiteral("401"));
    EXPECT_EQ(r.seq, 1);
    EXPECT_EQ(r.debit, Money::fromCents(1050));
    EXPECT_EQ(r.credi, Money());
    // The chart's title, cut to the journal's 30 characters.
    EXPECT_EQ(r.titco, QStringLiteral("BANCOS CONTA MOVIMENTO DA PREF"));
    // Acceptance shows no message at all.
    EXPECT_TRUE(ui.said.isEmpty());

    EntryEditor other(*db, ui, Mode::Inclusao, newRow());
    EXPECT_FALSE(other.ok(typed("511101", QDate(2008, 3, 15), "", "3")));
    EXPECT_EQ(other.row().imp, QStringLiteral("0"));
    EXPECT_EQ(other.row().credi, Money::fromCents(300));
}

// Headers dated March 31 exist for block 401 (seq 40) and block 400 (seq 7). A new block-401 entry
// dated March 2 takes the 401 header's seq plus one, 41, and its date is moved to March 31 as
// well. April has no header, so its entry starts again at 1.
TEST(EntryEditor, ANewEntryFollowsTheManualHeaderOfItsDayAndSystem)
{
    auto db = masterData();
    header(*db, "SISTEMA FINANCEIRO", QDate(2008, 3, 31), 40, "401");
    header(*db, "SISTEMA ORCAMENTARIO", QDate(2008, 3, 31), 7, "400");
    ScriptedInteraction ui;
    for (int i = 0; i < 2; ++i) {
        // Two entries of one day and system get the same number; the renumbering separates them.
        EntryEditor editor(*db, ui, Mode::Inclusao, newRow());
        EXPECT_FALSE(editor.ok(typed("211101", QDate(2008, 3, 2), "1", "")));
        EXPECT_EQ(editor.row().seq, 41);
        EXPECT_EQ(editor.row().imp, QStringLiteral("401"));
    }
    EntryEditor april(*db, ui, Mode::Inclusao, newRow());
    EXPECT_FALSE(april.ok(typed("211101", QDate(2008, 4, 2), "1", "")));
    EXPECT_EQ(april.row().seq, 1);
}

// Each case fails one check while passing the checks before it, so the order of refusals is pinned
// down. The order is: blank account, missing date, no amount (a credit of "0" counts as none),
// both amounts filled, a dot-decimal amount, and an unknown link 001/009.
TEST(EntryEditor, OkRefusesWhatIsMissingOrContradictoryInOrder)
{
    auto db = masterData();
    struct Case {
        EntryEditor::Input input;
        QString message;
        Field focus;
    };
    EntryEditor::Input badLink = typed("211101", QDate(2008, 3, 31), "1", "");
    badLink.vincodigo = QStringLiteral("009");
    const std::vector<Case> cases{
        {typed(" ", QDate(), "", ""), QStringLiteral("Entre com o número da Conta!!!"), Field::Account},
        {typed("211101", QDate(), "1", ""), QStringLiteral("Entre com Data do lançamento!!!"), Field::Date},
        {typed("211101", QDate(2008, 3, 31), "", "0"), QStringLiteral("Entre com o valor!!!"), Field::None},
        {typed("211101", QDate(2008, 3, 31), "1", "2"), QStringLiteral("Erro em um dos valores!!! Ou é Débito ou Crédito!!!"),
         Field::None},
        {typed("211101", QDate(2008, 3, 31), "150.00", ""), QStringLiteral("'150.00' não é um valor numérico válido."),
         Field::None},
        {badLink, QStringLiteral("Vinculo não encontrado no cadastro de vínculo! Verifique"), Field::None},
    };
    // A fresh ScriptedInteraction per case makes said hold only that case's message, and the row
    // is checked to still be the one from newRow().
    for (const Case &c : cases) {
        ScriptedInteraction ui;
        EntryEditor editor(*db, ui, Mode::Inclusao, newRow());
        const auto refusal = editor.ok(c.input);
        ASSERT_TRUE(refusal) << c.message.toStdString();
        EXPECT_EQ(refusal->text, c.message);
        EXPECT_EQ(refusal->focus, c.focus);
        // Exactly one message per refusal, with the same text that ok() returned.
        ASSERT_EQ(ui.said.size(), 1);
        EXPECT_EQ(ui.said[0].text, c.message);
        // Nothing was derived: the row is still the one that arrived.
        EXPECT_FALSE(editor.row().ie);
        EXPECT_EQ(editor.row().seq, 121);
    }
    // The unknown-link refusal is shown with the caption "Atenção".
    ScriptedInteraction ui;
    EntryEditor editor(*db, ui, Mode::Inclusao, newRow());
    editor.ok(badLink);
    EXPECT_EQ(ui.said[0].caption, QStringLiteral("Atenção"));
}

// An empty group and a code of only a space both fall back to 001, giving the link 001/001.
TEST(EntryEditor, AnEmptyLinkBecomes001)
{
    auto db = masterData();
    ScriptedInteraction ui;
    EntryEditor editor(*db, ui, Mode::Inclusao, newRow());
    EntryEditor::Input in = typed("111101", QDate(2008, 5, 1), "", "8");
    in.vingrupo.clear();
    in.vincodigo = QStringLiteral(" ");
    EXPECT_FALSE(editor.ok(in));
    EXPECT_EQ(editor.row().vingrupo + editor.row().vincodigo, QStringLiteral("001001"));
}

// A row with no account whose title is a system title counts as a header. Once isTitleEntry() is
// true, ok() refuses any typed amount or account, but it accepts a new description and keeps the
// header's title, kind and block.
TEST(EntryEditor, AHeaderRowBeingChangedTakesNoAccountNorAmountAndKeepsItsTitle)
{
    auto db = masterData();
    JournalRow h;
    h.sequencia = 77;
    h.titco = QStringLiteral("SISTEMA FINANCEIRO");
    h.datae = QDate(2008, 3, 31);
    h.ie = 7;
    h.imp = QStringLiteral("105");
    h.seq = 12;
    ScriptedInteraction ui;
    EntryEditor editor(*db, ui, Mode::Alteracao, h);
    ASSERT_TRUE(editor.isTitleEntry());

    // input() prefills from the row, and the fields are reset before each attempt so that each
    // refusal is caused by a single change.
    EntryEditor::Input in = editor.input();
    in.debit = QStringLiteral("5");
    EXPECT_EQ(editor.ok(in)->text, QStringLiteral("Para título não pode digitar o valor!!!"));
    in = editor.input();
    in.balco = QStringLiteral("211101");
    EXPECT_EQ(editor.ok(in)->text, QStringLiteral("Para título não pode digitar a Conta!!!"));

    in = editor.input();
    in.discri = QStringLiteral("CABECALHO");
    EXPECT_FALSE(editor.ok(in));
    EXPECT_EQ(editor.row().titco, QStringLiteral("SISTEMA FINANCEIRO"));
    EXPECT_EQ(editor.row().ie, 7);
    EXPECT_EQ(editor.row().imp, QStringLiteral("105"));
    EXPECT_EQ(editor.row().discri, QStringLiteral("CABECALHO"));

    // A row without account whose title is no system title is an account entry.
    JournalRow loose = h;
    loose.titco = QStringLiteral("AVULSO");
    // Only the title differs from h, and that alone decides whether the row is a header.
    EXPECT_FALSE(EntryEditor(*db, ui, Mode::Alteracao, loose).isTitleEntry());
}

// In alteration mode the kind (9) and block ("130") survive a change of account, the typed seq
// "45" is taken as it stands, and the date stays March 20 instead of moving to the month's end.
// The title is refreshed from the new account's chart entry and cut to 30 characters, while
// sequencia is left untouched.
TEST(EntryEditor, ChangingAnEntryKeepsItsKindAndBlockAndTakesTheTypedNumber)
{
    auto db = masterData();
    JournalRow r;
    r.sequencia = 5;
    r.balco = QStringLiteral("111101");
    r.titco = QStringLiteral("RECEITA TRIBUTARIA");
    r.datae = QDate(2008, 3, 31);
    r.debit = Money::fromCents(100);
    r.credi = Money();
    r.ie = 9;
    r.imp = QStringLiteral("130");
    r.seq = 44;
    r.vingrupo = QStringLiteral("001");
    r.vincodigo = QStringLiteral("002");
    ScriptedInteraction ui;
    EntryEditor editor(*db, ui, Mode::Alteracao, r);
    EntryEditor::Input in = editor.input();
    // 100 cents are shown to the user as "1,00".
    EXPECT_EQ(in.debit, QStringLiteral("1,00"));
    in.balco = QStringLiteral("211101");
    in.seq = QStringLiteral("45");
    in.datae = QDate(2008, 3, 20);
    EXPECT_FALSE(editor.ok(in));
    EXPECT_EQ(editor.row().ie, 9);
    EXPECT_EQ(editor.row().imp, QStringLiteral("130"));
    EXPECT_EQ(editor.row().seq, 45);
    EXPECT_EQ(editor.row().datae, QDate(2008, 3, 20));
    EXPECT_EQ(editor.row().titco, QStringLiteral("BANCOS CONTA MOVIMENTO DA PREF"));
    EXPECT_EQ(editor.row().sequencia, 5);
}

// An entry account found in the chart yields the label "TITLE -> nature" and keeps the focus where
// it is. A title code shows a message and opens the account look-up. An unknown code asks a Yes/No
// question whose answer chooses between the look-up and clearing the field.
TEST(EntryEditor, LeavingTheAccountShowsItsTitleOrLeadsToTheLookUp)
{
    auto db = masterData();
    {
        ScriptedInteraction ui;
        EntryEditor editor(*db, ui, Mode::Inclusao, newRow());
        const auto found = editor.accountLeft(QStringLiteral("111101"));
        EXPECT_EQ(found.label, QStringLiteral("RECEITA TRIBUTARIA -> D"));
        EXPECT_EQ(found.next, Next::Stay);
        const auto title = editor.accountLeft(QStringLiteral("211100"));
        EXPECT_EQ(title.next, Next::OpenAccountLookup);
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Selecione uma conta, esse código é de um título!")});
    }
    // Yes leads to the look-up, No clears the account. The question is the only message, and it
    // carries the caption "Atenção".
    for (const auto &[answer, next] : {std::pair{Interaction::Button::Yes, Next::OpenAccountLookup},
                                       std::pair{Interaction::Button::No, Next::ClearAccount}}) {
        ScriptedInteraction ui;
        ui.answers.push_back(answer);
        EntryEditor editor(*db, ui, Mode::Inclusao, newRow());
        const auto missing = editor.accountLeft(QStringLiteral("999999"));
        EXPECT_EQ(missing.next, next);
        ASSERT_EQ(ui.said.size(), 1);
        EXPECT_TRUE(ui.said[0].question);
        EXPECT_EQ(ui.said[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(ui.said[0].text, QStringLiteral("Codigo não disponível para lançamento! Deseja consultar ou cadastrar?"));
    }
    ScriptedInteraction ui;
    EntryEditor editor(*db, ui, Mode::Inclusao, newRow());
    // Without an answer the default is No.
    EXPECT_EQ(editor.accountLeft(QStringLiteral("999999")).next, Next::ClearAccount);
    // Clearing also leaves the row's account empty.
    EXPECT_TRUE(editor.row().balco.isEmpty());
}

// debitLeft and creditLeft take the debit and the credit text in that order. A filled amount sets
// the other field to "0" and disables it. An empty debit next to a "0" credit re-enables both
// fields, because "0" and "0,00" do not count as filled.
TEST(EntryEditor, OneAmountLocksTheOtherAndDatesGoToTheEndOfTheMonth)
{
    const auto debit = EntryEditor::debitLeft(QStringLiteral("10,00"), QStringLiteral("3"));
    EXPECT_EQ(debit.credit, QStringLiteral("0"));
    EXPECT_FALSE(debit.creditEnabled);
    EXPECT_TRUE(debit.debitEnabled);
    const auto cleared = EntryEditor::debitLeft(QString(), QStringLiteral("0"));
    EXPECT_TRUE(cleared.creditEnabled && cleared.debitEnabled);
    const auto credit = EntryEditor::creditLeft(QStringLiteral("4"), QStringLiteral("2,5"));
    EXPECT_EQ(credit.debit, QStringLiteral("0"));
    EXPECT_FALSE(credit.debitEnabled);
    EXPECT_FALSE(EntryEditor::amountFilled(QStringLiteral("0,00")));

    // dateLeft always returns the last day of the month: Feb 29 in the leap year 2008, Feb 28 in
    // 2009, and Dec 31.
    EXPECT_EQ(EntryEditor::dateLeft(QDate(2008, 2, 3)), QDate(2008, 2, 29));
    EXPECT_EQ(EntryEditor::dateLeft(QDate(2009, 2, 3)), QDate(2009, 2, 28));
    EXPECT_EQ(EntryEditor::dateLeft(QDate(2008, 12, 1)), QDate(2008, 12, 31));
}

// A known history fills the description and stores its number in the row. An unknown history opens
// the history look-up without any message, since said is still empty afterwards.
TEST(EntryEditor, HistoriesAndLinksAreLookedUpWhenTheirFieldsAreLeft)
{
    auto db = masterData();
    ScriptedInteraction ui;
    EntryEditor editor(*db, ui, Mode::Inclusao, newRow());
    EXPECT_EQ(editor.historyLeft(QStringLiteral("12")).discri, QStringLiteral("PAGAMENTO DE PESSOAL"));
    EXPECT_EQ(editor.row().histo, 12);
    EXPECT_EQ(editor.historyLeft(QStringLiteral("13")).next, Next::OpenHistoryLookup);

    // Groups and codes match by prefix: "00" finds group 001. When nothing matches, a message is
    // shown and the link look-up opens.
    EXPECT_EQ(editor.groupLeft(QStringLiteral("00")).name, QStringLiteral("PROPRIOS"));
    EXPECT_EQ(editor.codeLeft(QStringLiteral("001"), QStringLiteral("002")).name, QStringLiteral("SAUDE"));
    EXPECT_TRUE(ui.said.isEmpty());
    // The quote in "9'" reaches the message verbatim and the look-up still runs without a database
    // error.
    EXPECT_EQ(editor.groupLeft(QStringLiteral("9'")).next, Next::OpenLinkLookup);
    EXPECT_EQ(editor.codeLeft(QStringLiteral("001"), QStringLiteral("7")).next, Next::OpenLinkLookup);
    EXPECT_EQ(ui.texts(), QStringList({QStringLiteral("Não existem vinculos iniciando com 9'"),
                                       QStringLiteral("Não existem vinculos iniciando com grupo \"001\" and subgrupo "
                                                      "iniciando com \"7\"")}));
    // The second message, for the unknown code, is also shown with the caption "Atenção".
    EXPECT_EQ(ui.said[1].caption, QStringLiteral("Atenção"));
}
