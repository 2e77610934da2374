/*
 * Drives PatrimonyIncorporation against a fresh database seeded by town(): goods go into CADPAT
 * through insertGoods, write-off movements into MOVBEM through movement, and a ScriptedInteraction
 * answers for the user, its queued answers deciding each confirmation. Each test calls choose() to
 * load a kind, reads goods(), summary() and grandTotal(), then calls incorporar() and checks the
 * Outcome, the dialog texts and the journal rows of that kind's IE (37 for acquisitions, 38 for
 * write-offs) as formatted by lines(). The expected journals pair IMP 600 patrimonial lines with
 * IMP 601 economic lines for each posting month.
 */
#include "SuiteRows.h"
#include "TestDatabase.h"
#include "data/ScriptedInteraction.h"
#include "maintenance/PatrimonyIncorporation.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

// Failures show the texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using Kind = PatrimonyIncorporation::Kind;
using Outcome = PatrimonyIncorporation::Outcome;

// One CADPAT row: the strings are bound as text, vato3 holds the value with a dot for decimals,
// and a nullptr balco is written as NULL.
struct Good {
    int chapa;
    QDate datae;
    const char *balco;
    const char *vato3;
    const char *orig; // nullptr: not filled in by the patrimony module
    const char *discr;
    // Left invalid, DTPAG is written as NULL; the write-off test sets it to fix the order in which
    // goods are taken.
    QDate dtpag = {};
};

// Maps nullptr to a NULL typed as string, so the bound column receives SQL NULL rather than an
// empty text.
QVariant orNull(const char *s)
{
    return s ? QVariant(QString::fromUtf8(s)) : QVariant(QMetaType(QMetaType::QString));
}

void insertGoods(Database &db, const std::vector<Good> &goods)
{
    // Every good is written with nature '01', note 'NF 1' and quantity 1; its date goes in as a
    // midnight timestamp.
    for (const Good &g : goods)
        db.exec(QStringLiteral("INSERT INTO CADPAT (CHAPA, NATUR, DISCR, DATAE, BALCO, VATO3, ORIG, DTPAG, NOTA, QUAN1) "
                               "VALUES (?, '01', ?, ?, ?, ?, ?, ?, 'NF 1', 1)"),
                {g.chapa, QString::fromUtf8(g.discr), g.datae.startOfDay(), orNull(g.balco), QString::fromUtf8(g.vato3),
                 orNull(g.orig), g.dtpag.isValid() ? QVariant(g.dtpag.startOfDay()) : QVariant(QMetaType(QMetaType::QDateTime))});
}

// The default nature '01' matches insertGoods, so a movement with any other nature does not belong
// to the good with that number.
void movement(Database &db, int bem, const QDate &date, const char *tipo, const char *natur = "01")
{
    db.exec(QStringLiteral("INSERT INTO MOVBEM (BEM, NATUR, DATA, TIPO) VALUES (?, ?, ?, ?)"),
            {bem, QString::fromUtf8(natur), date.startOfDay(), QString::fromUtf8(tipo)});
}

// The chart holds only the listed accounts; 339901 is absent, which the unknown-account test
// relies on.
std::unique_ptr<Database> town(const QString &year)
{
    auto db = TestDatabase::fresh(QStringLiteral("incorpora"));
    SuiteRows(*db)
        .entity(year)
        .accounts({QStringLiteral("331101"), QStringLiteral("331102"), QStringLiteral("331104"), QStringLiteral("331201"),
                   QStringLiteral("331202"), QStringLiteral("331301"), QStringLiteral("334201"), QStringLiteral("391101"),
                   QStringLiteral("412101"), QStringLiteral("412102"), QStringLiteral("412103"), QStringLiteral("412108"),
                   QStringLiteral("431103"), QStringLiteral("441103"), QStringLiteral("491101"), QStringLiteral("111101")})
        .openingRow();
    return db;
}

// The lines of one kind (no header rows) as "dd/mm IMP account D|C amount history",
// in an order of their own so that ties of the journal order do not matter.
QStringList lines(Database &db, int ie)
{
    // NOT LIKE on a NULL TITCO yields NULL, hence the explicit IS NULL, so untitled lines stay in
    // while the 'SISTEMA...' header rows drop out.
    QSqlQuery q = db.query(QStringLiteral("SELECT DATAE, IMP, BALCO, DEBIT, CREDI, DISCRI FROM CONDIA WHERE IE=? AND "
                                          "(TITCO IS NULL OR TITCO NOT LIKE 'SISTEMA%') ORDER BY DATAE, IMP, BALCO, DEBIT, CREDI, DISCRI"),
                           {ie});
    QStringList r;
    while (q.next()) {
        // A zero debit marks a credit line: it prints as C with the amount taken from CREDI, e.g.
        // DEBIT 0 and CREDI 100.00 give 'C 100,00'.
        const Money debit = Money::fromVariant(q.value(3), 2);
        // Trimmed because the account column may come back padded; an empty account prints as
        // '------'.
        const QString balco = q.value(2).toString().trimmed();
        r << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(q.value(0).toDate().toString(QStringLiteral("dd/MM")), q.value(1).toString().trimmed(),
                      balco.isEmpty() ? QStringLiteral("------") : balco, debit.isZero() ? QStringLiteral("C") : QStringLiteral("D"),
                      (debit.isZero() ? Money::fromVariant(q.value(4), 2) : debit).toBr(), q.value(5).toString());
    }
    return r;
}

int count(Database &db, const QString &sql)
{
    // A NULL aggregate, such as MAX on an empty table, comes back as 0.
    return db.scalar(sql).toInt();
}

// 2024 is a leap year: February's goods go on the 29th.
const std::vector<Good> acquisitions2024 = {
    {1, QDate(2024, 2, 10), "331101", "100.00", "C", "Armário de aço"},
    {2, QDate(2024, 3, 5), "331101", "200.00", "C", "Mesa de escritório"},
    {3, QDate(2024, 3, 20), "331201", "300.00", "C", "Prédio de escola"},
    {4, QDate(2024, 4, 2), "331301", "400.00", "C", "Rede de água"},
    {5, QDate(2024, 4, 15), "331202", "500.00", "D", "Terreno doado"},
    {6, QDate(2024, 12, 14), "334201", "600.00", nullptr, "Creche em andamento"},
    {7, QDate(2023, 6, 1), "331101", "999.00", "C", "Bem do ano anterior"},
};

// Per month, each good debits its own account under IMP 600 and 391101 takes the month's total as
// credit, e.g. March 200,00 + 300,00 = 500,00; under IMP 601 each economic group is debited
// against a 491101 credit, the donation (origin D) going to 431103 and the 334201 good to 412108.
// The 2023 good has no line.
const QStringList acquisitionLines2024 = {
    QStringLiteral("29/02 600 331101 D 100,00 Armário de aço"),
    QStringLiteral("29/02 600 391101 C 100,00 Incorporação no Mes."),
    QStringLiteral("29/02 601 412101 D 100,00 Aquisição de Bens Móveis."),
    QStringLiteral("29/02 601 491101 C 100,00 Aquisição de Bens Móveis."),
    QStringLiteral("31/03 600 331101 D 200,00 Mesa de escritório"),
    QStringLiteral("31/03 600 331201 D 300,00 Prédio de escola"),
    QStringLiteral("31/03 600 391101 C 500,00 Incorporação no Mes."),
    QStringLiteral("31/03 601 412101 D 200,00 Aquisição de Bens Móveis."),
    QStringLiteral("31/03 601 412102 D 300,00 Constr e Aquisição de Bens Imóveis."),
    QStringLiteral("31/03 601 491101 C 200,00 Aquisição de Bens Móveis."),
    QStringLiteral("31/03 601 491101 C 300,00 Constr e Aquisição de Bens Imóveis."),
    QStringLiteral("30/04 600 331202 D 500,00 Terreno doado"),
    QStringLiteral("30/04 600 331301 D 400,00 Rede de água"),
    QStringLiteral("30/04 600 391101 C 900,00 Incorporação no Mes."),
    QStringLiteral("30/04 601 412103 D 400,00 Constr e Aquis de Bens Nat Ind"),
    QStringLiteral("30/04 601 431103 D 500,00 Incorporação de Bens"),
    QStringLiteral("30/04 601 491101 C 400,00 Constr e Aquis de Bens Nat Ind"),
    QStringLiteral("30/04 601 491101 C 500,00 Incorporação de Bens"),
    QStringLiteral("30/12 600 334201 D 600,00 Creche em andamento"),
    QStringLiteral("30/12 600 391101 C 600,00 Incorporação no Mes."),
    QStringLiteral("30/12 601 412108 D 600,00 Obras em Andamento."),
    QStringLiteral("30/12 601 491101 C 600,00 Obras em Andamento."),
};

} // namespace

// February follows the calendar (29 in 2024, 28 in 2023), other months end on their last day, and
// December alone stops at the 30th.
TEST(PatrimonyIncorporation, PostingDayIsTheLastOfTheMonthAndThe30thInDecember)
{
    const std::vector<std::tuple<int, int, QDate>> cases{{2, 2024, QDate(2024, 2, 29)},
                                                         {2, 2023, QDate(2023, 2, 28)},
                                                         {4, 2023, QDate(2023, 4, 30)},
                                                         {11, 2023, QDate(2023, 11, 30)},
                                                         {12, 2023, QDate(2023, 12, 30)}};
    for (const auto &[month, year, expected] : cases)
        EXPECT_EQ(PatrimonyIncorporation::postingDate(month, year), expected) << month << "/" << year;
}

TEST(PatrimonyIncorporation, AcquisitionsPostEachGoodAgainstItsMonthAndTheEconomicGroups)
{
    auto db = town(QStringLiteral("2024"));
    insertGoods(*db, acquisitions2024);
    ScriptedInteraction ui;
    PatrimonyIncorporation incorporation(*db, ui);
    incorporation.choose(Kind::Aquisicoes);

    // The goods of the year in date order; a good without origin is a purchase.
    ASSERT_EQ(incorporation.goods().size(), 6u);
    // First in date order is chapa 1 (10 February); good 7, dated 2023, is outside the year, which
    // is why six goods are listed and not seven.
    EXPECT_EQ(incorporation.goods().front().discr, QStringLiteral("Armário de aço"));
    // The last good is chapa 6, inserted with a NULL origin, yet it reads back as 'C'.
    EXPECT_EQ(incorporation.goods().back().orig, QStringLiteral("C"));
    QStringList summary;
    // One summary row per account and origin, e.g. 331101 adds 100,00 and 200,00 to 300,00; the
    // 2023 good's 999,00 is not counted.
    for (const auto &s : incorporation.summary())
        summary << s.balco + u' ' + s.titco + u' ' + PatrimonyIncorporation::origemText(s.orig) + u' ' + s.total.toBr();
    EXPECT_EQ(summary, (QStringList{QStringLiteral("331101 Conta 331101 COMPRA 300,00"),
                                    QStringLiteral("331201 Conta 331201 COMPRA 300,00"),
                                    QStringLiteral("331202 Conta 331202 DOAÇÃO 500,00"),
                                    QStringLiteral("331301 Conta 331301 COMPRA 400,00"),
                                    QStringLiteral("334201 Conta 334201 COMPRA 600,00")}));
    // 100 + 200 + 300 + 400 + 500 + 600 = 2.100,00.
    EXPECT_EQ(incorporation.grandTotal().toBr(), QStringLiteral("2.100,00"));
    // Choosing a kind that has goods tells the user nothing.
    EXPECT_TRUE(ui.said.isEmpty());

    // The confirmation consumes this queued Yes; without it incorporar() reports NotConfirmed.
    ui.answers.push_back(Interaction::Button::Yes);
    EXPECT_EQ(incorporation.incorporar(), Outcome::Incorporated);
    EXPECT_EQ(lines(*db, 37), acquisitionLines2024);
    EXPECT_EQ(ui.texts(),
              (QStringList{QStringLiteral("Deseja realmente incorporar ou reincorporar os cadastros patrimoniais do exercício?"),
                           QStringLiteral("Incorporação efetuada com sucesso! Foram Incorporados 6 lançamentos."),
                           QStringLiteral("Reorganização efetuada com sucesso!")}));
    EXPECT_EQ(ui.said[0].caption, QStringLiteral("Confirma?"));
    // Progress runs one step per good: six goods give a maximum and a final value of 6.
    EXPECT_EQ(ui.lastMaximum, 6);
    EXPECT_EQ(ui.lastProgress, 6);

    // Every row carries the link 001/001; the renumbering headed each block and
    // numbered the journal 1..n.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=37 AND (VINGRUPO<>'001' OR VINCODIGO<>'001')")), 0);
    // Four header rows per side, one for each posting month: February, March, April and December.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=37 AND TITCO='SISTEMA PATRIMONIAL' AND IMP='600'")), 4);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=37 AND TITCO='SISTEMA ECONOMICO' AND IMP='601'")), 4);
    // SEQ is unique and its maximum equals the row count, so the whole table, opening row
    // included, is numbered 1..n without gaps.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(DISTINCT SEQ) FROM CONDIA")), count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA")));
    EXPECT_EQ(count(*db, QStringLiteral("SELECT MAX(SEQ) FROM CONDIA")), count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA")));

    // A second run deletes the first one's rows and posts the same journal.
    const int rows = count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA"));
    // Each run consumes its own Yes answer.
    ui.answers.push_back(Interaction::Button::Yes);
    EXPECT_EQ(incorporation.incorporar(), Outcome::Incorporated);
    EXPECT_EQ(lines(*db, 37), acquisitionLines2024);
    // An unchanged row count shows the first run's rows, headers included, were removed before
    // reposting.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA")), rows);
    // The opening row (IE 1) survives both runs.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=1 AND BALCO IS NOT NULL")), 1);
}

TEST(PatrimonyIncorporation, AGroupNoRuleNamesIsPostedWithoutAccountAndTold)
{
    auto db = town(QStringLiteral("2024"));
    // 339901 is not in the chart: its patrimonial line goes without account and
    // silently; its economic group has no rule and is told by its prefix.
    insertGoods(*db, {{1, QDate(2024, 5, 2), "339901", "70.00", "C", "Bem sem conta"},
                      {2, QDate(2024, 5, 3), "331101", "30.00", "C", "Cadeira"}});
    ScriptedInteraction ui;
    PatrimonyIncorporation incorporation(*db, ui);
    incorporation.choose(Kind::Aquisicoes);
    ui.answers.push_back(Interaction::Button::Yes);
    ASSERT_EQ(incorporation.incorporar(), Outcome::Incorporated);
    // An unknown account still posts: the patrimonial line has no account but keeps its
    // description, its economic pair has no account and an empty history against a 491101 credit,
    // and 391101 is credited with both goods, 70,00 + 30,00 = 100,00.
    EXPECT_EQ(lines(*db, 37), (QStringList{QStringLiteral("31/05 600 ------ D 70,00 Bem sem conta"),
                                           QStringLiteral("31/05 600 331101 D 30,00 Cadeira"),
                                           QStringLiteral("31/05 600 391101 C 100,00 Incorporação no Mes."),
                                           QStringLiteral("31/05 601 ------ D 70,00 "),
                                           QStringLiteral("31/05 601 412101 D 30,00 Aquisição de Bens Móveis."),
                                           QStringLiteral("31/05 601 491101 C 30,00 Aquisição de Bens Móveis."),
                                           QStringLiteral("31/05 601 491101 C 70,00 ")}));
    // Only one 'Erro de lançamento' message: the unknown patrimonial account raises none, the
    // economic group without a rule raises one.
    const auto warnings = std::count_if(ui.said.begin(), ui.said.end(), [](const auto &s) {
        return s.caption == QStringLiteral("Erro de lançamento");
    });
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(ui.texts().contains(
        QStringLiteral("O código 3399 não foi encontrado para lançamento automático! Para evitar erros, faça novamente o "
                       "lançamento inicial \"corrigir codigos pendentes do plano de contas\" ou cadastre essa conta!")));
}

TEST(PatrimonyIncorporation, WriteOffsFollowThePaymentDatesAndLeaveOutSalesAndOtherMovements)
{
    // The year is 2023, so only movements of that year can be listed.
    auto db = town(QStringLiteral("2023"));
    insertGoods(*db, {{1, QDate(2020, 1, 5), "331101", "100.00", "C", "Estante", QDate(2023, 1, 1)},
                      {2, QDate(2019, 1, 5), "331201", "200.00", "C", "Galpão", QDate(2023, 1, 2)},
                      {3, QDate(2021, 1, 5), "331104", "300.00", "C", "Sofá", QDate(2023, 1, 3)},
                      {4, QDate(2021, 1, 5), "331102", "4000.00", "C", "Automóvel vendido", QDate(2023, 1, 4)},
                      {5, QDate(2021, 1, 5), "331101", "50.00", "C", "Fogão transferido", QDate(2023, 1, 5)},
                      {6, QDate(2021, 1, 5), "331101", "60.00", "C", "Baixa do ano anterior", QDate(2023, 1, 6)}});
    // Movement dates set the posting months (March, April, March), while DTPAG on 1, 2 and 3
    // January sets the order in which goods 1, 2 and 3 are taken.
    movement(*db, 1, QDate(2023, 3, 10), "B");
    movement(*db, 2, QDate(2023, 4, 5), "B");
    movement(*db, 3, QDate(2023, 3, 20), "B");
    movement(*db, 4, QDate(2023, 3, 12), "B");
    // Type T instead of B: good 5 must not be listed.
    movement(*db, 5, QDate(2023, 3, 15), "T");
    // Dated in 2022, so good 6 falls outside the year.
    movement(*db, 6, QDate(2022, 12, 28), "B");
    movement(*db, 1, QDate(2023, 3, 10), "B", "99"); // another nature: another good
    ScriptedInteraction ui;
    PatrimonyIncorporation incorporation(*db, ui);

    // The mark is added to the table once, however often the choice is made.
    EXPECT_FALSE(db->columnExists(QStringLiteral("MOVBEM"), QStringLiteral("INCORPA")));
    incorporation.choose(Kind::Baixas);
    incorporation.choose(Kind::Baixas);
    // All seven MOVBEM rows, including those that will not be listed, carry the mark 'D' once the
    // column exists.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM MOVBEM WHERE INCORPA='D'")), 7);
    // The sale was already carried by the revenue: the patrimony module marks it.
    db->exec(QStringLiteral("UPDATE MOVBEM SET INCORPA='V' WHERE BEM=4"));
    // Chosen again so the list shows the 'V' mark.
    incorporation.choose(Kind::Baixas);
    QStringList listed;
    for (const auto &g : incorporation.goods())
        listed << QString::number(g.chapa) + g.orig;
    // Goods 5 (type T) and 6 (2022) are left out; the sale stays listed with V where the others
    // show D.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("1D"), QStringLiteral("2D"), QStringLiteral("3D"), QStringLiteral("4V")}));
    // 100 + 200 + 300 + 4.000 = 4.600,00, the sale included.
    EXPECT_EQ(incorporation.grandTotal().toBr(), QStringLiteral("4.600,00"));

    ui.answers.push_back(Interaction::Button::Yes);
    // Write-offs reverse the acquisition posting: the asset account is credited and 391101
    // debited, and under IMP 601 441103 is credited against a 491101 debit; the economic lines for
    // March carry the combined 400,00.
    ASSERT_EQ(incorporation.incorporar(), Outcome::Incorporated);
    // In payment order March, April, March: each run of one month gets its total.
    EXPECT_EQ(lines(*db, 38), (QStringList{QStringLiteral("31/03 600 331101 C 100,00 Estante"),
                                           QStringLiteral("31/03 600 331104 C 300,00 Sofá"),
                                           QStringLiteral("31/03 600 391101 D 100,00 Desincorporação no Mes."),
                                           QStringLiteral("31/03 600 391101 D 300,00 Desincorporação no Mes."),
                                           QStringLiteral("31/03 601 441103 C 400,00 Desincorporação de Bens"),
                                           QStringLiteral("31/03 601 491101 D 400,00 Desincorporação no Mes."),
                                           QStringLiteral("30/04 600 331201 C 200,00 Galpão"),
                                           QStringLiteral("30/04 600 391101 D 200,00 Desincorporação no Mes."),
                                           QStringLiteral("30/04 601 441103 C 200,00 Desincorporação de Bens"),
                                           QStringLiteral("30/04 601 491101 D 200,00 Desincorporação no Mes.")}));
    // Only the three 'D' write-offs are counted; the sale's 4.000,00 appears nowhere in IE 38.
    EXPECT_EQ(ui.texts().at(ui.texts().size() - 2),
              QStringLiteral("Incorporação efetuada com sucesso! Foram Incorporados 3 lançamentos."));
    EXPECT_TRUE(ui.texts().contains(
        QStringLiteral("Deseja realmente incorporar ou reincorporar as baixas patrimoniais do exercício?")));
    // The list shows every write-off of the year again, the sale included.
    EXPECT_EQ(incorporation.goods().size(), 4u);
}

TEST(PatrimonyIncorporation, WithNothingToProcessTheKindsRowsGoAndTheUserIsTold)
{
    auto db = town(QStringLiteral("2024"));
    // The only good is dated 2023, so the 2024 acquisitions list is empty.
    insertGoods(*db, {{1, QDate(2023, 2, 10), "331101", "100.00", "C", "Bem de outro ano"}});
    // One existing row per kind, to see which IE a run clears.
    for (int ie : {37, 38})
        db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, IE, IMP, SEQ) "
                                "VALUES (0, '331101', '01/31/2024', 5, ?, '600', 9)"),
                 {ie});
    {
        // "Incorporar" with nothing chosen runs the write-offs, on a table that
        // does not have the mark yet.
        ScriptedInteraction ui;
        PatrimonyIncorporation unchosen(*db, ui);
        // No answer is queued, so the confirmation is refused and nothing is posted or deleted.
        EXPECT_EQ(unchosen.incorporar(), Outcome::NotConfirmed);
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral(
                                  "Deseja realmente incorporar ou reincorporar as baixas patrimoniais do exercício?")});
    }
    const std::vector<std::tuple<Kind, int, QString>> cases{
        {Kind::Aquisicoes, 37, QStringLiteral("Não foram encontrados cadastros patrimoniais efetuados no ano de 2024 !")},
        {Kind::Baixas, 38,
         QStringLiteral("Não foram encontrados Movimento de Baixas patrimoniais efetuados no ano de 2024 !")}};
    for (const auto &[kind, ie, warning] : cases) {
        ScriptedInteraction ui;
        PatrimonyIncorporation incorporation(*db, ui);
        // Loading an empty kind warns once under 'Atenção', with the year in the text.
        incorporation.choose(kind);
        ASSERT_EQ(ui.said.size(), 1);
        EXPECT_EQ(ui.said[0].text, warning);
        EXPECT_EQ(ui.said[0].caption, QStringLiteral("Atenção"));

        // Any answer but Yes keeps the journal.
        EXPECT_EQ(incorporation.incorporar(), Outcome::NotConfirmed);
        EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=%1").arg(ie)), 1);

        ui.answers.push_back(Interaction::Button::Yes);
        // Confirmed with nothing to process, the run still deletes that kind's existing row before
        // telling the user.
        EXPECT_EQ(incorporation.incorporar(), Outcome::NothingToProcess);
        EXPECT_EQ(ui.said.last().text, QStringLiteral("Nada a processar!!! Cancelado!!!"));
        EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=%1").arg(ie)), 0);
    }
    // Both inserted rows are gone; the one row left is the one town() put in.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA")), 1);
}

TEST(PatrimonyIncorporation, ARefusedRowLeavesThePreviousIncorporationInPlace)
{
    auto db = town(QStringLiteral("2024"));
    insertGoods(*db, acquisitions2024);
    ScriptedInteraction ui;
    PatrimonyIncorporation incorporation(*db, ui);
    incorporation.choose(Kind::Aquisicoes);
    ui.answers.push_back(Interaction::Button::Yes);
    ASSERT_EQ(incorporation.incorporar(), Outcome::Incorporated);
    const int rows = count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA"));

    // The constraint rejects the new good's line, so the run fails while writing; the unchanged
    // lines and row count afterwards show the removal of the previous run's rows was undone as
    // well.
    db->exec(QStringLiteral("ALTER TABLE CONDIA ADD CONSTRAINT CK_NO_BROKEN CHECK (DISCRI IS NULL OR DISCRI <> 'Quebrado')"));
    insertGoods(*db, {{8, QDate(2024, 7, 1), "331101", "10.00", "C", "Quebrado"}});
    // Cleared so said holds only this run's confirmation and its error.
    ui.said.clear();
    ui.answers.push_back(Interaction::Button::Yes);
    EXPECT_EQ(incorporation.incorporar(), Outcome::Failed);
    EXPECT_EQ(lines(*db, 37), acquisitionLines2024);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CONDIA")), rows);
    ASSERT_EQ(ui.said.size(), 2);
    EXPECT_EQ(ui.said[1].caption, QStringLiteral("Atenção"));
    // The error text carries two nested prefixes and keeps the database message, which names the
    // constraint.
    EXPECT_TRUE(ui.said[1].text.startsWith(
        QStringLiteral("Ocorreram erros durante a incorporação! O seguinte erro ocorreu: Atenção: O seguinte erro ocorreu: ")))
        << ui.said[1].text.toStdString();
    EXPECT_TRUE(ui.said[1].text.contains(QStringLiteral("CK_NO_BROKEN")));
    // The list was read again and the connection takes further writes.
    EXPECT_EQ(incorporation.goods().size(), 7u);
    // Without the offending good, the same object on the same connection posts again.
    db->exec(QStringLiteral("DELETE FROM CADPAT WHERE CHAPA=8"));
    ui.answers.push_back(Interaction::Button::Yes);
    EXPECT_EQ(incorporation.incorporar(), Outcome::Incorporated);
}
