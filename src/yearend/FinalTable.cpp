/*
 * Reads and writes FINAL. write, called at the end of a closing, makes sure the table is usable
 * and stores its single row. lastClosing turns that row into the sentence shown to the user.
 */
#include "yearend/FinalTable.h"

#include "data/Database.h"

#include <QSqlQuery>

namespace FinalTable {

std::optional<QString> lastClosing(Database &db)
{
    // A table that is absent or cut short reads as no closing instead of failing.
    if (!db.tableExists(QStringLiteral("FINAL")) || db.tableCutShort(QStringLiteral("FINAL")))
        return std::nullopt;
    QSqlQuery q = db.query(QStringLiteral("select * from final"));
    if (!q.next())
        return std::nullopt;
    const auto column = [&q](const char *name) { return q.value(QLatin1String(name)); };
    // CHAR columns come back blank-padded.
    const auto trimmed = [&column](const char *name) { return column(name).toString().trimmed(); };
    QString text = QStringLiteral("Diário está finalizado em ") + trimmed("DATA");
    // A TIPO outside the three scopes leaves only the date in the text.
    switch (column("TIPO").toInt()) {
    case ClosingScope::Consolidated:
        text += QStringLiteral(" CONSOLIDADO");
        break;
    case ClosingScope::DirectOnly:
        text += QStringLiteral(" SOMENTE ADMINISTRAÇÃO DIRETA");
        break;
    case ClosingScope::Indirect:
        // A non-null EMPRESA gives the entity text; a null one shows the link's group and code.
        if (!column("EMPRESA").isNull())
            text += QStringLiteral(" ADMINISTRAÇÃO INDIRETA -> Entidade:") + column("EMPRESA").toString();
        else
            text += QStringLiteral(" POR VINCULO -> Vinculo:") + trimmed("VINGRUPO") + u' ' + trimmed("VINCODIGO");
        break;
    default:
        break;
    }
    return text;
}

void write(Database &db, const ClosingScope &scope, const QString &dateText)
{
    // A closing killed while it created the table leaves one the engine cannot
    // use: it is made again.
    if (!db.columnExists(QStringLiteral("FINAL"), QStringLiteral("TIPO")) || db.tableCutShort(QStringLiteral("FINAL"))) {
        if (db.tableExists(QStringLiteral("FINAL")))
            db.exec(QStringLiteral("DROP TABLE FINAL"));
        db.createTable(QStringLiteral("FINAL"),
                       QStringLiteral("TIPO INTEGER,VINGRUPO CHAR(3),VINCODIGO CHAR(3),EMPRESA INTEGER,DATA CHAR(10)"));
    }
    // An empty link is written as empty text, as typed, not as null.
    const auto typed = [](const QString &text) { return QVariant(text.isEmpty() ? QStringLiteral("") : text); };
    const QVariantList values{scope.tipo, typed(scope.typedGroup()), typed(scope.typedCode()), 0, dateText};
    // An empty table gets an insert. Otherwise ROWS 1 limits the update to one row, so FINAL keeps
    // a single row.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM FINAL")).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO FINAL (TIPO, VINGRUPO, VINCODIGO, EMPRESA, DATA) VALUES (?,?,?,?,?)"), values);
    else
        db.exec(QStringLiteral("UPDATE FINAL SET TIPO=?, VINGRUPO=?, VINCODIGO=?, EMPRESA=?, DATA=? ROWS 1"), values);
}

} // namespace FinalTable
