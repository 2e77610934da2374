/*
 * Tests JournalChecks, the nine checks of the CONDIA journal up to the closing date read from
 * FINAL, each of which writes findings: a text line, and for row-based lines the range of journal
 * records they cover, which are the rows' SEQ values. The Checks fixture builds a fresh database,
 * registers an entity and lets each test seed chart accounts, budget tables and journal rows
 * before calling run or one check directly. A single check returns 1 when it found something and 0
 * when not. run reports each check's status to a callback, with -1 where a check could not run,
 * and stores the findings so that stored can read them back. Each section below covers one or more
 * checks, numbered as in the order of the checks list.
 */
#include "data/ScriptedInteraction.h"
#include "data/TransactionGuard.h"
#include "SuiteRows.h"
#include "TestDatabase.h"
#include "yearend/JournalChecks.h"

#include <gtest/gtest.h>

namespace {

using Check = JournalChecks::Check;
using Finding = JournalChecks::Finding;

// A journal row with only what the checks read. An empty account is NULL.
struct Row {
    QString balco;
    QString titco;
    QDate date;
    QString debit;
    QString credi;
    // IE 7 is the default; a journal with only IE 7 rows is refused by run for lack of opening
    // rows.
    int ie = 7;
    // Rows with the same IMP form one block, which must balance.
    QString imp = QStringLiteral("100");
    int seq = 0;
    QString discri = {};
};

void insert(Database &db, const Row &r)
{
    // A null bound with the string type, so that the driver knows the column type of an empty
    // account, title or description.
    const auto textOrNull = [](const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
    db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, TITCO, DATAE, DEBIT, CREDI, IE, IMP, SEQ, DISCRI) "
                           "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {textOrNull(r.balco), textOrNull(r.titco), QDateTime(r.date, QTime(0, 0)),
             r.debit.isEmpty() ? QStringLiteral("0") : r.debit, r.credi.isEmpty() ? QStringLiteral("0") : r.credi, r.ie, r.imp,
             r.seq, textOrNull(r.discri)});
}

// The table the closing creates, with its one row.
void closedOn(Database &db, const QString &data)
{
    // The FINAL layout the closing creates, with TIPO 1, an empty link and EMPRESA 0, so only DATA
    // changes between tests.
    db.exec(QStringLiteral("CREATE TABLE FINAL (TIPO INTEGER,VINGRUPO CHAR(3),VINCODIGO CHAR(3),EMPRESA INTEGER,DATA CHAR(10))"));
    db.exec(QStringLiteral("INSERT INTO FINAL (TIPO, VINGRUPO, VINCODIGO, EMPRESA, DATA) VALUES (1, '', '', 0, ?)"), {data});
}

// Keeps only each finding's text, so the tests compare lines in order.
QStringList texts(const QList<Finding> &findings)
{
    QStringList list;
    for (const Finding &f : findings)
        list << f.descr;
    return list;
}

struct Checks : ::testing::Test {
    std::unique_ptr<Database> db = TestDatabase::fresh(QStringLiteral("checks"));
    SuiteRows suite{*db};
    ScriptedInteraction ui;
    // Declared after db and ui because members are built in declaration order and JournalChecks
    // takes both.
    JournalChecks checks{*db, ui};

    void SetUp() override { suite.entity(QStringLiteral("2024")); }
    void rows(const QList<Row> &list)
    {
        // All rows of one call are committed together, after the last insert.
        TransactionGuard tx(*db);
        for (const Row &r : list)
            insert(*db, r);
        tx.commit();
    }
    // The findings of the fixture's instance, which collects across every check it ran.
    QStringList found() const { return texts(checks.findings()); }
};

// Month-ends of 2024; February ends on the 29th because 2024 is a leap year.
const QDate Jan(2024, 1, 31), Feb(2024, 2, 29), Mar(2024, 3, 31), Apr(2024, 4, 30), May(2024, 5, 31), Jul(2024, 7, 31),
    Dec(2024, 12, 31);

} // namespace

// ---- the run ----

TEST_F(Checks, RunRefusesAJournalWithoutOpeningOrRoutineRowsAndLeavesTheFindingsAlone)
{
    closedOn(*db, QStringLiteral("31/12/2024"));
    // A finding of an earlier run, which a refused run must leave in place.
    db->exec(QStringLiteral("INSERT INTO ERDIARIO (DESCR, ORDEM) VALUES ('antiga', 1)"));
    struct Case {
        int ie;
        QString message;
    };
    // A journal of IE 7 rows only is refused for lack of opening rows; one of IE 2 rows only for
    // lack of routine rows.
    for (const Case &c : {Case{7, JournalChecks::noOpeningMessage()}, Case{2, JournalChecks::noRoutineMessage()}}) {
        db->exec(QStringLiteral("DELETE FROM CONDIA"));
        rows({{QStringLiteral("111101"), {}, Jan, QStringLiteral("1"), {}, c.ie}});
        ui.said.clear();
        int marks = 0;
        // run returns false before any check, so the callback is never called.
        EXPECT_FALSE(checks.run([&](Check, int) { ++marks; }));
        ASSERT_EQ(ui.said.size(), 1u);
        EXPECT_EQ(ui.said[0].text, c.message);
        EXPECT_EQ(marks, 0);
        // The stored findings are untouched by the refusal.
        EXPECT_EQ(texts(JournalChecks::stored(*db)), QStringList{QStringLiteral("antiga")});
    }
    EXPECT_EQ(JournalChecks::noOpeningMessage(),
              QStringLiteral("Antes de efetuar a checagem, efetue primeiro os lançamentos anuais iniciais e os Lançamentos de "
                             "Rotina!"));
    EXPECT_EQ(JournalChecks::noRoutineMessage(), QStringLiteral("Antes de efetuar a checagem, efetue primeiro os lançamentos de Rotina!"));
}

TEST_F(Checks, ACleanJournalIsOkEverywhereAndEmptiesTheFindingsOfTheLastRun)
{
    closedOn(*db, QStringLiteral("31/12/2024"));
    suite.accounts({QStringLiteral("111101"), QStringLiteral("191101")});
    // A header row without account, then two blocks that balance: IMP 405 with 10 against 10 and
    // IMP 100 with 5 against 5.
    rows({{{}, QStringLiteral("SISTEMA ORCAMENTARIO"), Jan, {}, {}, 1, QStringLiteral("405"), 1},
          {QStringLiteral("111101"), QStringLiteral("Conta 111101"), Jan, QStringLiteral("10"), {}, 1, QStringLiteral("405"), 2},
          {QStringLiteral("191101"), QStringLiteral("Conta 191101"), Jan, {}, QStringLiteral("10"), 1, QStringLiteral("405"), 3},
          {QStringLiteral("111101"), QStringLiteral("Conta 111101"), Feb, QStringLiteral("5"), {}, 7, QStringLiteral("100"), 4},
          {QStringLiteral("191101"), QStringLiteral("Conta 191101"), Feb, {}, QStringLiteral("5"), 7, QStringLiteral("100"), 5}});
    // A finding left by an earlier run, which a successful run must clear.
    db->exec(QStringLiteral("INSERT INTO ERDIARIO (DESCR, DE, ATE, ORDEM) VALUES ('da checagem anterior', 1, 2, 1)"));

    QList<int> statuses;
    QList<Check> order;
    ASSERT_TRUE(checks.run([&](Check c, int s) {
        order << c;
        statuses << s;
    }));
    // run calls back once for each check, in the order of the checks list.
    EXPECT_EQ(order, QList<Check>(JournalChecks::checks.begin(), JournalChecks::checks.end()));
    // Nine checks, each finding nothing.
    EXPECT_EQ(statuses, QList<int>(9, 0));
    EXPECT_TRUE(JournalChecks::stored(*db).isEmpty());
    EXPECT_TRUE(ui.said.empty());
}

TEST_F(Checks, WithoutAClosingDateEveryCheckThatNeedsItFails)
{
    suite.account(QStringLiteral("111101"));
    rows({{QStringLiteral("111101"), {}, Jan, QStringLiteral("1"), QStringLiteral("1"), 1},
          {QStringLiteral("111101"), {}, Jan, QStringLiteral("1"), QStringLiteral("1"), 7}});
    // Only the second and fifth checks, the two on accounts, can run without a closing date; the
    // other seven fail.
    const QList<int> expected = {-1, 0, -1, -1, 0, -1, -1, -1, -1};
    for (const char *state : {"no table", "no row"}) {
        SCOPED_TRACE(state);
        // The first pass has no FINAL table; the second an empty one.
        if (QByteArray(state) == "no row")
            db->exec(QStringLiteral("CREATE TABLE FINAL (TIPO INTEGER,VINGRUPO CHAR(3),VINCODIGO CHAR(3),EMPRESA INTEGER,DATA CHAR(10))"));
        QList<int> statuses;
        ASSERT_TRUE(checks.run([&](Check, int s) { statuses << s; }));
        EXPECT_EQ(statuses, expected);
        EXPECT_EQ(JournalChecks::statusText(statuses[0]), QStringLiteral("FALHA DO SISTEMA"));
        // A failed check keeps a text of why it failed.
        EXPECT_FALSE(checks.failure(Check::LancaContra).isEmpty());
    }
}

TEST_F(Checks, FindingsAreStoredInTheOrderTheChecksWroteThem)
{
    closedOn(*db, QStringLiteral("31/12/2024"));
    suite.account(QStringLiteral("311100"), QStringLiteral("BENS MOVEIS")).account(QStringLiteral("111101"));
    // Block IMP 100 holds 30 of debit on 311100 against 20 of credit on 999999, so a 10,00
    // difference covers records 2 to 3; 999999 is not in the chart, and 311100 is reported as a
    // title.
    rows({{QStringLiteral("111101"), {}, Jan, QStringLiteral("1"), QStringLiteral("1"), 1, QStringLiteral("405"), 1},
          {QStringLiteral("311100"), QStringLiteral("BENS MOVEIS"), Feb, QStringLiteral("30"), {}, 7, QStringLiteral("100"), 2},
          {QStringLiteral("999999"), QStringLiteral("SEM PLANO"), Feb, {}, QStringLiteral("20"), 7, QStringLiteral("100"), 3}});
    ASSERT_TRUE(checks.run({}));
    const QList<Finding> stored = JournalChecks::stored(*db);
    // What run stores equals what it collected, in the order written: the check order, each
    // heading before its lines.
    EXPECT_EQ(stored, checks.findings());
    EXPECT_EQ(texts(stored),
              (QStringList{QStringLiteral("* DIFERENCAS ENCONTRADAS ENTRE LANÇAMENTOS E CONTRA PARTIDA..."),
                           QStringLiteral("     Diferença de 10,00 de débito sem contra partida do registro 2 ate 3"),
                           QStringLiteral("* CONTAS NÃO ENCONTRADAS NO PLANO DE CONTAS..."),
                           QStringLiteral("       Registro:3  Conta:999999  Tit:SEM PLANO  Discr:"),
                           QStringLiteral("* LANÇAMENTOS EFETUADOS INCORRETAMENTE EM TÍTULOS..."),
                           QStringLiteral("      Registro:2  Conta:311100  Tit:BENS MOVEIS  Discr:")}));
    // A difference line keeps its record range; a heading has none.
    EXPECT_EQ(stored[1].de, 2);
    EXPECT_EQ(stored[1].ate, 3);
    EXPECT_FALSE(stored[0].de.has_value());
}

// ---- 1: every block balances ----

TEST_F(Checks, UnbalancedBlocksAreToldWithTheirDifferenceSideAndRange)
{
    closedOn(*db, QStringLiteral("31/12/2024"));
    // The rows are split into blocks by IMP; only rows up to the closing date are looked at.
    rows({
        {QStringLiteral("111101"), {}, Jan, QStringLiteral("100"), {}, 7, QStringLiteral("100"), 1},
        {QStringLiteral("191101"), {}, Jan, {}, QStringLiteral("100"), 7, QStringLiteral("100"), 2},
        // debits 100,00 against credits 90,00
        {{}, QStringLiteral("SISTEMA FINANCEIRO"), Jan, {}, {}, 7, QStringLiteral("101"), 15},
        {QStringLiteral("211101"), {}, Jan, QStringLiteral("100"), {}, 7, QStringLiteral("101"), 16},
        {QStringLiteral("311101"), {}, Jan, {}, QStringLiteral("60"), 7, QStringLiteral("101"), 17},
        {QStringLiteral("311201"), {}, Jan, {}, QStringLiteral("30"), 7, QStringLiteral("101"), 18},
        // one IMP on two dates, one after the other: one block, which balances
        {QStringLiteral("111101"), {}, Jan, QStringLiteral("50"), {}, 8, QStringLiteral("200"), 19},
        {QStringLiteral("191101"), {}, Feb, {}, QStringLiteral("50"), 8, QStringLiteral("200"), 20},
        // the last block, credits only
        {QStringLiteral("191101"), {}, Dec, {}, QStringLiteral("1234.5"), 9, QStringLiteral("300"), 21},
        // after the closing date: not looked at
        {QStringLiteral("111101"), {}, QDate(2025, 1, 1), QStringLiteral("7"), {}, 9, QStringLiteral("301"), 22},
    });

    // The return value is 1 for two findings too, not a count.
    EXPECT_EQ(checks.lanca_contra(), 1);
    // Block IMP 101 has debits of 100 against credits of 60 + 30 = 90, so 10,00 is a debit without
    // counterpart over records 15 to 18; the side follows the larger total, and amounts use the
    // dot for thousands.
    EXPECT_EQ(found(), (QStringList{QStringLiteral("* DIFERENCAS ENCONTRADAS ENTRE LANÇAMENTOS E CONTRA PARTIDA..."),
                                    QStringLiteral("     Diferença de 10,00 de débito sem contra partida do registro 15 ate 18"),
                                    QStringLiteral("     Diferença de 1.234,50 de crédito sem contra partida do registro 21 ate 21")}));
    EXPECT_EQ(checks.findings()[1].de, 15);
    EXPECT_EQ(checks.findings()[1].ate, 18);
}

// ---- 2 and 5: accounts ----

TEST_F(Checks, AccountsMissingFromTheChartRowsWithoutAccountAndPostingsOnTitles)
{
    closedOn(*db, QStringLiteral("31/12/2024"));
    suite.accounts({QStringLiteral("111101"), QStringLiteral("311100")});
    // Record 2's account is not in the chart and is listed with its description; record 4 has
    // neither account nor title and is invalid; the header record 3 has neither account nor
    // amounts and is not reported; 311100 is in the chart yet reported as a title.
    rows({{QStringLiteral("111101"), QStringLiteral("Conta 111101"), Jan, QStringLiteral("5"), {}, 7, QStringLiteral("100"), 1},
          {QStringLiteral("123456"), QStringLiteral("NAO EXISTE"), Jan, {}, QStringLiteral("5"), 7, QStringLiteral("100"), 2,
           QStringLiteral("Receita do mês")},
          {{}, QStringLiteral("SISTEMA FINANCEIRO"), Jan, {}, {}, 7, QStringLiteral("101"), 3},
          {{}, {}, Jan, QStringLiteral("3"), {}, 7, QStringLiteral("101"), 4, QStringLiteral("sem conta")},
          {QStringLiteral("311100"), QStringLiteral("Conta 311100"), Jan, {}, QStringLiteral("3"), 7, QStringLiteral("101"), 5}});

    EXPECT_EQ(checks.conta_cadastrada(), 1);
    EXPECT_EQ(checks.conta_titulo(), 1);
    EXPECT_EQ(found(), (QStringList{QStringLiteral("* CONTAS NÃO ENCONTRADAS NO PLANO DE CONTAS..."),
                                    QStringLiteral("       Registro:2  Conta:123456  Tit:NAO EXISTE  Discr:Receita do mês"),
                                    QStringLiteral("* CONTAS INVÁLIDAS..."),
                                    QStringLiteral("       Registro:4  Conta:  Tit:  Discr:sem conta"),
                                    QStringLiteral("* LANÇAMENTOS EFETUADOS INCORRETAMENTE EM TÍTULOS..."),
                                    QStringLiteral("      Registro:5  Conta:311100  Tit:Conta 311100  Discr:")}));
    // The invalid-account line keeps the range 4 to 4, the one record.
    EXPECT_EQ(checks.findings()[3].de, 4);
    EXPECT_EQ(checks.findings()[3].ate, 4);
}

// ---- 3, 4 and 6: the month's sums of the budget tables against the journal ----

TEST_F(Checks, MonthlyPaidCommittedAndCollectedSumsAreComparedWithTheJournal)
{
    // A June closing, so the July payment is outside the period.
    closedOn(*db, QStringLiteral("30/06/2024"));
    suite.rd(QStringLiteral("F"));
    suite.allocation(1, QStringLiteral("01"), QStringLiteral("001"), {QStringLiteral("331101"), QStringLiteral("04.122"), QStringLiteral("5000")});
    suite.allocation(2, QStringLiteral("01"), QStringLiteral("001"),
                     {QStringLiteral("215101"), {}, QStringLiteral("0"), QStringLiteral("N"), QStringLiteral("S")});
    // March: 1.000,00 committed and 400,00 paid; an RD commitment and its annulment are left out
    suite.commitment(1, 1, QStringLiteral("1000"), Mar, QStringLiteral("3.3.90.30"), QStringLiteral("01"), QStringLiteral("001"));
    suite.commitment(2, 1, QStringLiteral("200"), Mar, QStringLiteral("3.3.90.30"), QStringLiteral("01"), QStringLiteral("001"),
                     QStringLiteral("RD"));
    suite.commitment(3, 1, QStringLiteral("-50"), Mar, QStringLiteral("3.3.90.30"), QStringLiteral("01"), QStringLiteral("001"), {}, 2);
    suite.payment(1, 1, QStringLiteral("400"), Mar);
    // April: 300,00 committed, nothing posted
    suite.commitment(4, 1, QStringLiteral("300"), Apr, QStringLiteral("3.3.90.30"), QStringLiteral("01"), QStringLiteral("001"));
    // May: 250,00 paid, 200,00 posted; July is after the closing
    suite.payment(2, 4, QStringLiteral("250"), May);
    suite.payment(3, 4, QStringLiteral("50"), Jul);
    // an extra-budget allocation counts for neither
    suite.commitment(5, 2, QStringLiteral("70"), Apr, QStringLiteral("3.3.90.30"), QStringLiteral("01"), QStringLiteral("001"));
    // Allocation 2 was made extra-budget, so its commitment and payment of 70 are in neither sum.
    suite.payment(4, 5, QStringLiteral("70"), Apr);

    suite.revenueAllocation(10, QStringLiteral("01"), QStringLiteral("001"), {QStringLiteral("1112.02.00"), QStringLiteral("411201")});
    suite.revenueAllocation(11, QStringLiteral("01"), QStringLiteral("001"),
                            {QStringLiteral("INSS"), QStringLiteral("323601"), QStringLiteral("S")});
    suite.revenueAllocation(12, QStringLiteral("01"), QStringLiteral("001"),
                            {QStringLiteral("ISS RET"), QStringLiteral("215105"), QStringLiteral("S")});
    // January and February agree with the IE 9 debits on 153101, and the IE 36 row of 70 is not
    // counted.
    suite.receipt(10, QStringLiteral("1000"), Jan).receipt(11, QStringLiteral("100"), Jan).receipt(12, QStringLiteral("40"), Jan);
    suite.receipt(10, QStringLiteral("500"), Feb);
    // March has 1.234.567,80 received and no journal row, so March is reported.
    suite.receipt(10, QStringLiteral("1234567.8"), Mar);

    rows({{QStringLiteral("163101"), {}, Mar, {}, QStringLiteral("1000"), 7},
          {QStringLiteral("163101"), {}, Mar, QStringLiteral("80"), QStringLiteral("80"), 8},
          {QStringLiteral("163101"), {}, Mar, QStringLiteral("999"), {}, 36},
          {QStringLiteral("242101"), {}, Mar, QStringLiteral("400"), {}, 13},
          {QStringLiteral("242101"), {}, May, QStringLiteral("200"), {}, 13},
          {QStringLiteral("242101"), {}, May, QStringLiteral("50"), {}, 14},
          {QStringLiteral("153101"), {}, Jan, QStringLiteral("1100"), {}, 9},
          {QStringLiteral("153101"), {}, Feb, QStringLiteral("500"), {}, 9},
          {QStringLiteral("153101"), {}, Feb, QStringLiteral("70"), {}, 36}});

    EXPECT_EQ(checks.despesa_paga(), 1);
    EXPECT_EQ(checks.despesa_EMPENHADA(), 1);
    EXPECT_EQ(checks.receita_ARRECADADA(), 1);
    // These monthly lines print amounts without a thousands separator and name the month in
    // Portuguese; the committed heading names the account 163101.
    EXPECT_EQ(found(), (QStringList{QStringLiteral("* DESPESA MENSAL PAGA BALANCETE/DIÁRIO..."),
                                    QStringLiteral("     Maio Balanc: 250,00 Diario:200,00"),
                                    QStringLiteral("* DESPESA MENSAL EMPENHADA BALANCETE/DIÁRIO...(163101)"),
                                    QStringLiteral("     Abril Balanc: 300,00 Diario:0,00"),
                                    QStringLiteral("* RECEITA MENSAL ARRECADADA BALANCETE/DIÁRIO..."),
                                    QStringLiteral("     Março Balanc: 1234567,80 Diario:0,00")}));
}

TEST_F(Checks, MonthlySumsThatAgreeFindNothing)
{
    closedOn(*db, QStringLiteral("31/12/2024"));
    suite.allocation(1, QStringLiteral("01"), QStringLiteral("001"), {QStringLiteral("331101"), QStringLiteral("04.122"), QStringLiteral("5000")});
    suite.paidCommitment(1, QStringLiteral("10.5"), Dec, QStringLiteral("01"), QStringLiteral("001"));
    // 10,50 paid in December matches both the credit on 163101 and the IE 13 debit on 242101.
    rows({{QStringLiteral("163101"), {}, Dec, {}, QStringLiteral("10.5"), 7}, {QStringLiteral("242101"), {}, Dec, QStringLiteral("10.5"), {}, 13}});
    EXPECT_EQ(checks.despesa_paga(), 0);
    EXPECT_EQ(checks.despesa_EMPENHADA(), 0);
    EXPECT_EQ(checks.receita_ARRECADADA(), 0);
    EXPECT_TRUE(checks.findings().isEmpty());
}

// ---- 7: the patrimonial and economic variations ----

TEST_F(Checks, PatrimonialAndEconomicVariations)
{
    closedOn(*db, QStringLiteral("31/12/2024"));
    struct Case {
        const char *d3, *c3, *d4, *c4;
        QStringList lines;
    };
    // A finding comes only when debit minus credit differs between 391101 and 491101: 60 against
    // 60, then 50 against 50, and then 300 against 200.
    const QList<Case> cases = {
        {"100", "40", "100", "40", {}},
        // the two systems move apart by the same amount
        {"100", "50", "150", "100", {}},
        {"500",
         "200",
         "300",
         "100",
         {QStringLiteral("* RESUMO DAS VARIAÇÕES PATRIMONIAS  ..."),
          QStringLiteral("    SISTEMA                      Debito       Credito     Diferença"),
          QStringLiteral("         PATRIMONIAL...          500,00        300,00        200,00"),
          QStringLiteral("         ECONOMICO.....          200,00        100,00        100,00")}},
    };
    for (const Case &c : cases) {
        db->exec(QStringLiteral("DELETE FROM CONDIA"));
        rows({{QStringLiteral("391101"), {}, Dec, QString::fromLatin1(c.d3), QString::fromLatin1(c.c3), 35},
              {QStringLiteral("491101"), {}, Dec, QString::fromLatin1(c.d4), QString::fromLatin1(c.c4), 35}});
        // A new instance for each case, so its findings hold only this case's lines.
        JournalChecks one(*db, ui);
        EXPECT_EQ(one.VARIACAO_PATRIMONIAL(), c.lines.isEmpty() ? 0 : 1) << c.d3 << ' ' << c.d4;
        EXPECT_EQ(texts(one.findings()), c.lines);
    }
}

// ---- 8: supplementations of the P entity ----

TEST_F(Checks, SupplementationsAreComparedOnlyForAnEntityNamedWithP)
{
    closedOn(*db, QStringLiteral("31/12/2024"));
    suite.allocation(1, QStringLiteral("01"), QStringLiteral("001"), {QStringLiteral("331101"), QStringLiteral("04.122"), QStringLiteral("1000")});
    // Movements of 200 (kind 1), 300 (kind 2) and −50 (kind 3) fall in the year; the 900 of 2025
    // is after the closing and is left out.
    suite.creditMovement(1, QStringLiteral("200"), 1, Mar)
        .creditMovement(1, QStringLiteral("300"), 2, Apr)
        .creditMovement(1, QStringLiteral("-50"), 3, Apr)
        .creditMovement(1, QStringLiteral("900"), 2, QDate(2025, 1, 2));
    rows({{QStringLiteral("161102"), {}, Apr, {}, QStringLiteral("500"), 6},
          {QStringLiteral("151101"), {}, Apr, {}, QStringLiteral("200"), 6},
          {QStringLiteral("151102"), {}, Apr, {}, QStringLiteral("300"), 6}});
    // The current allocation 1450,00 is 1000 + 300 + 200 − 50, while the journal gives a total of
    // 1500,00 (1000 + 500 of excess on 161102).
    const QStringList expected = {QStringLiteral("* SUPLEMENTAÇÕES ..."),
                                  QStringLiteral("   Suplementações lançadas nas fichas "),
                                  QStringLiteral("     Suplementação por Excesso..........       300,00"),
                                  QStringLiteral("     Suplementação por Anulação.........       200,00"),
                                  QStringLiteral("     Anulações Lançadas ................       -50,00"),
                                  QStringLiteral("     Total das Suplementações...........       500,00"),
                                  QStringLiteral("     Dotação Atual......................      1450,00"),
                                  QStringLiteral("   Suplementações lançadas no Diário "),
                                  QStringLiteral("     Excesso de Arrecadação.............       500,00"),
                                  QStringLiteral("     Reduções Orçamentarias.............       200,00"),
                                  QStringLiteral("     Total das Suplementações...........       500,00"),
                                  QStringLiteral("     Total Orçamentario.................      1500,00")};
    struct Case {
        QString name;
        QStringList lines;
    };
    // A lower-case name starting with "prefeitura" gets the check; a CAMARA entity gets no lines
    // and a 0.
    for (const Case &c : {Case{QStringLiteral("prefeitura municipal de teste"), expected},
                          Case{QStringLiteral("CAMARA MUNICIPAL DE TESTE"), {}}}) {
        db->exec(QStringLiteral("UPDATE CADCLI SET CLNT1=?"), {c.name});
        JournalChecks one(*db, ui);
        EXPECT_EQ(one.SUPLEMENTACOES(), c.lines.isEmpty() ? 0 : 1);
        EXPECT_EQ(texts(one.findings()), c.lines);
    }
    // the journal agrees once the annulment is posted as a reduction of the excess
    db->exec(QStringLiteral("UPDATE CADCLI SET CLNT1='PREFEITURA'"));
    // With 450 posted as excess on 161102 the journal matches the fichas, and the check returns 0.
    db->exec(QStringLiteral("UPDATE CONDIA SET CREDI=450 WHERE BALCO='161102'"));
    EXPECT_EQ(checks.SUPLEMENTACOES(), 0);
}

// ---- 9: question marks and negative patrimonial balances ----

TEST_F(Checks, QuestionMarksOnlyInADecemberClosingNegativeBalancesAlways)
{
    suite.account(QStringLiteral("311101"), QStringLiteral("CAIXA"))
        .account(QStringLiteral("311100"), QStringLiteral("DISPONIVEL"))
        .account(QStringLiteral("211101"), QStringLiteral("RECEITA"))
        .account(QStringLiteral("321101"), QStringLiteral("FORNECEDORES"));
    // Only 311101 is listed among the negative balances; the −10 balances of 311100 and 211101 and
    // the positive one of 321101 are not.
    db->exec(QStringLiteral("UPDATE CONPLA SET SALDO=-150.5 WHERE BALCO='311101'"));
    db->exec(QStringLiteral("UPDATE CONPLA SET SALDO=-10 WHERE BALCO IN ('311100', '211101')"));
    db->exec(QStringLiteral("UPDATE CONPLA SET SALDO=20 WHERE BALCO='321101'"));
    // A description holding a question mark, on record 7.
    rows({{QStringLiteral("331101"), QStringLiteral("BENS"), Mar, QStringLiteral("10"), {}, 33, QStringLiteral("400"), 7,
           QStringLiteral("Alienação de ? conforme leilão")}});
    const QStringList negative = {QStringLiteral("* CONTAS PATRIMONIAIS COM SALDO NEGATIVO PRECISAM SER CORRIGIDAS..."),
                                  QStringLiteral("     CONTA: 311101  TIT:CAIXA  SALDO:-150,5")};
    // With a June closing only the negative balances are reported, and the question mark is not.
    closedOn(*db, QStringLiteral("30/06/2024"));
    EXPECT_EQ(checks.CONTAS_NEGATIVAS(), 1);
    EXPECT_EQ(found(), negative);

    // A new instance after the date change; with a 31/12 closing the question-mark line comes
    // first, before the negative balances.
    db->exec(QStringLiteral("UPDATE FINAL SET DATA='31/12/2024'"));
    JournalChecks december(*db, ui);
    EXPECT_EQ(december.CONTAS_NEGATIVAS(), 1);
    EXPECT_EQ(texts(december.findings()),
              (QStringList{QStringLiteral("* DISCRIMINAÇÃO DOS SEGUINTES REGISTROS PRECISAM SER INFORMADAS..."),
                           QStringLiteral("       Registro:7  Conta:331101  Tit:BENS  Discr:Alienação de ? conforme leilão")} +
               negative));
    // The question-mark line keeps record 7 as its range start.
    EXPECT_EQ(december.findings()[1].de, 7);
}
