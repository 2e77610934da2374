/*
 * Builds a sixty-account chart, cuts it into dot-matrix text pages with ChartMatrixPages, lays
 * them out in a ReportPreview and checks the sheet count, one printed line and the gap between two
 * header lines, then writes the preview to a PDF. The PDF is named after the process id in the
 * temp folder and is removed afterwards unless DIARIO_KEEP_PDF is set.
 */
#include "reports/ChartMatrixPages.h"
#include "reports/Report.h"
#include "reports/ui/ReportPreview.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The dot-matrix pages of the chart in the preview: one sheet per text page,
// each line where the printer would put it.
class ChartMatrixPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void eachTextPageIsOneSheetInAFixedPitch()
    {
        ReportEntity entity;
        entity.name = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO");
        entity.year = QStringLiteral("2008");
        QList<ChartMatrixPages::Account> accounts;
        // Account i gets code 1111 plus i in two digits, 100*i cents in the first money column,
        // none in the second and -100*i in the third, so account 49 reads 49,00, 0,00 and -49,00.
        for (int i = 0; i < 60; ++i)
            accounts.append({QStringLiteral("1111%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("CONTA %1").arg(i), QStringLiteral("D"),
                             Money::fromCents(100 * i), Money(), Money::fromCents(-100 * i)});
        // Sixty accounts are enough to spill onto a second text page.
        const QList<QStringList> pages = ChartMatrixPages::pages(entity, accounts, true);
        QCOMPARE(pages.size(), 2);

        ReportPreview preview(ChartMatrixPages::report(pages));
        preview.finishLayout();
        const PageModel &m = preview.report().pages();
        QCOMPARE(m.pageCount(), 2);
        // Line 5 of the second sheet: a line height below line 4, column 1 at the margin.
        QStringList second;
        double y4 = -1, y5 = -1;
        // Page index 1 is the second sheet; y4 and y5 are found by the text of two header lines,
        // and every item on it must start at x 0.
        for (const PageItem &it : m.page(1).items) {
            const QString text = m.itemText(it, 1);
            second << text;
            if (text.startsWith(QStringLiteral("  CNPJ")))
                y4 = it.y;
            if (text.contains(QStringLiteral("Pag: 002")))
                y5 = it.y;
            QCOMPARE(it.x, 0.0f);
        }
        QVERIFY(second.contains(QStringLiteral("111149   CONTA 49                                     49,00       0,00       -49,00          D")));
        // Only the difference of the two y values is checked, against 266/66 within 0.01.
        QVERIFY(y5 > y4 && qAbs((y5 - y4) - 266.0 / 66) < 0.01);

        const QString pdf = QDir::temp().filePath(QStringLiteral("chart-matrix-%1.pdf").arg(QCoreApplication::applicationPid()));
        QVERIFY(preview.savePdf(pdf));
        QVERIFY(QFile(pdf).size() > 0);
        if (!qEnvironmentVariableIsSet("DIARIO_KEEP_PDF"))
            QFile::remove(pdf);
    }
};

QTEST_MAIN(ChartMatrixPreviewTest)
#include "ChartMatrixPreviewTest.moc"
