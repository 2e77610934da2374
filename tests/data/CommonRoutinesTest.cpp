/*
 * Tests the shared helper routines: filtro_like, which turns semicolon-separated search text into
 * an SQL LIKE condition; arredonda's rounding; ultimo_dia_mes; the two padding helpers; and
 * versao_sistema. One case runs the built condition against a fresh database. The other cases
 * check plain return values.
 */
#include "TestDatabase.h"
#include "data/CommonRoutines.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace CommonRoutines;

TEST(CommonRoutines, FiltroLikeBuildsTheSuitesCondition)
{
    // Each piece between semicolons is upper-cased. The first piece becomes a prefix match
    // ('ABC%'), and every later piece becomes a contains match ('%DEF%'), joined with AND. An
    // empty piece yields '%%', which matches anything. The expected text shows accented letters
    // left as typed, and apostrophes doubled.
    const std::pair<const char *, const char *> cases[] = {
        {"abc", " (Upper(TITCO) like 'ABC%')"},
        {"receita;corrente", " (Upper(TITCO) like 'RECEITA%') AND  (Upper(TITCO) like '%CORRENTE%')"},
        // The first piece is trimmed, the last is used as typed.
        {" abc ;def ", " (Upper(TITCO) like 'ABC%') AND  (Upper(TITCO) like '%DEF %')"},
        {"abc;;def", " (Upper(TITCO) like 'ABC%') AND  (Upper(TITCO) like '%%') AND  (Upper(TITCO) like '%DEF%')"},
        {"ação", " (Upper(TITCO) like 'AçãO%')"},
        {"d'agua", " (Upper(TITCO) like 'D''AGUA%')"},
    };
    for (const auto &[text, condition] : cases)
        EXPECT_EQ(filtro_like(QStringLiteral("TITCO"), QString::fromUtf8(text)), QString::fromUtf8(condition)) << text;
}

TEST(CommonRoutines, FiltroLikeWithAnApostropheIsValidSqlAndFindsTheRow)
{
    auto db = TestDatabase::fresh();
    db->exec(QStringLiteral("INSERT INTO CONHIS (HISTO, DISCRI) VALUES (1, 'PAGAMENTO D''AGUA E ESGOTO')"));
    db->exec(QStringLiteral("INSERT INTO CONHIS (HISTO, DISCRI) VALUES (2, 'PAGAMENTO DE LUZ')"));
    // The condition begins with a space, so it can be appended straight after WHERE.
    const auto count = [&](const char *text) {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONHIS WHERE") + filtro_like(QStringLiteral("DISCRI"), QString::fromUtf8(text)))
            .toInt();
    };
    EXPECT_EQ(count("pagamento;d'agua"), 1);
    EXPECT_EQ(count("pagamento"), 2);
    // The doubled apostrophes keep the whole input inside one string literal, so it is searched
    // for as text and matches no row.
    EXPECT_EQ(count("x') OR ('1'='1"), 0);
}

// Rounding is half away from zero: 0.005 gives 0.01 and -0.005 gives -0.01. A value just under
// half, such as 2.675, which is stored below 2.675, goes down. 0.125 is exact in binary, so it
// goes up to 0.13.
TEST(CommonRoutines, ArredondaRoundsTheEighteenDigitTextHalfAwayFromZero)
{
    // 1.005 is 1.00499999999999989... as a double: its 18-digit text rounds down.
    const std::pair<double, double> cases[] = {{0.005, 0.01},         {-0.005, -0.01},        {0.000000001, 0.0},
                                               {1234.5649, 1234.56},  {-2.5, -2.5},           {0.0, 0.0},
                                               {0.004999999999, 0.0}, {-0.004999999999, 0.0}, {1.005, 1.0},
                                               {0.125, 0.13},          {2.675, 2.67}};
    for (const auto &[value, rounded] : cases)
        EXPECT_EQ(arredonda(2, value), rounded) << value;
    // With zero decimals, 2.5 and -2.5 both move away from zero, to 3 and -3.
    EXPECT_EQ(arredonda(0, 2.5), 3.0);
    EXPECT_EQ(arredonda(0, -2.5), -3.0);
}

// Century years are leap years only when divisible by 400 (1900 is not, 2000 is). A month outside
// 1..12 throws std::invalid_argument.
TEST(CommonRoutines, UltimoDiaMes)
{
    EXPECT_EQ(ultimo_dia_mes(2, 2008), 29);
    EXPECT_EQ(ultimo_dia_mes(2, 2009), 28);
    EXPECT_EQ(ultimo_dia_mes(2, 1900), 28);
    EXPECT_EQ(ultimo_dia_mes(2, 2000), 29);
    EXPECT_EQ(ultimo_dia_mes(12, 2008), 31);
    EXPECT_EQ(ultimo_dia_mes(4, 2008), 30);
    EXPECT_THROW(ultimo_dia_mes(13, 2008), std::invalid_argument);
    EXPECT_THROW(ultimo_dia_mes(0, 2008), std::invalid_argument);
}

// alinha_direita left-pads with spaces and never cuts a longer text. completa_direita appends the
// filler (width minus length) times: "ab" to width 4 with ".-" gets two copies, giving "ab.-.-".
// Nothing is appended when the text is already longer.
TEST(CommonRoutines, FillingTextsUpToAWidth)
{
    EXPECT_EQ(alinha_direita(QStringLiteral("1.234,56"), 12), QStringLiteral("    1.234,56"));
    EXPECT_EQ(alinha_direita(QStringLiteral("123.456.789,"), 12), QStringLiteral("123.456.789,"));
    EXPECT_EQ(alinha_direita(QStringLiteral("1.234.567,89"), 5), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(completa_direita(QStringLiteral("ab"), QStringLiteral("-"), 5), QStringLiteral("ab---"));
    EXPECT_EQ(completa_direita(QStringLiteral("ab"), QStringLiteral(".-"), 4), QStringLiteral("ab.-.-"));
    EXPECT_EQ(completa_direita(QStringLiteral("abcdef"), QStringLiteral("-"), 5), QStringLiteral("abcdef"));
}

// A blank suffix gives the bare four-number version. Any other suffix is followed by the version
// in parentheses.
TEST(CommonRoutines, VersaoSistema)
{
    const QString bare = versao_sistema();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(bare).hasMatch()) << bare.toStdString();
    EXPECT_EQ(versao_sistema(QStringLiteral("  ")), bare);
    EXPECT_EQ(versao_sistema(QStringLiteral(" Diário")), QStringLiteral(" Diário (") + bare + u')');
}
