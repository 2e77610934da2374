#include "routine/RdClause.h"

#include "data/Database.h"

namespace RdClause {

bool leavesOut(Database &db)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT RD FROM PARAMEDU"));
    return q.next() && q.value(0).toString().trimmed() == u"F";
}

QString clause(bool leaveOut, const QString &alias)
{
    if (!leaveOut)
        return QStringLiteral(" ");
    // A commitment that refers to none has no PKEMPA: NOT IN alone would leave it
    // out as soon as one RD commitment exists.
    return QStringLiteral(" AND ((%1.TPEM<>'RD' OR %1.TPEM IS NULL) AND (%1.PKEMPA IS NULL OR %1.PKEMPA NOT IN (SELECT PKEMP FROM "
                          "DESPES WHERE TPEM='RD'))) ")
        .arg(alias);
}

} // namespace RdClause
