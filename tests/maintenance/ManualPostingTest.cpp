/*
 * Tests ManualPosting, which writes automatic journal lines of kind 30 into CONDIA and picks their
 * counterpart rows from the CONAUT rule table. Each test calls database() to get a fresh, upgraded
 * database with the chart, rules and link rows from masterData. It then drives ManualPosting
 * through a ScriptedInteraction, which records every message in said and answers questions from
 * the answers queue. post() replays the window's field exits in order before pressing ok().
 * journal() flattens the written rows into pipe-separated strings, so a test can compare a whole
 * posting, headers included, in one assertion.
 */
#include "SuiteRows.h"
#include "TestDatabase.h"
#include "data/Schema.h"
#include "data/ScriptedInteraction.h"
#include "data/TransactionGuard.h"
#include "maintenance/ManualPosting.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

// Lets gtest print QString values as text when an assertion on them fails.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << s.toStdString();
}

namespace {

using Origin = ManualPosting::Origin;

// The chart, the rules and the links of the manual postings.
void masterData(Database &db)
{
    // All the master rows go in as one transaction, committed only at the end of the function.
    TransactionGuard tx(db);
    SuiteRows(db).accounts({"332101", "332100", "321101", "431101", "391101", "491101", "331101", "321102", "321103",
                            "321104", "411102", "421103", "373105", "321105", "343103", "441108", "334601", "431201",
                            "343101"});
    // Columns follow the INSERT below: group, side D or C, condition letter, counterpart account
    // and description. As OriginChoiceSelectsTheRule shows, the letters C, D, R, L and P are
    // chosen through the origin: First1, First2, First3, Cancelamento and Pagamento select 321102,
    // 321103, 321104, 411102 and 421103. The 3731 rule names only four digits (3211), and the test
    // expects 373105 to reach 321105.
    const std::vector<std::array<const char *, 5>> rules{
        {"3321", "D", "", "321101", "Incorporação de bens"},
        {"3321", "C", "", "431101", "Baixa de bens"},
        {"3311", "D", "C", "321102", "Compra de bens"},
        {"3311", "D", "D", "321103", "Doação recebida"},
        {"3311", "D", "R", "321104", "Reavaliação"},
        {"3311", "C", "L", "411102", "Cancelamento"},
        {"3311", "C", "P", "421103", "Pagamento"},
        {"3731", "D", "", "3211", "Ajuste"},
        {"343103", "C", "", "441108", "Inscr. calculo Atuarial- RPPS"},
        {"334601", "D", "", "431201", "Inscr. calculo Atuarial- RPPS"},
        {"3431", "D", "", "321101", "Regra do grupo de quatro digitos"},
    };
    for (const auto &r : rules)
        db.exec(QStringLiteral("INSERT INTO CONAUT (GRUPO, D_C, CONDI, BALCO, DISCRI) VALUES (?,?,?,?,?)"),
                {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]), QString::fromUtf8(r[3]),
                 QString::fromUtf8(r[4])});
    // A link group '001' with a single code '001'. The link-field test looks these up, and the
    // first test expects them on every written row.
    db.exec(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'PROPRIOS')"));
    db.exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'GERAL')"));
    tx.commit();
}

// The schema must be upgraded before masterData runs, because its inserts need the tables that the
// upgrade creates.
std::unique_ptr<Database> database(const QString &stem = QStringLiteral("manual"))
{
    auto db = TestDatabase::fresh(stem);
    Schema::upgrade(*db);
    masterData(*db);
    return db;
}

// A line of kind 30 already in the journal.
void existing(Database &db, const char *balco, int seq, const char *imp, int automa)
{
    // Seeds one kind-30 line with a chosen SEQ, IMP and AUTOMA, so that a test can check the
    // counters ManualPosting continues from.
    db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,BALCO,TITCO,DATAE,DEBIT,IE,IMP,SEQ,AUTOMA) "
                           "VALUES (0,?,'CONTA','01/31/2008',10,30,?,?,?)"),
            {QString::fromUtf8(balco), QString::fromUtf8(imp), seq, automa});
}

// Amounts are typed in the Brazilian comma form. The date is day-first: "10/02/2008" is 10
// February, and the first test expects it stored as '02/29/2008', the last day of that leap-year
// month.
ManualPosting::Input typed(const char *balco, const char *debit, const char *credit, Origin origin = Origin::None)
{
    ManualPosting::Input in;
    in.balco = QString::fromUtf8(balco);
    in.date = QStringLiteral("10/02/2008");
    in.debit = QString::fromUtf8(debit);
    in.credit = QString::fromUtf8(credit);
    in.origin = origin;
    in.discri = QStringLiteral("AQUISICAO DE MOVEIS");
    return in;
}

// Passes through the fields as the window does (account, amounts) and presses "Ok".
std::optional<ManualPosting::Refusal> post(ManualPosting &m, const ManualPosting::Input &in)
{
    // The debit exit's result feeds the credit exit, and the credit exit's values replace the
    // typed amounts before ok(). That is how account 343103's credit of 50 reaches ok() as -50.
    m.incluir();
    m.accountLeft(in.balco, in.debit, in.credit);
    const auto d = m.debitLeft(in.balco, in.debit, in.credit);
    const auto c = m.creditLeft(in.balco, d.debit, d.credit);
    ManualPosting::Input entered = in;
    entered.debit = c.debit;
    entered.credit = c.credit;
    return m.ok(entered);
}

// One written row as "BALCO|DEBIT|CREDI|DISCRI|SEQ|IMP", headers by their title.
QStringList journal(Database &db, const QString &where = QStringLiteral("IE=30"))
{
    QStringList rows;
    // COALESCE shows TITCO for header rows, which have no BALCO. SEQUENCIA breaks ties between
    // rows that share a SEQ, such as the two economic rows at SEQ 6.
    QSqlQuery q = db.query(QStringLiteral("SELECT COALESCE(BALCO, TITCO), DEBIT, CREDI, DISCRI, SEQ, IMP FROM CONDIA WHERE ") +
                           where + QStringLiteral(" ORDER BY SEQ, SEQUENCIA"));
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < 6; ++i) {
            const QVariant v = q.value(i);
            // Only DEBIT and CREDI (columns 1 and 2) go through Money with two decimals, so
            // "100,00" reads back as "100.00". Nulls become empty fields, which gives "SISTEMA
            // PATRIMONIAL||||2|1" for a header.
            cols << (v.isNull() ? QString() : i == 1 || i == 2 ? Money::fromVariant(v, 2).toSql(2) : v.toString().trimmed());
        }
        rows << cols.join(u'|');
    }
    return rows;
}

int count(Database &db, const QString &sql)
{
    return db.scalar(sql).toInt();
}

// The seeded line carries AUTOMA 3, so this posting is expected to take AUTOMA 4 on all three of
// its rows: header, entry and counterpart from rule 3321 D.
TEST(ManualPosting, SameSystemCounterpartGivesThreeRowsOnTheCountersAndTheLastDayOfTheMonth)
{
    auto db = database();
    existing(*db, "332101", 10, "4", 3);
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    ASSERT_FALSE(post(m, typed("332101", "100,00", "0")));
    EXPECT_TRUE(ui.said.isEmpty()) << ui.texts().join(u'\n').toStdString();
    // Counters: c = 10 + 1, b = 4 + 1.
    EXPECT_EQ(journal(*db, QStringLiteral("IE=30 AND SEQ > 10")),
              (QStringList{"SISTEMA PATRIMONIAL||||12|5", "332101|100.00||AQUISICAO DE MOVEIS|13|5",
                           "321101||100.00|Incorporação de bens|14|5"}));
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CONDIA WHERE SEQ > 10 AND AUTOMA = 4 AND VINGRUPO = '001' AND "
                         "VINCODIGO = '001' AND DATAE = '02/29/2008'"),
              3);
    EXPECT_EQ(m.written().size(), 3u);
}

// With no prior line, SEQ starts at 2 and IMP at 1. A credit to 332101 matches rule 3321 C, giving
// 431101, so an economic block with IMP 2 follows. Its two rows share SEQ 6, and all six rows are
// expected to take AUTOMA 1.
TEST(ManualPosting, FirstPostingInAnotherSystemCarriesTheEconomicBlock)
{
    auto db = database();
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    ASSERT_FALSE(post(m, typed("332101", "0", "100,00")));
    EXPECT_EQ(journal(*db), (QStringList{"SISTEMA PATRIMONIAL||||2|1", "332101||100.00|AQUISICAO DE MOVEIS|3|1",
                                         "391101|100.00||Variacoes economicas diversas|4|1", "SISTEMA ECONOMICO||||5|2",
                                         "431101||100.00|Baixa de bens|6|2",
                                         "491101|100.00||Variacoes economicas diversas|6|2"}));
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CONDIA WHERE AUTOMA = 1"), 6);
}

TEST(ManualPosting, CounterpartByGroupRule)
{
    struct Case {
        const char *balco, *debit, *credit, *counterpart;
    };
    // 3731 completes its four-digit counterpart with the account's last digits;
    // 3431xx and 3346xx are groups by their whole code.
    for (const Case &c : {Case{"373105", "10,00", "0", "321105"}, Case{"334601", "10,00", "0", "431201"}}) {
        auto db = database();
        ScriptedInteraction ui;
        ManualPosting m(*db, ui);
        ASSERT_FALSE(post(m, typed(c.balco, c.debit, c.credit))) << c.balco;
        EXPECT_TRUE(journal(*db).filter(QString::fromUtf8(c.counterpart)).size() == 1) << journal(*db).join(u'\n').toStdString();
    }
    auto db = database();
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    // Although a rule for group 3431 exists, a debit to 343101 is refused, and the refusal leaves
    // CONDIA empty.
    const auto refusal = post(m, typed("343101", "10,00", "0"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(ui.said.back().text, QStringLiteral("Código patrimonial não encontrado para lançamento automático."));
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CONDIA"), 0);
}

TEST(ManualPosting, Account343103TakesOnlyANegativeCredit)
{
    auto db = database();
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    m.incluir();
    // A debit on 343103 is cleared back to "0" with a warning. The credit exit then negates 50 to
    // -50 and disables the debit field.
    const auto debit = m.debitLeft(QStringLiteral("343103"), QStringLiteral("50"), QStringLiteral("0"));
    EXPECT_EQ(debit.debit, QStringLiteral("0"));
    EXPECT_EQ(ui.said.back().text,
              QStringLiteral("Valor para a conta 343103 deve ser lançada como crédito negativo e não a debito."));
    const auto credit = m.creditLeft(QStringLiteral("343103"), QStringLiteral("0"), QStringLiteral("50"));
    EXPECT_EQ(credit.credit, QStringLiteral("-50"));
    EXPECT_FALSE(credit.debitEnabled);
    EXPECT_EQ(ui.said.back().text, QStringLiteral("Valor para a conta 343103 deve ser negativo"));

    ASSERT_FALSE(post(m, typed("343103", "0", "50")));
    // The entry's credit of -50 is balanced by a positive 50 credit on 391101. The economic block
    // uses rule "343103 C", which debits 441108.
    EXPECT_EQ(journal(*db), (QStringList{"SISTEMA PATRIMONIAL||||2|1", "343103||-50.00|AQUISICAO DE MOVEIS|3|1",
                                         "391101||50.00|AQUISICAO DE MOVEIS|4|1", "SISTEMA ECONOMICO||||5|2",
                                         "441108|50.00||Inscr. calculo Atuarial- RPPS|6|2",
                                         "491101||50.00|Variacoes economicas diversas|6|2"}));
}

TEST(ManualPosting, OriginChoiceSelectsTheRule)
{
    struct Case {
        const char *debit, *credit;
        Origin origin;
        const char *counterpart;
    };
    // Account 331101 falls under group 3311, whose rules differ only by the condition letter, so
    // the origin alone picks the counterpart.
    for (const Case &c : {Case{"10,00", "0", Origin::First1, "321102"}, Case{"10,00", "0", Origin::First2, "321103"},
                          Case{"10,00", "0", Origin::First3, "321104"}, Case{"0", "10,00", Origin::Cancelamento, "411102"},
                          Case{"0", "10,00", Origin::Pagamento, "421103"}}) {
        auto db = database();
        ScriptedInteraction ui;
        ManualPosting m(*db, ui);
        ASSERT_FALSE(post(m, typed("331101", c.debit, c.credit, c.origin))) << c.counterpart;
        EXPECT_EQ(journal(*db).filter(QString::fromUtf8(c.counterpart)).size(), 1) << c.counterpart;
    }
}

TEST(ManualPosting, OriginGroupsFollowTheRuleAndTheSide)
{
    auto db = database();
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    m.incluir();
    // The origin groups depend on the side that holds the amount: a credit shows the second group
    // (Venda, Inservível) and a debit shows the first (Compra, Doação).
    m.accountLeft(QStringLiteral("331101"), QStringLiteral("0"), QStringLiteral("0"));
    m.creditLeft(QStringLiteral("331101"), QStringLiteral("0"), QStringLiteral("10"));
    EXPECT_FALSE(m.origins().firstShown);
    EXPECT_TRUE(m.origins().secondShown);
    EXPECT_EQ(m.origins().choice1, QStringLiteral("Venda"));
    EXPECT_EQ(m.origins().choice2, QStringLiteral("Inservível"));
    // ok() returns a refusal when no origin is set. This ok() call skips the field exits, so the
    // refusal comes from ok()'s own checks.
    ASSERT_TRUE(m.ok(typed("331101", "0", "10")));
    EXPECT_EQ(ui.said.back().text, QStringLiteral("Origem deve ser informada!"));

    m.creditLeft(QStringLiteral("331101"), QStringLiteral("0"), QStringLiteral("0"));
    m.debitLeft(QStringLiteral("331101"), QStringLiteral("10"), QStringLiteral("0"));
    EXPECT_TRUE(m.origins().firstShown);
    EXPECT_FALSE(m.origins().secondShown);
    EXPECT_EQ(m.origins().choice1, QStringLiteral("Compra"));
    EXPECT_EQ(m.origins().choice2, QStringLiteral("Doação"));
    // A choice of the hidden group does not count.
    ASSERT_TRUE(m.ok(typed("331101", "10", "0", Origin::Pagamento)));
    EXPECT_EQ(ui.said.back().text, QStringLiteral("Origem deve ser informada!"));
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CONDIA"), 0);
}

TEST(ManualPosting, OkRefusesInOrderAndWritesNothing)
{
    struct Case {
        ManualPosting::Input input;
        const char *text;
    };
    auto noDate = typed("332101", "1", "0");
    noDate.date = QStringLiteral("31/02/2008");
    // The expected refusals come in check order: amount, account, origin, rule, date. Each later
    // input passes the earlier checks; for example, noDate has amount 1, a known account and a
    // rule, and fails only on 31 February.
    const std::vector<Case> cases{
        {typed("332101", "0", "0"), "Valor deve ser informado!"},
        {typed("", "10", "0"), "Código patrimonial deve ser informado!"},
        {typed("331101", "10", "0", Origin::None), "Origem deve ser informada!"},
        {typed("211101", "10", "0"), "Código patrimonial não encontrado para lançamento automático."},
        {noDate, "'31/02/2008' não é uma data válida"},
    };
    auto db = database();
    // A new ScriptedInteraction and ManualPosting per case make said.back() that case's message.
    // The database is shared, so the final count covers every case.
    for (const Case &c : cases) {
        ScriptedInteraction ui;
        ManualPosting m(*db, ui);
        const auto refusal = post(m, c.input);
        ASSERT_TRUE(refusal) << c.text;
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.text));
        EXPECT_EQ(ui.said.back().text, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CONDIA"), 0);
}

TEST(ManualPosting, ARefusedRowWritesNoRowOfThePostingAndLeavesNoTransactionOpen)
{
    auto db = database();
    // The CHECK refuses any 491101 row. Only the economic block of a credit to 332101 writes one,
    // so the posting fails after its earlier rows were inserted. The expected count of zero and
    // the closed transaction show that all of them were rolled back.
    db->exec(QStringLiteral("ALTER TABLE CONDIA ADD CONSTRAINT CK_SEM_491101 CHECK (BALCO IS NULL OR BALCO <> '491101')"));
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    const auto refusal = post(m, typed("332101", "0", "100,00"));
    ASSERT_TRUE(refusal);
    ASSERT_FALSE(ui.said.isEmpty());
    EXPECT_EQ(ui.said.back().caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(ui.said.back().text.startsWith(QStringLiteral("Atenção: O seguinte erro ocorreu:")));
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CONDIA"), 0);
    // The same object then posts a debit, which needs no 491101 row, and writes its three rows.
    // This shows the failure left ManualPosting usable.
    EXPECT_FALSE(post(m, typed("332101", "100,00", "0")));
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CONDIA"), 3);
}

TEST(ManualPosting, DeletingALineDeletesItsWholePostingOnly)
{
    auto db = database();
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    ASSERT_FALSE(post(m, typed("332101", "0", "100,00")));
    ASSERT_FALSE(post(m, typed("332101", "20,00", "0")));
    std::vector<JournalRow> lines = m.lines();
    // Six matches the non-header rows of both postings: four from the credit and two from the
    // debit.
    ASSERT_EQ(lines.size(), 6u);
    const auto economic = std::find_if(lines.begin(), lines.end(), [](const JournalRow &r) { return r.balco == u"491101"; });
    ASSERT_NE(economic, lines.end());

    // The queued Cancel answers the first confirmation, so nothing is deleted. With the queue
    // empty, the second call goes through.
    ui.answers.push_back(Interaction::Button::Cancel);
    EXPECT_FALSE(m.excluir(*economic));
    EXPECT_EQ(m.lines().size(), 6u);
    EXPECT_TRUE(m.excluir(*economic));
    EXPECT_EQ(ui.said.back().text, QStringLiteral("Excluir Lançamento selecionado?"));
    EXPECT_EQ(ui.said.back().caption, QStringLiteral("Confirma"));
    lines = m.lines();
    // Deleting the 491101 line removes every line of the first posting (AUTOMA 1) and leaves only
    // the debit posting's two lines (AUTOMA 2).
    ASSERT_EQ(lines.size(), 2u);
    for (const JournalRow &r : lines)
        EXPECT_EQ(r.automa, 2);
}

TEST(ManualPosting, OrganizingGivesIMPInPairsFromTheHighest)
{
    auto db = database();
    existing(*db, "332101", 1, "3", 1);
    existing(*db, "321101", 2, "7", 1);
    existing(*db, "332101", 3, "1", 2);
    existing(*db, "321101", 4, "2", 2);
    db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,TITCO,IE,IMP,SEQ) VALUES (0,'SISTEMA PATRIMONIAL',30,'5',5)"));
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    // The lines' highest IMP is 7. After organizing, the AUTOMA 1 pair takes 7 and the AUTOMA 2
    // pair takes 8. The header row, with no BALCO, keeps its IMP of 5.
    m.organizar();
    EXPECT_EQ(ui.said.back().text, QStringLiteral("Organizado!"));
    EXPECT_EQ(ui.said.back().caption, QStringLiteral("Atenção"));
    QStringList imps;
    QSqlQuery q = db->query(QStringLiteral("SELECT IMP FROM CONDIA WHERE BALCO IS NOT NULL ORDER BY SEQUENCIA"));
    while (q.next())
        imps << q.value(0).toString();
    EXPECT_EQ(imps, (QStringList{"7", "7", "8", "8"}));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT IMP FROM CONDIA WHERE BALCO IS NULL")).toString(), QStringLiteral("5"));
}

TEST(ManualPosting, TwoWorkstationsPostingAtOnceGetTheirOwnNumbers)
{
    const QString file = TestDatabase::freshFile(QStringLiteral("two"));
    // Two connections to one file stand for two workstations. The schema and master data are set
    // up through the first before the second opens.
    Database one(file), two(file);
    one.open();
    Schema::upgrade(one);
    masterData(one);
    two.open();
    ScriptedInteraction ui1, ui2;
    ManualPosting first(one, ui1), second(two, ui2);
    // Both press "&Incluir" before either presses "Ok".
    first.incluir();
    second.incluir();
    // Both objects have already run incluir() before either ok(), yet the test expects two
    // distinct AUTOMA values. Each loop pass skips the amount exits and passes the amounts
    // straight to ok().
    for (auto [m, db] : {std::pair{&first, &one}, std::pair{&second, &two}}) {
        m->accountLeft(QStringLiteral("332101"), QStringLiteral("10"), QStringLiteral("0"));
        ASSERT_FALSE(m->ok(typed("332101", "10", "0")));
    }
    EXPECT_EQ(count(one, "SELECT COUNT(DISTINCT AUTOMA) FROM CONDIA"), 2);
    ui1.answers.push_back(Interaction::Button::Ok);
    // The first station deletes one of its own lines. The second station's two lines, found by its
    // AUTOMA, must be all that is left.
    ASSERT_TRUE(first.excluir(first.written()[1]));
    EXPECT_EQ(two.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE BALCO IS NOT NULL AND AUTOMA = ?"),
                         {*second.written().front().automa})
                  .toInt(),
              2);
    EXPECT_EQ(count(two, "SELECT COUNT(*) FROM CONDIA WHERE BALCO IS NOT NULL"), 2);
}

TEST(ManualPosting, UpgradedDatabaseNumbersAfterTheNumbersItHolds)
{
    auto db = database();
    // With the generator dropped and a line already holding AUTOMA 5, the upgrade is expected to
    // recreate the generator so that the next posting gets 6.
    db->exec(QStringLiteral("DROP GENERATOR GEN_CONDIA_AUTOMA"));
    existing(*db, "332101", 1, "1", 5);
    EXPECT_TRUE(Schema::upgrade(*db));
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    ASSERT_FALSE(post(m, typed("332101", "10", "0")));
    EXPECT_EQ(m.written().front().automa, 6);
    // Numbers given by hand past the generator push it on as well.
    existing(*db, "332101", 20, "9", 40);
    ASSERT_FALSE(post(m, typed("332101", "10", "0")));
    EXPECT_EQ(m.written().front().automa, 41);
}

// For 332101, IE 1 gives the opening 100 and IE 9 gives the movement 30 and 5. IE 35's 1000
// appears only in the balance: 100 + 30 − 5 + 1000 = 1.125,00 debit. For 421103, the opening is a
// 70 credit (IE 2) and the movement a 10 debit (IE 30), leaving a 60 credit balance.
TEST(ManualPosting, BalancePanelSplitsOpeningMovementAndBalanceByNature)
{
    auto db = database();
    struct Row {
        const char *balco;
        int ie;
        const char *debit, *credit;
    };
    for (const Row &r : {Row{"332101", 1, "100", "0"}, Row{"332101", 9, "30", "5"}, Row{"332101", 35, "1000", "0"},
                         Row{"421103", 2, "0", "70"}, Row{"421103", 30, "10", "0"}})
        db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,BALCO,DEBIT,CREDI,IE) VALUES (0,?,?,?,?)"),
                 {QString::fromUtf8(r.balco), QString::fromUtf8(r.debit), QString::fromUtf8(r.credit), r.ie});
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    const auto d = m.balances(QStringLiteral("332101"));
    EXPECT_EQ(d.heading, QStringLiteral("Conta:332101"));
    EXPECT_EQ((QStringList{d.inicialD.toBr(), d.inicialC.toBr(), d.movimD.toBr(), d.movimC.toBr(), d.saldoD.toBr(),
                           d.saldoC.toBr()}),
              (QStringList{"100,00", "0,00", "30,00", "5,00", "1.125,00", "0,00"}));
    const auto c = m.balances(QStringLiteral("421103"));
    EXPECT_EQ((QStringList{c.inicialC.toBr(), c.movimD.toBr(), c.saldoD.toBr(), c.saldoC.toBr()}),
              (QStringList{"70,00", "10,00", "0,00", "60,00"}));
}

TEST(ManualPosting, LeavingTheAccountChecksChartGroupsAndTitles)
{
    auto db = database();
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    const auto found = m.accountLeft(QStringLiteral("332101"), QStringLiteral("0"), QStringLiteral("0"));
    // A plain account in a rule group passes without a message, and its label shows the side "D".
    EXPECT_EQ(found.label, QStringLiteral("Conta 332101 -> D"));
    EXPECT_EQ(found.next, ManualPosting::Next::Stay);
    EXPECT_TRUE(ui.said.isEmpty());

    const auto title = m.accountLeft(QStringLiteral("332100"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(ui.said.back().text, QStringLiteral("Selecione uma conta, esse código é de um título!"));
    EXPECT_EQ(title.next, ManualPosting::Next::OpenAccountLookup);

    // In the chart but in no group of CONAUT; then not in the chart at all.
    ui.answers = {Interaction::Button::Yes};
    for (const auto &[balco, next] : {std::pair{"391101", ManualPosting::Next::OpenAccountLookup},
                                      std::pair{"339999", ManualPosting::Next::FocusAccount}}) {
        const auto out = m.accountLeft(QString::fromUtf8(balco), QStringLiteral("0"), QStringLiteral("0"));
        EXPECT_EQ(out.next, next) << balco;
        EXPECT_TRUE(ui.said.back().question);
        EXPECT_EQ(ui.said.back().caption, QStringLiteral("Atenção"));
        EXPECT_EQ(ui.said.back().text,
                  QStringLiteral("Codigo não disponível para lançamento automático! Deseja consultar ou cadastrar?"));
    }
}

TEST(ManualPosting, EmptyRuleTableIsToldAndLetsEveryAccountThrough)
{
    auto db = database();
    db->exec(QStringLiteral("DELETE FROM CONAUT"));
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    EXPECT_TRUE(m.groups().isEmpty());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("A tabela CONAUT.db que possui as configurações para lançamento "
                                                     "automático está vazia! Entre em contato com seu fornecedor!")});
    // An empty group list accepts every account. With group 3321, account 332201 fails because its
    // first four digits are 3322.
    EXPECT_TRUE(ManualPosting::inGroups({}, QStringLiteral("211101")));
    EXPECT_FALSE(ManualPosting::inGroups({QStringLiteral("3321")}, QStringLiteral("332201")));
}

TEST(ManualPosting, LinkFieldsNameTheLinkOrOpenTheLookUp)
{
    auto db = database();
    ScriptedInteraction ui;
    ManualPosting m(*db, ui);
    // Known links return their names without a message. Unknown ones return OpenLinkLookup along
    // with the messages checked below.
    EXPECT_EQ(m.groupLeft(QStringLiteral("001")).name, QStringLiteral("PROPRIOS"));
    EXPECT_EQ(m.codeLeft(QStringLiteral("001"), QStringLiteral("001")).name, QStringLiteral("GERAL"));
    EXPECT_TRUE(ui.said.isEmpty());
    EXPECT_EQ(m.groupLeft(QStringLiteral("009")).next, ManualPosting::Next::OpenLinkLookup);
    EXPECT_EQ(ui.said.back().text, QStringLiteral("Não existem esse grupo de vinculo"));
    EXPECT_EQ(m.codeLeft(QStringLiteral("001"), QStringLiteral("009")).next, ManualPosting::Next::OpenLinkLookup);
    EXPECT_EQ(ui.said.back().text, QStringLiteral("Não existem vinculos iniciando com grupo \"001\" and subgrupo iniciando com \"009\""));
}

} // namespace
