#include "yearend/ClosingResult.h"

#include "data/Database.h"
#include "routine/PostingRoutine.h"
#include "yearend/ClosingContext.h"

namespace {

constexpr const char *Debit = "debit";
constexpr const char *Credit = "credi";

} // namespace

void ClosingResult::post(const char *balco, const char *column, Money amount, int histo)
{
    m_ctx.salva_condia(QString::fromLatin1(balco), histo, amount, Kind, QString::fromLatin1(column));
}

Money ClosingResult::openingBalance(const QString &balco, bool debitNature)
{
    const QString sums = debitNature ? QStringLiteral("sum(debit), sum(credi)") : QStringLiteral("sum(credi), sum(debit)");
    return m_ctx.difference(QStringLiteral("select ") + sums + QStringLiteral(" from condia where balco='") + balco +
                            QStringLiteral("' and extract(month from datae)=1 and extract(day from datae)=1 ") +
                            m_ctx.scope.filter());
}

// Moves the smaller of the two opening balances against the larger one, so that
// at most one of them is left; 391101 nets to zero.
void ClosingResult::netOpeningBalances()
{
    if (m_b < m_a) {
        if (m_b > Money()) {
            post("361101", Debit, m_b, 466);
            post("391101", Credit, m_b, 466);
            post("351101", Credit, m_a, 466);
            post("391101", Debit, m_a, 466);
            m_a = m_a - m_b;
            post("351101", Debit, m_a, 466);
            post("391101", Credit, m_a, 466);
        }
        m_b = Money();
    } else {
        if (m_a > Money()) {
            post("351101", Credit, m_a, 466);
            post("391101", Debit, m_a, 466);
            post("361101", Debit, m_b, 466);
            post("391101", Credit, m_b, 466);
            m_b = m_b - m_a;
            post("361101", Credit, m_b, 466);
            post("391101", Debit, m_b, 466);
        }
        m_a = Money();
    }
}

// A surplus first extinguishes an uncovered liability and the rest becomes net
// assets; a deficit first consumes net assets and the rest becomes uncovered
// liability. The conditions are tested one after the other, as the rules of the
// closing give them.
void ClosingResult::carryResult(Money u, Money v)
{
    const Money zero;
    const Money a = m_a;
    const Money b = m_b;
    if (b > zero && u != zero) {
        post("391101", Debit, u, 466);
        post("361101", Credit, u, 468);
    }
    if (a != zero && u != zero && u <= a) {
        post("391101", Debit, u, 496);
        post("351101", Credit, u, 467);
    }
    if (a != zero && u != zero && u > a) {
        post("391101", Debit, a, 465);
        post("391101", Debit, u - a, 466);
        post("351101", Credit, a, 467);
        post("361101", Credit, u - a, 482);
    }
    if (b > zero && v != zero && v <= b) {
        post("391101", Credit, v, 484);
        post("361101", Debit, v, 494);
    }
    if (b > zero && v != zero && v > b) {
        post("391101", Credit, b, 493);
        post("361101", Debit, b, 495);
        post("391101", Credit, v - b, 484);
        post("351101", Debit, v - b, 482);
    }
    if (a != zero && v != zero) {
        post("391101", Credit, v, 484);
        post("351101", Debit, v, 482);
    }
    if (a + b == zero && v != zero) {
        post("391101", Credit, v, 484);
        post("351101", Debit, v, 482);
    }
    if (a + b == zero && u != zero) {
        post("391101", Debit, u, 466);
        post("361101", Credit, u, 468);
    }
}

void ClosingResult::closeEconomicResult(Money r)
{
    if (r < Money()) {
        post("491101", Debit, -r, 469);
        post("461101", Credit, -r, 470);
    } else {
        post("491101", Credit, r, 492);
        post("451101", Debit, r, 491);
    }
}

void ClosingResult::CALCULO()
{
    m_ctx.db.exec(QStringLiteral("delete  from condia where ie=35"));
    m_a = openingBalance(QStringLiteral("351101"), true);
    m_b = openingBalance(QStringLiteral("361101"), false);
    m_ctx.post.setBlock(700);
    netOpeningBalances();

    // Debits minus credits of the economic result: a credit balance is a surplus.
    const Money r = m_ctx.difference(QStringLiteral("select sum(debit), sum(credi) from condia where balco='491101' and ") +
                                     m_ctx.upToDate());
    const Money surplus = r < Money() ? -r : Money();
    const Money deficit = r < Money() ? Money() : r;

    m_ctx.header(Kind, 3);
    carryResult(surplus, deficit);
    m_ctx.post.setBlock(701);
    m_ctx.header(Kind, 4);
    closeEconomicResult(r);
}
