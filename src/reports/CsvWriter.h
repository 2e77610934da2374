#pragma once

#include "data/Money.h"
#include "reports/ReportBand.h"

#include <QList>
#include <QString>

class QIODevice;
class ReportSource;

// The books as spreadsheets: UTF-8 with a byte-order mark, ";" between fields,
// CR LF line ends, one header line and then one line per row of the book's
// source (no page headers). A field holding ";", a quote or a line break is
// quoted, its quotes doubled.
class CsvWriter {
public:
    struct Column {
        QString header;
        ReportBand::TextFn text;
    };

    explicit CsvWriter(QList<Column> columns) : m_columns(std::move(columns)) {}

    // Writes every row `source` still has; returns how many.
    qint64 write(QIODevice &out, ReportSource &source) const;
    // The same into a file, which replaces an old one only once complete; false
    // when the file cannot be written. A refused query throws DbError.
    bool writeFile(const QString &fileName, ReportSource &source, qint64 *rows = nullptr) const;

    // Decimal comma, no thousands separator: "1234,50", "-0,10".
    static QString amount(Money value);
    // An amount column: empty for a null value.
    static ReportBand::TextFn amountColumn(const QString &column);
    static ReportBand::TextFn textColumn(const QString &column);
    // dd/mm/aaaa.
    static ReportBand::TextFn dateColumn(const QString &column);
    static QString field(const QString &text);

private:
    QList<Column> m_columns;
};
