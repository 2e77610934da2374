/*
 * Builds the extra WHERE conditions of a closing scope, either on plain CONDIA columns or on the
 * DESPES alias, through one shared builder.
 */
#include "yearend/ClosingScope.h"

#include "data/Sql.h"

namespace {

QString conditions(const ClosingScope &scope, const QString &prefix, const QString &directOnly)
{
    QString f;
    // Only the direct scope adds the clause that leaves out links of class 'A'.
    if (scope.tipo == ClosingScope::DirectOnly)
        f += QStringLiteral(" AND ") + directOnly;
    // Outside the indirect scope both values are empty. Otherwise spaces are removed and each
    // value matches as a prefix, so a group typed "0 1" becomes LIKE '01%'.
    const QString group = scope.typedGroup().remove(u' ');
    const QString code = scope.typedCode().remove(u' ');
    if (!group.isEmpty())
        f += QStringLiteral(" AND ") + prefix + QStringLiteral("VINGRUPO LIKE '") + Sql::escape(group) + QStringLiteral("%'");
    if (!code.isEmpty())
        f += QStringLiteral(" AND ") + prefix + QStringLiteral("VINCODIGO LIKE '") + Sql::escape(code) + QStringLiteral("%'");
    return f;
}

} // namespace

QString ClosingScope::filter() const
{
    return conditions(*this, QString(),
                      QStringLiteral("VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM VINCODIGO WHERE "
                                     "VINCODIGO.CLASSE='A')  AND VINGRUPO IS NOT NULL "));
}

QString ClosingScope::filterDespes() const
{
    return conditions(*this, QStringLiteral("DESPES."),
                      QStringLiteral(" DESPES.VINGRUPO||DESPES.VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM VINCODIGO "
                                     "WHERE VINCODIGO.CLASSE='A')  AND VINGRUPO IS NOT NULL  "));
}
