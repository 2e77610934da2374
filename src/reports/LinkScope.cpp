/*
 * Turns the link choice into SQL conditions and a caption. Consolidados adds no condition.
 * NaoConsolidados excludes group-and-code pairs of class A and requires a group. PorVinculo adds
 * one escaped LIKE prefix for each non-empty trimmed field.
 */
#include "reports/LinkScope.h"

#include "data/Sql.h"

QStringList LinkScope::conditions() const
{
    QStringList c;
    if (filter == Filter::NaoConsolidados) {
        c << QStringLiteral("VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM VINCODIGO WHERE "
                            "VINCODIGO.CLASSE='A')  AND VINGRUPO IS NOT NULL ");
    } else if (filter == Filter::PorVinculo) {
        if (!group.trimmed().isEmpty())
            c << QStringLiteral("VINGRUPO LIKE '%1%'").arg(Sql::escape(group.trimmed()));
        if (!code.trimmed().isEmpty())
            c << QStringLiteral("VINCODIGO LIKE '%1%'").arg(Sql::escape(code.trimmed()));
    }
    return c;
}

QString LinkScope::description() const
{
    switch (filter) {
    case Filter::NaoConsolidados:
        return QStringLiteral("Não consolidado (só administração direta)");
    case Filter::PorVinculo:
        // The outer trim drops the gap left by an empty code, so group "01" with no code gives
        // "Vínculo 01".
        return QStringLiteral("Vínculo %1 %2").arg(group.trimmed(), code.trimmed()).trimmed();
    case Filter::Consolidados:
        break;
    }
    return QStringLiteral("Consolidado");
}
