/*
 * Exercises the report preview window and the PDF and printer output against one journal database,
 * filled once in initTestCase and only read afterwards. Each test hands a book from LedgerBook,
 * JournalBook or OpeningReports to a ReportPreview or a BookStream, then checks page counts, zoom,
 * navigation, what is painted and what lands on disk. A preview starts with only the first pages
 * laid out and finishes the book under the event loop, so several tests check how far layout got.
 * PDF files are checked by counting page objects in their raw bytes. A row source that throws
 * DbError part-way checks that a failure leaves an existing file untouched and reports itself
 * once.
 */
#include "../JournalFixture.h"
#include "TestDatabase.h"
#include "data/DbError.h"
#include "reports/BookStream.h"
#include "reports/JournalBook.h"
#include "reports/LedgerBook.h"
#include "reports/OpeningReports.h"
#include "reports/RecordListSource.h"
#include "reports/ReportPainter.h"
#include "reports/ui/PageView.h"
#include "reports/ui/ReportPreview.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Samples every second row and column of the area, bounds included, and counts pixels whose gray
// level is below 128, so the result is about a quarter of the dark pixels there.
int nonWhitePixels(const QImage &image, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// Counts "/Type /Page" followed by a newline, carriage return or space; the trailing character
// keeps "/Type /Pages" tree nodes out of the count. Returns -1 when the file cannot be opened.
int pdfPages(const QString &file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = pdf.readAll();
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "));
}

// Rows that the database stops serving after the first few.
class FailingSource : public RecordListSource {
public:
    // Two hundred one-column rows, so the book would run well past the point where next() starts
    // throwing.
    FailingSource() : RecordListSource({QStringLiteral("LINHA")}, QList<QVariantList>(200, {QStringLiteral("linha")})) {}
    bool next() override
    {
        // The counter rises on every call, the first included: calls 1 to 150 serve rows and call
        // 151 throws.
        if (++m_rows > 150)
            throw DbError(QStringLiteral("SELECT"), QStringLiteral("connection lost"));
        return RecordListSource::next();
    }

private:
    int m_rows = 0;
};

// A free function, so it can build the report directly and also serve as the builder handed to
// BookStream.
std::unique_ptr<Report> failingBook()
{
    auto report = std::make_unique<Report>(QStringLiteral("Teste"));
    auto def = std::make_unique<ReportDefinition>();
    def->detail = ReportBand(QStringLiteral("detail"), 5);
    def->detail.field(0, 0, 50, PrinterFont::roman20(), [](const ReportContext &ctx) { return ctx.text(QStringLiteral("LINHA")); });
    report->addPart(std::move(def), std::make_unique<FailingSource>());
    return report;
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    // One database for every test; the tests only read it, so its contents stay as JournalFixture
    // left them.
    void initTestCase()
    {
        db = TestDatabase::fresh();
        JournalFixture::fill(*db);
    }

    void showsTheFirstPageBeforeTheBookIsLaidOut()
    {
        auto report = LedgerBook::make(*db, LedgerRequest(), LinkLines::consolidated());
        ReportPreview preview(std::move(report));
        QVERIFY(!preview.report().isComplete());
        QCOMPARE(preview.report().pages().pageCount(), 2); // the first page, and the next one begun
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // The preview opens maximized and at 80 % zoom, and the combo box and the view must agree
        // on that zoom.
        QVERIFY(preview.windowState() & Qt::WindowMaximized);
        QCOMPARE(preview.findChild<QComboBox *>(QStringLiteral("cbZoom"))->currentText(), QStringLiteral("80 %"));
        QCOMPARE(preview.findChild<PageView *>()->zoom(), 0.8);
        // QTRY_VERIFY keeps the event loop running, which is where the preview lays out the rest
        // of the book.
        QTRY_VERIFY(preview.report().isComplete());
        QCOMPARE(preview.findChild<QLabel *>(QStringLiteral("lbPagina"))->text(), QStringLiteral("Página 1 de 7"));
        // Past the end, showPage stops at the last page: with 7 pages, page 99 becomes index 6.
        preview.showPage(99);
        QCOMPARE(preview.currentPage(), 6);
        QTest::keyClick(&preview, Qt::Key_Home);
        QCOMPARE(preview.currentPage(), 0);
        QTest::keyClick(&preview, Qt::Key_PageDown);
        QCOMPARE(preview.currentPage(), 1);
    }

    void paintsThePageShown()
    {
        auto report = JournalBook::make(*db, JournalRequest(), LinkLines::consolidated());
        ReportPreview preview(std::move(report));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto *view = preview.findChild<PageView *>();
        // The grab is the page view alone, so its top fifth, less a 20-pixel margin, holds only
        // the page's upper part.
        const QImage page = view->grab().toImage();
        // The header band (entity, title, captions) is printed in its upper part.
        QVERIFY(nonWhitePixels(page, QRect(20, 20, page.width() - 40, page.height() / 5)) > 200);
        // Screenshots are saved only when DIARIO_SHOTS names a directory; otherwise the test
        // writes nothing.
        const QString dir = qEnvironmentVariable("DIARIO_SHOTS");
        if (!dir.isEmpty())
            preview.grab().save(dir + QStringLiteral("/ReportPreview.png"));
    }

    void savesEveryPageToPdf()
    {
        auto report = LedgerBook::make(*db, LedgerRequest(), LinkLines::consolidated());
        ReportPreview preview(std::move(report));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("razao.pdf"));
        // The preview is never shown, so savePdf has to lay out all 7 pages itself.
        QVERIFY(preview.savePdf(file));
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 7);
        // A path whose directories do not exist makes savePdf return false.
        QVERIFY(!preview.savePdf(dir.filePath(QStringLiteral("missing/dir/x.pdf"))));
    }

    // Saved before the preview has laid the book out, the PDF is painted from a
    // new build page by page: every page is written and the preview holds no more.
    void savesEarlyFromANewBuildPageByPage()
    {
        const auto build = [this] { return LedgerBook::make(*db, LedgerRequest(), LinkLines::consolidated()); };
        // The builder passed last lets the preview make a second report for the file, so its own
        // report stays at the two pages laid out on construction.
        ReportPreview preview(build(), nullptr, build);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("razao.pdf"));
        QVERIFY(preview.savePdf(file));
        QCOMPARE(pdfPages(file), 7);
        QVERIFY(!preview.report().isComplete());
        QCOMPARE(preview.report().pages().pageCount(), 2);
    }

    // The printer's range is painted and the pages after it are never laid out.
    void printsARangeWithoutLayingOutTheRest()
    {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("faixa.pdf")));
        // With pages 2 to 3 requested, the PDF gets two pages and layout stops before reaching
        // page 7.
        printer.setFromTo(2, 3);
        BookStream book([this] { return LedgerBook::make(*db, LedgerRequest(), LinkLines::consolidated()); }, 1);
        book.start();
        ReportPainter::print(book, printer);
        QCOMPARE(pdfPages(printer.outputFileName()), 2);
        QVERIFY(!book.report().isComplete());
        QVERIFY(book.pages().pageCount() < 7);
    }

    // Rows that stop coming half-way leave the file as it was, never half a book.
    void aBookThatFailsHalfWayLeavesTheFileAsItWas()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("livro.pdf"));
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("anterior");
        }
        BookStream book(failingBook, 1);
        book.start();
        QVERIFY_THROWS_EXCEPTION(DbError, ReportPainter::writePdf(book, file));
        // Pages were painted before row 151 threw, yet the old content must survive.
        QVERIFY(book.page() > 0); // pages had been painted
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("anterior"));
    }

    // A book whose rows stop coming is told once and is not saved from the
    // pages laid out before the failure.
    void aPreviewWhoseRowsFailSavesNothing()
    {
        ReportPreview preview(failingBook());
        int boxes = 0;
        // savePdf shows a modal box and waits inside it; this timer, polling every 20 ms, counts
        // and accepts each box so the call can return.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++boxes;
                QCOMPARE(box->text(), QStringLiteral("connection lost"));
                box->accept();
            }
        });
        closer.start(20);
        QTemporaryDir dir;
        // Saving fails, exactly one box is shown, and no file is created even though 150 rows were
        // already laid out.
        QVERIFY(!preview.savePdf(dir.filePath(QStringLiteral("livro.pdf"))));
        QCOMPARE(boxes, 1);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("livro.pdf"))));
    }

    void printsTheOpeningProblems()
    {
        const QString problems = QStringLiteral("\r\n----------------------PROBLEMA---------------------------\r\n"
                                                "CÓDIGO PATRIMONIAL DAS SEGUINTES FICHAS EXTRAS DA DESPESA\r\n"
                                                "               NÃO FORAM ENCONTRADOS\r\n"
                                                "---------------------------------------------------------\r\n"
                                                "FICHA:45 - 02.01 SECRETARIA DE EDUCAÇÃO\r\n");
        ReportPreview preview(OpeningReports::errors(problems));
        QTemporaryDir tmp;
        // Files go to DIARIO_SHOTS when it is set, otherwise to the temporary directory.
        const QString dir = qEnvironmentVariable("DIARIO_SHOTS", tmp.path());
        QVERIFY(preview.savePdf(dir + QStringLiteral("/erros.pdf")));
        ReportPreview conference(OpeningReports::extraConference(*db));
        QVERIFY(conference.savePdf(dir + QStringLiteral("/conferencia.pdf")));
        QCOMPARE(conference.report().pages().pageCount(), 2);
    }

private:
    std::unique_ptr<Database> db;
};

QTEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
