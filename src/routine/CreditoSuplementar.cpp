/*
 * Posts, for every link pair in DESPES, RECDIS or DESDIS, the month's supplementary and special
 * credits under entry kind 6. Each pair opens one budgetary block and then posts either the town
 * hall's lines or the other entities' lines, chosen by ctx.state.pEntity. It ends with the
 * transfer between the two credit accounts. The month's DESALD movements are read once into
 * m_month, keyed by pair; each posting rule filters them with one of the static selections. The
 * annulled sums are likewise read once into m_annulled, so both caches assume one month per
 * object.
 */
#include "routine/CreditoSuplementar.h"

#include "data/Database.h"
#include "routine/MonthlyContext.h"
#include "routine/PostingRoutine.h"
#include "routine/RunState.h"

namespace {

const QString Opened = QStringLiteral("Credito Aberto, cfe, ");
const QString Fixed = QStringLiteral("Fixação da Despesa, cfe, ");

Money absolute(Money m)
{
    return m < Money() ? -m : m;
}

} // namespace

QString CreditoSuplementar::linkPairsSql() const
{
    // UNION yields each pair once even when it appears in several of the three tables.
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESPES UNION SELECT VINGRUPO,VINCODIGO FROM RECDIS "
                          "UNION SELECT VINGRUPO,VINCODIGO FROM DESDIS ");
}

void CreditoSuplementar::postPair(const QString &vingrupo, const QString &vincodigo)
{
    PairPosting at(ctx.post, entryKind(), {vingrupo, vincodigo});
    at.openBlock(PairPosting::Orcamentario);
    if (ctx.state.pEntity)
        postPEntity(at);
    else
        postOtherEntity(at);
    // Runs for every pair, whichever entity branch ran; a pair with no annulment still gets both
    // transfer lines, at zero.
    postTransfer(at);
}

// Once per pair and selection this was the pair's own statement on the month's
// movements. The engine reads them by the month index in the order they were
// stored and finds each one's allocation and decree by key, so a pair's rows
// come in the month's order whatever the pair; one reading of the month, kept
// in that order, gives every pair its rows.
QList<CreditoSuplementar::Movement> CreditoSuplementar::movements(const LinkPair &pair, Selection keep)
{
    // The first call for any pair reads the whole month; later calls, for any pair and selection,
    // only filter the cached rows.
    if (!m_month) {
        m_month.emplace();
        QSqlQuery query = ctx.db.query(
            QStringLiteral("select B.VINGRUPO, B.VINCODIGO, B.DOTAC, A.VALOR, A.IE, CADDECRETO.HISTORICO, B.ESPECIAL from desald a "
                           "LEFT JOIN CADDECRETO ON CADDECRETO.DECRETO=A.DECRETO INNER JOIN DESDIS b ON A.FICHA=B.FICHA "
                           "where extract(month from a.dtlan)=")
            + month() + QStringLiteral(" and B.VINGRUPO is not null and B.VINCODIGO is not null"));
        while (query.next()) {
            const QVariant valor = query.value(3);
            const QVariant ie = query.value(4);
            const QVariant especial = query.value(6);
            // The Movement keeps VALOR and ESPECIAL as plain values for posting, while the
            // optionals remember NULL, so a NULL VALOR is neither positive nor negative in the
            // selections.
            MonthMovement m{{Money::fromVariant(query.value(2), 4), Money::fromVariant(valor, 4),
                             ie.isNull() ? std::nullopt : std::optional<int>(ie.toInt()), query.value(5).toString(),
                             especial.toString().trimmed()},
                            valor.isNull() ? std::nullopt : std::optional<Money>(Money::fromVariant(valor, 4)),
                            especial.isNull() ? std::nullopt : std::optional<QString>(unpadded(especial))};
            (*m_month)[key({unpadded(query.value(0)), unpadded(query.value(1))})].append(m);
        }
    }
    QList<Movement> r;
    // A pair absent from the month gets an empty list and posts no movement lines.
    for (const MonthMovement &m : m_month->value(key(pair))) {
        if (keep(m))
            r.append(m.movement);
    }
    return r;
}

namespace {

// An absent value fails every test here, as a comparison with NULL does in SQL; for example,
// below(nullopt, 6) is false.
bool positive(const std::optional<Money> &v)
{
    return v && *v > Money();
}

bool negative(const std::optional<Money> &v)
{
    return v && *v < Money();
}

bool kind(const std::optional<int> &ie, int value)
{
    return ie && *ie == value;
}

bool below(const std::optional<int> &ie, int value)
{
    return ie && *ie < value;
}

} // namespace

bool CreditoSuplementar::opened(const MonthMovement &m)
{
    return (positive(m.valor) && below(m.movement.ie, 6)) || (negative(m.valor) && kind(m.movement.ie, 3));
}

bool CreditoSuplementar::fixedExpense(const MonthMovement &m)
{
    return (positive(m.valor) && (kind(m.movement.ie, 1) || kind(m.movement.ie, 2))) || (negative(m.valor) && kind(m.movement.ie, 3));
}

bool CreditoSuplementar::supplemented(const MonthMovement &m)
{
    // A NULL ESPECIAL compares unequal to "N", so only a positive VALOR can then select the row.
    return (positive(m.valor) || m.especial == u"N") && kind(m.movement.ie, 1);
}

bool CreditoSuplementar::townHall(const MonthMovement &m)
{
    return (positive(m.valor) && below(m.movement.ie, 6)) || (negative(m.valor) && kind(m.movement.ie, 2));
}

QString CreditoSuplementar::byAllocation(const Movement &m, const char *ordinary, const char *special)
{
    // ESPECIAL was read trimmed with NULL as "", so a special allocation with DOTAC 0 takes the
    // special account; DOTAC 100 takes the ordinary one.
    const bool ordinaryAccount = m.dotac > Money() || m.especial == u"N";
    return QLatin1String(ordinaryAccount ? ordinary : special);
}

void CreditoSuplementar::postOtherEntity(PairPosting &at)
{
    // opened() also keeps negative VALOR with IE 3, hence absolute(): VALOR -500 with IE 3 debits
    // 121101 for 500.
    for (const Movement &m : movements(at.pair(), opened)) {
        QString balco = byAllocation(m, "151101", "151102");
        if (m.ie == 2)
            balco = QStringLiteral("112101");
        else if (m.ie == 3)
            balco = QStringLiteral("121101");
        at.debitText(balco, Opened + m.historico, absolute(m.valor));
    }

    for (const Movement &m : movements(at.pair(), fixedExpense)) {
        const QString balco = m.ie == 3 ? QStringLiteral("122101") : byAllocation(m, "121101", "121102");
        at.creditText(balco, Fixed + m.historico, absolute(m.valor));
    }

    // Read once and walked twice, so all the debits come before all the credits.
    const auto credited = movements(at.pair(), supplemented);
    for (const Movement &m : credited)
        at.debitText(QStringLiteral("121101"), Opened + m.historico, m.valor);
    for (const Movement &m : credited)
        at.creditText(QStringLiteral("161103"), Opened + m.historico, m.valor);
}

void CreditoSuplementar::postPEntity(PairPosting &at)
{
    // The same list is walked four times, so the lines come grouped by rule rather than by
    // movement.
    const auto moves = movements(at.pair(), townHall);
    for (const Movement &m : moves)
        at.debitText(byAllocation(m, "151101", "151102"), Opened + m.historico, m.valor);
    for (const Movement &m : moves)
        at.creditText(byAllocation(m, "121101", "121102"), Fixed + m.historico, m.valor);
    // An IE of NULL compares unequal to 1 here and takes 112101.
    for (const Movement &m : moves)
        at.debitText(m.ie == 1 ? QStringLiteral("121101") : QStringLiteral("112101"), Opened + m.historico, m.valor);
    // The credit account follows the kind of movement; a kind outside 1-5 has
    // none, and its line names the kind instead of borrowing another account.
    static const char *const byKind[] = {"161103", "161102", "161101", "161104", "161105"};
    for (const Movement &m : moves) {
        const QString text = Opened + m.historico;
        // IE 3, for example, credits byKind[2].
        if (m.ie && *m.ie >= 1 && *m.ie <= 5)
            at.creditText(QLatin1String(byKind[*m.ie - 1]), text, m.valor);
        else
            at.creditText(PostingRoutine::Unmapped{m.ie ? QString::number(*m.ie) : QString()}, text, m.valor);
    }
}

void CreditoSuplementar::postTransfer(PairPosting &at)
{
    // Once per pair this was "sum(valor) ... where ficha in (the pair's
    // allocations)"; FICHA is DESDIS's key, so the join sums the same rows.
    if (!m_annulled)
        m_annulled = sumsByPair(
            QStringLiteral("select b.vingrupo, b.vincodigo, CAST(sum(a.valor) AS DOUBLE PRECISION) as anulacao from desald a "
                           "inner join desdis b on b.ficha=a.ficha+0 where a.ie=1 and a.VALOR<0 and (b.dotac=0 AND "
                           "(b.ESPECIAL<>'N' OR b.ESPECIAL IS NULL)) and b.EXTRA='N' and extract(month from a.dtlan)=")
            + month() + QStringLiteral(" and b.vingrupo is not null and b.vincodigo is not null group by 1, 2"));
    const Money annulled = m_annulled->value(key(at.pair()));
    const Money t = -annulled;
    at.debitText(QStringLiteral("121102"), QStringLiteral("Valor Transferido p/a conta 121101 "), t);
    at.creditText(QStringLiteral("121101"), QStringLiteral("Valor Transferido da conta 121102 "), t);
}
