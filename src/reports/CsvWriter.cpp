/*
 * Writes a ReportSource as a semicolon-separated sheet. write emits the byte-order mark and a
 * header line from the column headers. It then evaluates each column's text function on a context
 * holding the current row, one line per row. writeFile does the same through an OutputFile and
 * commits it at the end. The static helpers build column text functions and quote fields.
 */
#include "reports/CsvWriter.h"

#include "reports/OutputFile.h"
#include "reports/ReportSource.h"

#include <QStringList>

qint64 CsvWriter::write(QIODevice &out, ReportSource &source) const
{
    const auto line = [&out](const QStringList &fields) { out.write((fields.join(u';') + QStringLiteral("\r\n")).toUtf8()); };
    // These three bytes are the UTF-8 byte-order mark, written before the header line.
    out.write("\xEF\xBB\xBF");
    QStringList header;
    for (const Column &c : m_columns)
        header << field(c.header);
    line(header);
    qint64 rows = 0;
    // One context serves every row; setRow replaces the record before the columns are read.
    ReportContext ctx;
    while (source.next()) {
        ctx.setRow(source.record());
        QStringList fields;
        for (const Column &c : m_columns)
            fields << field(c.text(ctx));
        line(fields);
        ++rows;
    }
    return rows;
}

bool CsvWriter::writeFile(const QString &fileName, ReportSource &source, qint64 *rows) const
{
    OutputFile file(fileName);
    if (!file.open())
        return false;
    // Every row is written before commit, and the result of commit is what the caller gets. The
    // row count is reported even if the commit then fails.
    const qint64 n = write(file.device(), source);
    if (rows)
        *rows = n;
    return file.commit();
}

QString CsvWriter::amount(Money value)
{
    // toSql(2) gives a decimal point with two places, which is swapped for a comma: "1234.50"
    // becomes "1234,50".
    return value.toSql(2).replace(u'.', u',');
}

ReportBand::TextFn CsvWriter::amountColumn(const QString &column)
{
    return [column](const ReportContext &ctx) { return ctx.value(column).isNull() ? QString() : amount(ctx.money(column)); };
}

ReportBand::TextFn CsvWriter::textColumn(const QString &column)
{
    return [column](const ReportContext &ctx) { return ctx.text(column); };
}

ReportBand::TextFn CsvWriter::dateColumn(const QString &column)
{
    return [column](const ReportContext &ctx) { return ctx.dateText(column); };
}

QString CsvWriter::field(const QString &text)
{
    // Text without a semicolon, quote or line break passes through unchanged. Otherwise quotes are
    // doubled and the field is wrapped, so a;"b becomes "a;""b".
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
