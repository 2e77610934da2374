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
    postTransfer(at);
}

QString CreditoSuplementar::pairCondition() const
{
    return QStringLiteral("B.VINGRUPO=") + QLatin1String(PairValue) + QStringLiteral(" AND B.VINCODIGO=") + QLatin1String(PairValue)
           + QStringLiteral(" AND ");
}

QList<CreditoSuplementar::Movement> CreditoSuplementar::movements(const QString &sql, const LinkPair &pair)
{
    QList<Movement> r;
    QSqlQuery &query = forPair(sql, pair);
    while (query.next()) {
        const QVariant ie = query.value(QStringLiteral("IE"));
        r.append({Money::fromVariant(query.value(QStringLiteral("DOTAC")), 4),
                  Money::fromVariant(query.value(QStringLiteral("VALOR")), 4),
                  ie.isNull() ? std::nullopt : std::optional<int>(ie.toInt()),
                  query.value(QStringLiteral("HISTORICO")).toString(),
                  query.value(QStringLiteral("ESPECIAL")).toString().trimmed()});
    }
    return r;
}

QString CreditoSuplementar::byAllocation(const Movement &m, const char *ordinary, const char *special)
{
    const bool ordinaryAccount = m.dotac > Money() || m.especial == u"N";
    return QLatin1String(ordinaryAccount ? ordinary : special);
}

void CreditoSuplementar::postOtherEntity(PairPosting &at)
{
    const QString mon = month();
    const auto opened = movements(
        QStringLiteral("select B.DOTAC,A.FICHA,A.VALOR,A.IE,caddecreto.HISTORICO,A.DTLAN,b.especial from desald a "
                       "LEFT JOIN CADDECRETO ON CADDECRETO.DECRETO=A.DECRETO  INNER JOIN DESDIS b ON A.FICHA=B.FICHA  "
                       "where ")
        + pairCondition() + QStringLiteral("extract(month from a.dtlan)=") + mon
        + QStringLiteral(" and ((A.VALOR>0 and A.ie<6) or (A.VALOR<0 and A.ie=3))"),
        at.pair());
    for (const Movement &m : opened) {
        QString balco = byAllocation(m, "151101", "151102");
        if (m.ie == 2)
            balco = QStringLiteral("112101");
        else if (m.ie == 3)
            balco = QStringLiteral("121101");
        at.debitText(balco, Opened + m.historico, absolute(m.valor));
    }

    const auto fixed = movements(
        QStringLiteral("select A.FICHA,B.DOTAC,A.VALOR,A.IE,CADDECRETO.HISTORICO,A.DTLAN,B.ESPECIAL from desald a "
                       "LEFT JOIN CADDECRETO ON CADDECRETO.DECRETO=A.DECRETO  INNER JOIN desdis B ON A.FICHA=B.FICHA "
                       "where   ")
        + pairCondition() + QStringLiteral("extract(month from a.dtlan)=") + mon
        + QStringLiteral(" and ((A.VALOR>0 and A.ie=1) or (A.VALOR>0 and A.ie=2) or (A.VALOR<0 and A.ie=3))"),
        at.pair());
    for (const Movement &m : fixed) {
        const QString balco = m.ie == 3 ? QStringLiteral("122101") : byAllocation(m, "121101", "121102");
        at.creditText(balco, Fixed + m.historico, absolute(m.valor));
    }

    const auto credited = movements(
        QStringLiteral("select A.FICHA,B.DOTAC,A.VALOR,A.IE,CADDECRETO.HISTORICO,A.DTLAN,B.ESPECIAL from desald a "
                       "LEFT JOIN CADDECRETO ON CADDECRETO.DECRETO=A.DECRETO  INNER JOIN DESDIS B ON a.ficha=b.ficha "
                       "WHERE  ")
        + pairCondition() + QStringLiteral(" extract(month from a.dtlan)=") + mon
        + QStringLiteral(" and ((A.VALOR>0 OR B.ESPECIAL='N') and a.ie=1)"),
        at.pair());
    for (const Movement &m : credited)
        at.debitText(QStringLiteral("121101"), Opened + m.historico, m.valor);
    for (const Movement &m : credited)
        at.creditText(QStringLiteral("161103"), Opened + m.historico, m.valor);
}

void CreditoSuplementar::postPEntity(PairPosting &at)
{
    const auto moves = movements(
        QStringLiteral("select A.FICHA,B.DOTAC,A.VALOR,A.IE,CADDECRETO.HISTORICO,A.DTLAN,B.ESPECIAL from desald a "
                       "LEFT JOIN CADDECRETO ON CADDECRETO.DECRETO=A.DECRETO INNER JOIN DESDIS B ON a.ficha=b.ficha "
                       "WHERE ")
        + pairCondition() + QStringLiteral(" extract(month from a.dtlan)=") + month()
        + QStringLiteral(" and ((a.VALOR>0 and a.ie<6) or (a.VALOR<0 and a.ie=2))"),
        at.pair());
    for (const Movement &m : moves)
        at.debitText(byAllocation(m, "151101", "151102"), Opened + m.historico, m.valor);
    for (const Movement &m : moves)
        at.creditText(byAllocation(m, "121101", "121102"), Fixed + m.historico, m.valor);
    for (const Movement &m : moves)
        at.debitText(m.ie == 1 ? QStringLiteral("121101") : QStringLiteral("112101"), Opened + m.historico, m.valor);
    // The credit account follows the kind of movement; a kind outside 1-5 has
    // none, and its line names the kind instead of borrowing another account.
    static const char *const byKind[] = {"161103", "161102", "161101", "161104", "161105"};
    for (const Movement &m : moves) {
        const QString text = Opened + m.historico;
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
