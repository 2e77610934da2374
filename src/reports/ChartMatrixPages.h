#pragma once

#include "data/Money.h"
#include "reports/ReportEntity.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Database;
class Report;
struct ChartPrintRequest;

// The chart of accounts for the dot-matrix printer: pages of 66 lines of 96
// columns, text placed at fixed line and column positions, accents dropped. The
// same pages are previewed in a fixed-pitch font, printed one page per sheet and
// written to a text file by the command line.
namespace ChartMatrixPages {

constexpr int Lines = 66;
constexpr int Columns = 96;
// The first detail line of a page, and the last one a detail may take.
constexpr int FirstDetail = 10;
constexpr int LastDetail = 58;

struct Account {
    QString balco;
    QString titco;
    QString dc;
    Money credit;
    Money debit;
    Money saldo;
};

// The accounts of the request, in chart order; throws DbError when refused.
QList<Account> read(Database &db, const ChartPrintRequest &request);

// Each page is its 66 lines, blanks to the right trimmed. Every account prints,
// with or without values; the system named on every page is the first account's.
QList<QStringList> pages(const ReportEntity &entity, const QList<Account> &accounts, bool withValues);

// "Á" -> "A", "ç" -> "c": what the printer's character set can print.
QString withoutAccents(const QString &text);
// "###,###,##0.00;;0.00" with the decimal comma.
QString amount(Money value);

// Page after page, each line on its own line, a form feed between pages.
QString text(const QList<QStringList> &pages);
// The pages as a book for the preview and the printer: one text page per sheet
// in a fixed-pitch face, at the printer's 12 characters per inch.
std::unique_ptr<Report> report(const QList<QStringList> &pages);

} // namespace ChartMatrixPages
