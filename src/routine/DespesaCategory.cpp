#include "routine/DespesaCategory.h"

#include "data/Interaction.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"

namespace {

bool isPositive(Money m)
{
    return m > Money();
}

} // namespace

DespesaCategory::DespesaCategory(MonthlyContext &ctx, Movement movement) : Category(ctx), m_movement(movement) {}

int DespesaCategory::entryKind() const
{
    return committed() ? 7 : 8;
}

QString DespesaCategory::sign() const
{
    return committed() ? QStringLiteral(">0") : QStringLiteral("<0");
}

QString DespesaCategory::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESPES  ");
}

// ---- The month's figures

// Each per-pair statement of before, grouped by the pair (and by what it lists or
// sums by), with the same conditions: the join to DESDIS, EXTRA, RD and the sign
// only where the pair's statement had them. A pair the month lacks reads zero
// or an empty list, as its statement did; DISTINCT keeps its ascending order.
QString DespesaCategory::movementRows() const
{
    return QStringLiteral(" b.vadem") + sign() + QStringLiteral(" and extract(month from b.datae)=") + month() +
           QStringLiteral(" and b.vingrupo is not null and b.vincodigo is not null ");
}

const DespesaCategory::MonthFigures &DespesaCategory::figures()
{
    if (m_figures)
        return *m_figures;
    const QString join = QStringLiteral(" from despes b inner join desdis a on a.ficha=b.ficha+0 where ");
    const QString total = QStringLiteral("CAST(sum(b.vadem) AS DOUBLE PRECISION)");
    MonthFigures f;
    f.budget = sumsByPair(QStringLiteral("select b.vingrupo, b.vincodigo, case when a.dotac>0 then '1' else '0' end, ") + total +
                          join + movementRows() + RD(QStringLiteral("B")) +
                          QStringLiteral(" and a.extra='N' and (a.dotac>0 or a.dotac=0) group by 1, 2, 3"));
    f.functions = listsByPair(QStringLiteral("select distinct b.vingrupo, b.vincodigo, a.funcao") + join + movementRows() +
                              QStringLiteral(" and a.extra='N' order by 1, 2, 3"));
    f.functionSums = sumsByPair(QStringLiteral("select b.vingrupo, b.vincodigo, a.funcao, ") + total + join + movementRows() +
                                RD(QStringLiteral("B")) + QStringLiteral(" and a.funcao is not null group by 1, 2, 3"));
    f.patrimonial = sumsByPair(QStringLiteral("select b.vingrupo, b.vincodigo, ") + total + join + movementRows() +
                               RD(QStringLiteral("B")) + QStringLiteral(" and a.extra='N' group by 1, 2"));
    const QString prefix = QStringLiteral("substring(b.catec from 1 for 3)");
    f.classifications = listsByPair(QStringLiteral("select distinct b.vingrupo, b.vincodigo, ") + prefix +
                                    QStringLiteral(" from despes b where ") + movementRows() +
                                    QStringLiteral(" and b.catec is not null order by 1, 2, 3"));
    f.classificationSums = sumsByPair(QStringLiteral("select b.vingrupo, b.vincodigo, ") + prefix + QStringLiteral(", ") + total +
                                      QStringLiteral(" from despes b where ") + movementRows() + RD(QStringLiteral("B")) +
                                      QStringLiteral(" and b.catec is not null group by 1, 2, 3"));
    m_figures = std::move(f);
    return *m_figures;
}

Money DespesaCategory::budgetSum(const LinkPair &p, bool withAppropriation)
{
    return figures().budget.value(key(p, withAppropriation ? QStringLiteral("1") : QStringLiteral("0")));
}

QStringList DespesaCategory::functionCodes(const LinkPair &p)
{
    return figures().functions.value(key(p));
}

Money DespesaCategory::functionSum(const LinkPair &p, const QString &function)
{
    return figures().functionSums.value(key(p, function));
}

Money DespesaCategory::patrimonialSum(const LinkPair &p)
{
    return figures().patrimonial.value(key(p));
}

QStringList DespesaCategory::classifications(const LinkPair &p)
{
    return figures().classifications.value(key(p));
}

Money DespesaCategory::classificationSum(const LinkPair &p, const QString &classification)
{
    return figures().classificationSums.value(key(p, classification));
}

// ---- Posting rules

void DespesaCategory::forward(PairPosting &lines, const QString &balco, Money amount, int committedHisto, int annulledHisto)
{
    if (committed())
        lines.debit(balco, committedHisto, amount);
    else
        lines.credit(balco, annulledHisto, amount);
}

void DespesaCategory::backward(PairPosting &lines, const QString &balco, Money amount, int committedHisto, int annulledHisto)
{
    if (committed())
        lines.credit(balco, committedHisto, amount);
    else
        lines.debit(balco, annulledHisto, amount);
}

void DespesaCategory::postPair(const QString &vingrupo, const QString &vincodigo)
{
    PairPosting lines(ctx.post, entryKind(), {vingrupo, vincodigo});
    budgetary(lines);
    const Money financialTotal = financial(lines);
    patrimonial(lines, financialTotal);
    economic(lines, financialTotal);
}

// Allocations with an initial appropriation (131101) and without (131102) against
// the appropriation committed (163101). A commitment block without the first kind
// has no header: its lines fall under the block before.
void DespesaCategory::budgetary(PairPosting &lines)
{
    const Money withAppropriation = positive(budgetSum(lines.pair(), true));
    if (!committed() || isPositive(withAppropriation))
        lines.openBlock(PairPosting::Orcamentario);
    const Money withoutAppropriation = positive(budgetSum(lines.pair(), false));
    const Money total = withAppropriation + withoutAppropriation;
    if (!committed() && isPositive(total))
        lines.debit(QStringLiteral("163101"), 204, total);
    if (isPositive(withAppropriation))
        forward(lines, QStringLiteral("131101"), withAppropriation, 201, 206);
    if (isPositive(withoutAppropriation))
        forward(lines, QStringLiteral("131102"), withoutAppropriation, 201, 206);
    if (committed() && isPositive(total))
        lines.credit(QStringLiteral("163101"), 201, total);
}

Money DespesaCategory::financial(PairPosting &lines)
{
    const QStringList functions = functionCodes(lines.pair());
    if (!committed() || !functions.isEmpty())
        lines.openBlock(PairPosting::Financeiro);
    Money total;
    for (const QString &function : functions) {
        const Money s = positive(functionSum(lines.pair(), function));
        if (!isPositive(s))
            continue;
        forward(lines, QStringLiteral("2111") + function, s, 201, 206);
        total += s;
    }
    if (isPositive(total))
        backward(lines, QStringLiteral("242101"), total, 202, 205);
    return total;
}

void DespesaCategory::patrimonial(PairPosting &lines, Money financialTotal)
{
    const Money amount = !committed() || isPositive(financialTotal) ? positive(patrimonialSum(lines.pair())) : Money();
    lines.openBlock(PairPosting::Patrimonial);
    if (amount.isZero())
        return;
    forward(lines, QStringLiteral("391101"), amount, 203, 209);
    backward(lines, QStringLiteral("325101"), amount, 202, 205);
}

// The zero total line stays for the cleanup to remove, as every other zero line.
void DespesaCategory::economic(PairPosting &lines, Money financialTotal)
{
    const QStringList list = classifications(lines.pair());
    lines.openBlock(PairPosting::Economico);
    if (committed())
        lines.debit(QStringLiteral("491101"), 203, financialTotal);
    Money total;
    for (const QString &classification : list) {
        const Money s = positive(classificationSum(lines.pair(), classification));
        if (!isPositive(s))
            continue;
        backward(lines, accountWarned(classification), s, 201, 201);
        total += s;
    }
    if (!committed())
        lines.credit(QStringLiteral("491101"), 209, total);
}

QString DespesaCategory::accountWarned(const QString &classification)
{
    const QString warning = classificationWarning(classification);
    if (!warning.isEmpty())
        ctx.ui.message(warning, QStringLiteral("Atenção"), Interaction::Icon::Warning);
    return classificationAccount(classification);
}

QString DespesaCategory::classificationAccount(const QString &k)
{
    if (k.size() < 3 || (k[0] != u'3' && k[0] != u'4'))
        return k;
    return (k[0] == u'3' ? QStringLiteral("42110") : QStringLiteral("42120")) + k[2];
}

QString DespesaCategory::classificationWarning(const QString &k)
{
    if (k.size() < 3 || (k[0] != u'3' && k[0] != u'4'))
        return {};
    const bool fits = k[0] == u'3' ? k[2] < u'4' : k[2] >= u'4';
    if (fits)
        return {};
    return QStringLiteral("A classificação ") + k + QStringLiteral(" esta incorreta! Não pode existir a composição da categoria ") +
           k[0] + QStringLiteral(" com o grupo de despesa ") + k[2] +
           QStringLiteral(". Favor corrigir a classificação das fichas da despesa!");
}
