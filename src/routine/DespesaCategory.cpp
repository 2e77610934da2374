/*
 * Posts, per link pair in DESPES, the month's commitments (entry kind 7, VADEM>0) or annulments
 * (kind 8, VADEM<0), as chosen at construction. postPair runs the budgetary, financial,
 * patrimonial and economic blocks in that order. The financial block's total decides the
 * patrimonial amount and the commitment's economic debit. Every figure comes from one read of the
 * month's DESPES rows left-joined to DESDIS, cached in m_figures and served by key. A pair the
 * month lacks reads zero or an empty list.
 */
#include "routine/DespesaCategory.h"

#include "data/Interaction.h"
#include "data/Database.h"
#include "routine/MonthGroups.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"

namespace {

// One movement of the month with its allocation's columns the figures need.
struct MovementRow {
    LinkPair pair;
    Money vadem;
    QVariant catec;
    // True when the left join found an allocation row for the movement's FICHA.
    bool allocated = false;
    QVariant dotac;
    QString extra;
    QVariant funcao;
    // Whether the RD condition holds for the row, taken from the statement's CASE column.
    bool keptByRd = false;
};

// Strict: zero counts as not positive everywhere it is used.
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
    // The text has no leading "where"; figures() appends it after its own "where", e.g. "
    // b.vadem>0 and extract(month from b.datae)=...".
    return QStringLiteral(" b.vadem") + sign() + QStringLiteral(" and extract(month from b.datae)=") + month() +
           QStringLiteral(" and b.vingrupo is not null and b.vincodigo is not null ");
}

// The six figures come from one reading of the month's movements, each with its
// allocation (LEFT JOIN: the classifications never asked for one) and whether
// the RD clause keeps it; each figure applies its statement's own conditions.
const DespesaCategory::MonthFigures &DespesaCategory::figures()
{
    if (m_figures)
        return *m_figures;
    QList<MovementRow> rows;
    {
        // RD's text follows the always-true "1=1", so the column is 1 only where RD's condition
        // holds and 0 otherwise; no row is dropped for it.
        QSqlQuery q = ctx.db.query(QStringLiteral("select b.vingrupo, b.vincodigo, b.vadem, b.catec, a.ficha, a.dotac, a.extra, "
                                                  "a.funcao, case when 1=1 ") +
                                   RD(QStringLiteral("B")) +
                                   QStringLiteral(" then 1 else 0 end from despes b left join desdis a on a.ficha=b.ficha+0 where ") +
                                   movementRows());
        while (q.next())
            rows.append({{unpadded(q.value(0)), unpadded(q.value(1))},
                         Money::fromVariant(q.value(2), 2),
                         MonthGroups::nullableText(q.value(3)),
                         !q.value(4).isNull(),
                         q.value(5),
                         q.value(6).isNull() ? QString() : unpadded(q.value(6)),
                         MonthGroups::nullableText(q.value(7)),
                         q.value(8).toInt() == 1});
    }
    MonthFigures f;
    // "SELECT DISTINCT pair, value ... ORDER BY 1, 2, 3": NULL first, read as "".
    MonthGroups functions;
    MonthGroups classifications;
    for (const MovementRow &r : rows) {
        // EXTRA must be present and equal to "N"; a NULL EXTRA, like a missing allocation, fails
        // as it would in SQL.
        const bool budgetAllocation = r.allocated && !r.extra.isNull() && r.extra == u"N";
        if (r.keptByRd && budgetAllocation && !r.dotac.isNull()) {
            // "(dotac>0 or dotac=0)": a negative appropriation is left out.
            const Money dotac = Money::fromVariant(r.dotac, 2);
            // DOTAC 100 adds to key "1", DOTAC 0 to key "0", and DOTAC -5 adds nowhere.
            if (isPositive(dotac) || dotac.isZero())
                f.budget[key(r.pair, isPositive(dotac) ? QStringLiteral("1") : QStringLiteral("0"))] += r.vadem;
        }
        // Functions are listed without the RD test, so a listed function can have a zero sum and
        // is then skipped in financial().
        if (budgetAllocation)
            functions.add(r.pair.vingrupo, r.pair.vincodigo, r.funcao);
        if (r.allocated && r.keptByRd && !r.funcao.isNull())
            f.functionSums[key(r.pair, unpadded(r.funcao))] += r.vadem;
        if (budgetAllocation && r.keptByRd)
            f.patrimonial[key(r.pair)] += r.vadem;
        // The classification is the first three characters of CATEC and needs no allocation; only
        // its sum depends on RD.
        if (!r.catec.isNull()) {
            const QVariant prefix = r.catec.toString().left(3);
            classifications.add(r.pair.vingrupo, r.pair.vincodigo, prefix);
            if (r.keptByRd)
                f.classificationSums[key(r.pair, unpadded(prefix))] += r.vadem;
        }
    }
    // ordered() gives each pair's values distinct and ascending, NULL first as "".
    f.functions = listsByPair(functions.ordered());
    f.classifications = listsByPair(classifications.ordered());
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
    // An annulment's amount was already made positive by positive(), so only the side and the
    // history change.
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
    // The order matters: financial() returns the total that patrimonial() and economic() both
    // depend on.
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
    // For an annulment summing -300, positive() gives 300, so comparisons work the same for both
    // movements.
    const Money withAppropriation = positive(budgetSum(lines.pair(), true));
    if (!committed() || isPositive(withAppropriation))
        lines.openBlock(PairPosting::Orcamentario);
    const Money withoutAppropriation = positive(budgetSum(lines.pair(), false));
    const Money total = withAppropriation + withoutAppropriation;
    // An annulment debits 163101 for the total before the 131 lines; a commitment credits it after
    // them. For example, 200 with and 50 without appropriation gives 250.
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
    // A commitment whose pair has no function opens no financial block.
    if (!committed() || !functions.isEmpty())
        lines.openBlock(PairPosting::Financeiro);
    Money total;
    for (const QString &function : functions) {
        const Money s = positive(functionSum(lines.pair(), function));
        if (!isPositive(s))
            continue;
        // The account is "2111" followed by the function code, e.g. function "04" gives "211104".
        forward(lines, QStringLiteral("2111") + function, s, 201, 206);
        total += s;
    }
    if (isPositive(total))
        backward(lines, QStringLiteral("242101"), total, 202, 205);
    return total;
}

void DespesaCategory::patrimonial(PairPosting &lines, Money financialTotal)
{
    // A commitment posts patrimonial lines only if its financial block posted something, but the
    // block is opened in every case.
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
        // Both movements use history 201 here; only the side differs.
        backward(lines, accountWarned(classification), s, 201, 201);
        total += s;
    }
    if (!committed())
        lines.credit(QStringLiteral("491101"), 209, total);
}

QString DespesaCategory::accountWarned(const QString &classification)
{
    // The warning is shown on every call, so a bad classification warns once for each pair and
    // movement that uses it.
    const QString warning = classificationWarning(classification);
    if (!warning.isEmpty())
        ctx.ui.message(warning, QStringLiteral("Atenção"), Interaction::Icon::Warning);
    return classificationAccount(classification);
}

QString DespesaCategory::classificationAccount(const QString &k)
{
    // "339" maps to "421109" and "449" to "421209"; "519" or a code shorter than three characters
    // comes back unchanged.
    if (k.size() < 3 || (k[0] != u'3' && k[0] != u'4'))
        return k;
    return (k[0] == u'3' ? QStringLiteral("42110") : QStringLiteral("42120")) + k[2];
}

QString DespesaCategory::classificationWarning(const QString &k)
{
    if (k.size() < 3 || (k[0] != u'3' && k[0] != u'4'))
        return {};
    // Category 3 needs a group below 4 and category 4 a group of 4 or more: "313" and "449" pass,
    // while "339" gets the warning.
    const bool fits = k[0] == u'3' ? k[2] < u'4' : k[2] >= u'4';
    if (fits)
        return {};
    return QStringLiteral("A classificação ") + k + QStringLiteral(" esta incorreta! Não pode existir a composição da categoria ") +
           k[0] + QStringLiteral(" com o grupo de despesa ") + k[2] +
           QStringLiteral(". Favor corrigir a classificação das fichas da despesa!");
}
